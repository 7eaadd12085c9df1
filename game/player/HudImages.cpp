#include "game/player/HudImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/player/PaintedImage.h"

namespace ob::game {

using namespace painting;

namespace {

std::uint8_t byteOf(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// Icons are drawn in disc space: the disc's centre at (0, 0), its rim at radius 1,
// y up; each returns its signed distance there.
using IconShape = float (*)(Vec2 p);

constexpr float kStroke = 0.065f;  // half-width of an icon's lines, disc radii

float noIcon(Vec2) {
    return 1;
}

float arrowheads(Vec2 p) {
    // Four arrowheads just inside the rim, one per direction the stick moves.
    float d = 1;
    const Vec2 dirs[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Vec2 u : dirs) {
        Vec2 side{-u.y, u.x};
        Vec2 tip = u * 0.86f, base = u * 0.7f;
        d = std::min(d, triangleDistance(p, tip, base + side * 0.13f, base - side * 0.13f));
    }
    return d;
}

float crosshair(Vec2 p) {
    float ring = std::abs(circleDistance(p, {0, 0}, 0.34f)) - 0.05f;
    float ticks = std::min({segmentDistance(p, {0, 0.18f}, {0, 0.56f}, 0.055f),
                            segmentDistance(p, {0, -0.18f}, {0, -0.56f}, 0.055f),
                            segmentDistance(p, {0.18f, 0}, {0.56f, 0}, 0.055f),
                            segmentDistance(p, {-0.18f, 0}, {-0.56f, 0}, 0.055f)});
    return std::min({ring, ticks, circleDistance(p, {0, 0}, 0.075f)});
}

float bullet(Vec2 p) {
    // An upright round: the pointed head over the case, a groove between, the rim below.
    float head = std::min(circleDistance(p, {0, 0.16f}, 0.15f),
                          triangleDistance(p, {-0.15f, 0.16f}, {0.15f, 0.16f}, {0, 0.52f}));
    head = std::max(head, boxDistance(p, {0, 0.3f}, {0.2f, 0.22f}));  // flat where it meets
    float body = boxDistance(p, {0, -0.12f}, {0.15f, 0.22f});
    float groove = boxDistance(p, {0, 0.1f}, {0.2f, 0.018f});
    float rim = boxDistance(p, {0, -0.4f}, {0.19f, 0.05f});
    return std::min(std::max(std::min(head, body), -groove), rim);
}

float fist(Vec2 p) {
    // Four knuckles over the palm, the thumb folded across, the wrist below.
    float d = boxDistance(p, {0, -0.08f}, {0.3f, 0.16f}) - 0.08f;
    for (float x : {-0.27f, -0.09f, 0.09f, 0.27f})
        d = std::min(d, boxDistance(p, {x, 0.2f}, {0.03f, 0.08f}) - 0.07f);
    d = std::min(d, boxDistance(p, {0.04f, -0.43f}, {0.2f, 0.12f}));
    for (float x : {-0.18f, 0.0f, 0.18f})  // the gaps between the fingers
        d = std::max(d, -segmentDistance(p, {x, 0.08f}, {x, 0.4f}, 0.016f));
    // The thumb's outline across the fingers' roots.
    d = std::max(d, -segmentDistance(p, {-0.38f, -0.06f}, {0.12f, -0.06f}, 0.018f));
    d = std::max(d, -segmentDistance(p, {0.12f, -0.06f}, {0.2f, 0.06f}, 0.018f));
    return d;
}

float swapArrows(Vec2 p) {
    // One arrow to the right above one to the left.
    float right = std::min(segmentDistance(p, {-0.42f, 0.18f}, {0.18f, 0.18f}, kStroke),
                           triangleDistance(p, {0.14f, 0.38f}, {0.14f, -0.02f}, {0.48f, 0.18f}));
    float left = std::min(segmentDistance(p, {0.42f, -0.18f}, {-0.18f, -0.18f}, kStroke),
                          triangleDistance(p, {-0.14f, -0.38f}, {-0.14f, 0.02f}, {-0.48f, -0.18f}));
    return std::min(right, left);
}

float crouchingFigure(Vec2 p) {
    // Head low and forward, back bent, knees folded; the floor under the feet.
    float d = circleDistance(p, {0.14f, 0.3f}, 0.12f);
    d = std::min(d, segmentDistance(p, {0.04f, 0.16f}, {-0.2f, -0.12f}, 0.08f));     // back
    d = std::min(d, segmentDistance(p, {-0.2f, -0.12f}, {0.16f, -0.16f}, kStroke));  // thigh
    d = std::min(d, segmentDistance(p, {0.16f, -0.16f}, {0.1f, -0.44f}, kStroke));   // shin
    d = std::min(d, segmentDistance(p, {0.02f, 0.1f}, {0.3f, -0.02f}, 0.055f));      // arm
    return std::min(d, segmentDistance(p, {-0.46f, -0.52f}, {0.46f, -0.52f}, 0.035f));
}

float jumpArrow(Vec2 p) {
    float shaft = segmentDistance(p, {0, -0.26f}, {0, 0.16f}, 0.085f);
    float head = triangleDistance(p, {-0.28f, 0.1f}, {0.28f, 0.1f}, {0, 0.5f});
    float ground = segmentDistance(p, {-0.42f, -0.44f}, {0.42f, -0.44f}, 0.04f);
    return std::min({shaft, head, ground});
}

float runningFigure(Vec2 p) {
    // Mid-stride, leaning into the run, arms pumping.
    const struct {
        Vec2 a, b;
        float w;
    } limbs[] = {{{0.1f, 0.22f}, {-0.04f, -0.08f}, 0.08f},    // torso
                 {{-0.04f, -0.08f}, {0.2f, -0.2f}, kStroke},  // front thigh
                 {{0.2f, -0.2f}, {0.14f, -0.5f}, kStroke},    // front shin
                 {{-0.04f, -0.08f}, {-0.16f, -0.32f}, kStroke},
                 {{-0.16f, -0.32f}, {-0.44f, -0.3f}, kStroke},
                 {{0.08f, 0.16f}, {0.28f, 0.04f}, 0.055f},  // front arm
                 {{0.28f, 0.04f}, {0.4f, 0.2f}, 0.055f},
                 {{0.08f, 0.16f}, {-0.12f, 0.06f}, 0.055f},  // back arm
                 {{-0.12f, 0.06f}, {-0.24f, -0.08f}, 0.055f}};
    float d = circleDistance(p, {0.18f, 0.4f}, 0.11f);
    for (const auto& l : limbs) d = std::min(d, segmentDistance(p, l.a, l.b, l.w));
    return d;
}

float scope(Vec2 p) {
    // A telescopic sight from the side: the tube, a bell at each end, the turret, the mounts.
    float d = boxDistance(p, {0, 0}, {0.4f, 0.06f}) - 0.02f;
    d = std::min(d, triangleDistance(p, {0.22f, 0.06f}, {0.52f, 0.16f}, {0.22f, -0.06f}));
    d = std::min(d, boxDistance(p, {0.52f, 0}, {0.03f, 0.16f}));
    d = std::min(d, boxDistance(p, {-0.46f, 0}, {0.06f, 0.11f}) - 0.01f);
    d = std::min(d, boxDistance(p, {0, 0.13f}, {0.06f, 0.07f}));
    for (float x : {-0.18f, 0.16f}) d = std::min(d, boxDistance(p, {x, -0.14f}, {0.04f, 0.08f}));
    return std::min(d, boxDistance(p, {-0.01f, -0.24f}, {0.3f, 0.025f}));
}

IconShape shapeOf(ControlIcon icon) {
    switch (icon) {
        case ControlIcon::none:
            return noIcon;
        case ControlIcon::arrows:
            return arrowheads;
        case ControlIcon::crosshair:
            return crosshair;
        case ControlIcon::bullet:
            return bullet;
        case ControlIcon::fist:
            return fist;
        case ControlIcon::swap:
            return swapArrows;
        case ControlIcon::crouch:
            return crouchingFigure;
        case ControlIcon::jump:
            return jumpArrow;
        case ControlIcon::run:
            return runningFigure;
        case ControlIcon::scope:
            return scope;
    }
    return noIcon;
}

constexpr Vec4 kFace{0.05f, 0.06f, 0.08f, 0.55f};  // dark enough for white to read over sky
constexpr Vec4 kRim{1, 1, 1, 0.6f};
constexpr Vec4 kIconInk{1, 1, 1, 1};
constexpr float kRimInner = 0.9f;  // disc radii

}  // namespace

SharedImage discImage(int size, Vec4 fill, Vec4 rim) {
    auto img = std::make_shared<Image>();
    img->width = img->height = size;
    img->channels = 4;
    img->pixels.resize(static_cast<std::size_t>(size) * size * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres in units of the radius: for size 64, r is 32 and the rim
            // starts 25.6 pixels out.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            Vec4 c = d > 0.8f ? rim : fill;
            // One pixel of soft edge keeps the outline smooth when scaled.
            float edge = std::clamp((1 - d) * r, 0.0f, 1.0f);
            std::uint8_t* p = &img->pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = byteOf(c.r);
            p[1] = byteOf(c.g);
            p[2] = byteOf(c.b);
            p[3] = byteOf(c.a * edge);
        }
    return img;
}

SharedImage controlImage(ControlIcon icon, int size) {
    const IconShape shape = shapeOf(icon);
    const float feather = 3.0f / size;  // about a pixel and a half, in disc radii
    return paint(size, size, [shape, feather](Vec2 uv) {
        Vec2 p = uv * 2.0f - Vec2{1};
        float disc = glm::length(p) - 1;
        Vec4 c = withAlpha(kFace, coverage(disc, feather));
        c = over(c, withAlpha(kRim, coverage(std::max(disc, kRimInner - glm::length(p)), feather)));
        return over(c, withAlpha(kIconInk, coverage(shape(p), feather)));
    });
}

SharedImage joystickKnobImage() {
    static const SharedImage image = discImage(128, Vec4{1, 1, 1, 0.9f}, Vec4{1, 1, 1, 0.6f});
    return image;
}

SharedImage progressRingImage(int size) {
    const float feather = 3.0f / size;
    return paint(size, size, [feather](Vec2 uv) {
        float r = glm::length(uv * 2.0f - Vec2{1});
        return withAlpha(Vec4{1}, coverage(std::abs(r - 0.93f) - 0.07f, feather));
    });
}

}  // namespace ob::game
