#include "game/player/DamageImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace ob::game {

namespace {

std::uint8_t byteOf(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

std::shared_ptr<Image> blank(int width, int height) {
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = height;
    img->channels = 4;
    img->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return img;
}

void put(Image& img, int x, int y, Vec4 c) {
    std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
    p[0] = byteOf(c.r);
    p[1] = byteOf(c.g);
    p[2] = byteOf(c.b);
    p[3] = byteOf(c.a);
}

float smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

constexpr Vec3 kDriedBlood{0.32f, 0.0f, 0.0f};
constexpr Vec3 kFreshBlood{0.7f, 0.03f, 0.02f};

}  // namespace

SharedImage bloodVignetteImage() {
    static const SharedImage image = [] {
        // Small and stretched over the screen: the filtering softens it.
        constexpr int kW = 128, kH = 72;
        auto img = blank(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Distance from the centre in a box-rounded metric, 1 at the edges' middles.
                float sx = (x + 0.5f) / kW * 2 - 1, sy = (y + 0.5f) / kH * 2 - 1;
                float u = std::abs(sx), v = std::abs(sy);
                float d = std::pow(std::pow(u, 3.0f) + std::pow(v, 3.0f), 1 / 3.0f);
                // A ragged inner edge, uneven all round (whole turns of the angle, so
                // no seam): runs and clots, not rays.
                float angle = std::atan2(sy, sx);
                float ragged = 0.045f * std::sin(angle * 3 + 0.7f) +
                               0.03f * std::sin(angle * 7 + 2.1f) +
                               0.015f * std::sin(angle * 13 + 4.0f);
                float a = smooth(0.5f + ragged, 0.88f + ragged * 0.5f, d);
                Vec3 colour = glm::mix(kFreshBlood, kDriedBlood, smooth(0.75f, 1.1f, d));
                put(*img, x, y, {colour, a});
            }
        return SharedImage(img);
    }();
    return image;
}

SharedImage indicatorArrowImage() {
    static const SharedImage image = [] {
        constexpr int kW = 64, kH = 64;
        constexpr float kOutline = 3;  // pixels of dark rim
        auto img = blank(kW, kH);
        // A chevron: the tip at the top, two barbs swept back, a notch at the base.
        auto inside = [](float x, float y, float grow) {
            float cx = std::abs(x - kW / 2.0f);
            bool belowTip = y <= kH - 4 + grow;
            bool withinSides = cx <= (kH - 4 - y) * 0.62f + grow;
            bool aboveNotch = y >= 6 + (kW / 2.0f - cx) * 0.55f - grow;
            return belowTip && withinSides && aboveNotch;
        };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                if (inside(px, py, 0))
                    put(*img, x, y, {glm::mix(kFreshBlood, Vec3{0.9f, 0.08f, 0.05f}, py / kH), 1});
                else if (inside(px, py, kOutline))
                    put(*img, x, y, {0.08f, 0.0f, 0.0f, 0.85f});
            }
        return SharedImage(img);
    }();
    return image;
}

}  // namespace ob::game
