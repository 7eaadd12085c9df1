#pragma once
// The game's math conventions, on GLM.
//
// Space is left-handed: +X right, +Y up, +Z forward. Euler angles are degrees,
// applied roll (about Z), then pitch (about X), then yaw (about Y), so
// rotation = yaw * pitch * roll. Positive yaw turns right (+Z toward +X) and
// positive pitch looks down (+Z toward -Y). Only the renderer converts to GL's
// right-handed view space; nothing above it does.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ob {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline const Quat kIdentity{1, 0, 0, 0};

// Rotation from Euler degrees (pitch x, yaw y, roll z) in roll, pitch, yaw order.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float pitch, float yaw, float roll) {
    return fromEuler(Vec3{pitch, yaw, roll});
}
// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives the identity.
Quat lookRotation(Vec3 forward, Vec3 up = axis::up);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
// Rotation by `degrees` about `axisDir` (need not be normalised).
Quat angleAxis(float degrees, Vec3 axisDir);
// Smallest angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Rotates from `from` toward `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
inline Vec3 transformDirection(const Quat& q, Vec3 v) {
    return q * v;
}

// Linear interpolation; the fraction is clamped to [0, 1].
float lerp(float a, float b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Interpolation without clamping.
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);
// Signed shortest difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float clamp01(float v);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);

// Critically damped smoothing toward `target`. `velocity` is the caller's state,
// `smoothTime` (seconds, at least 0.0001) the time to reach it, `dt` the step.
// A result that passes the target is the target, and the velocity is then zeroed.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);
// The same for angles in degrees, along the shorter way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// Two-dimensional gradient noise in [0, 1], smooth and repeatable for the same input.
float perlinNoise(float x, float y);

// The game's one random source. Seeded once at start (--seed), so runs repeat.
class Random {
  public:
    static void seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    // Uniform point inside the unit sphere / circle.
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static std::uint64_t nextBits();
};

}  // namespace ob
