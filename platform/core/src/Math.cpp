/*
 * Supplies the maths used by game code: rotations, interpolation, damping, Perlin noise and random
 * numbers. Angles go in and come out in degrees and are converted to radians inside. Most
 * functions are pure, but smoothDamp updates a velocity that the caller must keep between calls,
 * and the Random functions advance one shared generator, so the order of draws affects later
 * results.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ob {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// fmod keeps the sign of its input, so -30 needs 360 added to become 330. The last test catches
// tiny negative values, whose sum rounds up to exactly 360.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

// The axis need not be unit length; one too short to give a direction yields no rotation.
Quat angleAxis(float degrees, Vec3 axisDir) {
    float len = glm::length(axisDir);
    if (len < 1e-8f) return kIdentity;
    return glm::angleAxis(degrees * kDegToRad, axisDir / len);
}

// The rightmost factor acts first: roll about forward, then pitch about right, then yaw about up.
// toEuler undoes this same order, so the two must change together.
Quat fromEuler(Vec3 d) {
    return angleAxis(d.y, axis::up) * angleAxis(d.x, axis::right) * angleAxis(d.z, axis::forward);
}

Vec3 toEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Decompose R = Ry(yaw) * Rx(pitch) * Rz(roll).
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; R row 1, col 2 = -sin(pitch).
    float sp = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sp = std::clamp(sp, -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    // Beyond about 89.2 degrees of pitch the cosine shared by these terms is nearly zero, so yaw
    // and roll can no longer be told apart.
    if (std::abs(sp) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    // Angles come back in 0 to 360, so a pitch of -10 is reported as 350.
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

// Builds right, up and forward as the columns of a rotation matrix. The given up is a hint: the
// final one is recomputed to be perpendicular to forward. A zero forward gives identity.
Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-8f) return kIdentity;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any perpendicular right.
        r = glm::cross(std::abs(f.x) < 0.9f ? axis::right : axis::forward, f);
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

// The dot product of unit quaternions is the cosine of half the angle, hence the factor 2. abs
// treats q and -q as the same rotation, and min keeps rounding from pushing acos out of its
// domain.
float angleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

// Turns the step into a slerp fraction: 90 degrees apart with a limit of 30 gives t = 1/3. The
// early return also avoids dividing by a zero angle.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle <= 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// t is clamped here and in the overloads below, so 1.5 gives b instead of overshooting.
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

// Also works for descending ranges: a = 10, b = 0, v = 7.5 gives 0.25. Equal ends return 0 rather
// than dividing by zero.
float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// Shortest signed turn from a to b, in (-180, 180]. From 350 to 10, fmod gives -340 and adding 360
// makes it 20.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

// Returns the target itself once within reach, so repeated steps arrive exactly instead of
// oscillating around it.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-8f) return target;
    return current + d / len * maxDelta;
}

namespace {

struct Damp {
    float omega, e;
};

// e approximates exp(-x) without calling exp. A smoothTime of 0.5 and dt of 0.1 give omega 4, x
// 0.4 and e about 0.67. The lower bound on smoothTime prevents division by zero.
Damp dampFactors(float smoothTime, float dt) {
    float t = std::max(0.0001f, smoothTime);
    float omega = 2.0f / t;
    float x = omega * dt;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// One step of a critically damped spring. From 0 towards 10 at rest, with omega 4 and dt 0.1,
// change is -10, temp is -4, velocity becomes about 10.7 and the result about 0.62.
template <class V>
V smoothDampImpl(V current, V target, V& velocity, float smoothTime, float dt,
                 bool passed(V, V, V)) {
    Damp k = dampFactors(smoothTime, dt);
    V change = current - target;
    V temp = (velocity + k.omega * change) * dt;
    velocity = (velocity - k.omega * temp) * k.e;
    V result = target + (change + temp) * k.e;
    // On overshoot it lands on the target and stops, since leftover velocity would carry the next
    // step past it.
    if (passed(current, target, result)) {
        result = target;
        velocity = V(0);
    }
    return result;
}

bool passedScalar(float original, float target, float result) {
    // The last test is needed when moving down, where landing exactly on the target would
    // otherwise count as passing it and clear the velocity.
    return (target - original > 0.0f) == (result > target) && result != target;
}

template <class V>
bool passedVector(V original, V target, V result) {
    // Positive when the result lies beyond the plane through the target that faces the start
    // point.
    return glm::dot(target - original, result - target) > 0.0f;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    return smoothDampImpl<float>(current, target, velocity, smoothTime, dt, passedScalar);
}
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
    return smoothDampImpl<Vec2>(current, target, velocity, smoothTime, dt, passedVector<Vec2>);
}
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return smoothDampImpl<Vec3>(current, target, velocity, smoothTime, dt, passedVector<Vec3>);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Rewrites the target as the nearest equivalent angle: from 350 towards 10 it aims at 370. The
    // result can therefore leave 0 to 360.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

// ---- noise --------------------------------------------------------------------

namespace {

const std::array<int, 512>& permutation() {
    static const std::array<int, 512> p = [] {
        // Ken Perlin's reference permutation, repeated once.
        static const int base[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225,
            140, 36,  103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148,
            247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,
            57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175,
            74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
            60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,
            65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169,
            200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,
            52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
            207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
            119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
            129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104,
            218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241,
            81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157,
            184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
            222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
        // Doubling the table avoids wrapping the nested lookups in perlinNoise, whose largest
        // index is 255 + 255 + 1 = 511.
        std::array<int, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = base[i & 255];
        return out;
    }();
    return p;
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without visible creases.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Dot product of the offset with one of eight directions, picked by the low three bits of the
// hash.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

// Blends the gradients of the four surrounding lattice corners. The pattern repeats after 256
// units along either axis, and whole-number coordinates give 0.5 because the offsets and blend
// weights there are zero.
float perlinNoise(float x, float y) {
    const auto& p = permutation();
    int xi = static_cast<int>(std::floor(x)) & 255;
    int yi = static_cast<int>(std::floor(y)) & 255;
    float xf = x - std::floor(x);
    float yf = y - std::floor(y);
    float u = fade(xf), v = fade(yf);
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    float x2 = lerpUnclamped(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    // The raw value lies in about [-1, 1]; map it into [0, 1].
    return clamp01((lerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

// ---- random -------------------------------------------------------------------

namespace {

// xoshiro256** seeded through splitmix64: fast, well spread, and identical on every platform.
struct RandomState {
    // Must not be all zero, or the generator would return zeros forever. The seeding step maps
    // four different counters to four different words, so that state cannot arise.
    std::uint64_t s[4];
};

RandomState& rng() {
    // Starts from a fixed seed, so runs that do not call Random::seed draw the same sequence.
    static RandomState state = [] {
        RandomState r{};
        std::uint64_t x = 0x5eed;
        for (auto& w : r.s) {
            x += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            w = z ^ (z >> 31);
        }
        return r;
    }();
    return state;
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must lie in 1 to 63; with 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& w : rng().s) {
        x += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        w = z ^ (z >> 31);
    }
}

std::uint64_t Random::nextBits() {
    auto& s = rng().s;
    // The result and t are taken from s[1] before the lines below overwrite it.
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its lower end without consuming a draw, leaving the
    // sequence untouched.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The upper end is excluded: range(3, 7) has a span of 4 and yields 3 to 6.
    return minInclusive + static_cast<int>(nextBits() % span);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the density
// even. About half are accepted, so the number of draws varies from call to call.
Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the evaluation order as x, y, z; a parenthesised call would leave it to the
        // compiler and could change seeded results.
        Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace ob
