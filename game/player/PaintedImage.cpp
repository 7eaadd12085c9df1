/*
 * Builds pictures on the CPU by calling a shader function at four points in each pixel and storing
 * the average as 8-bit RGBA. A shader is put together from the helpers: a distance function
 * measures how far the point lies from a shape's edge, coverage turns that into an opacity, and
 * over stacks the coloured layers.
 */
#include "game/player/PaintedImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ob::game::painting {

SharedImage paint(int width, int height, const Shader& shade) {
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    constexpr float kOffsets[] = {0.25f, 0.75f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec4 c{0};
            for (float oy : kOffsets)
                for (float ox : kOffsets) c += shade({(x + ox) / width, (y + oy) / height}) * 0.25f;
            std::uint8_t* px = &image->pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128.
            for (int k = 0; k < 4; ++k)
                px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
        }
    image->version = 1;
    return image;
}

float coverage(float distance, float feather) {
    // With a feather of 0.02, distances of -0.01, 0 and 0.01 give 1, 0.5 and 0. The feather must
    // not be zero.
    return std::clamp(0.5f - distance / feather, 0.0f, 1.0f);
}

Vec4 over(Vec4 below, Vec4 above) {
    float a = above.a + below.a * (1 - above.a);
    // Two fully transparent layers have no colour to recover, and the division below would be by
    // zero.
    if (a <= 0) return Vec4{0};
    Vec3 rgb = (Vec3(above) * above.a + Vec3(below) * below.a * (1 - above.a)) / a;
    return Vec4{rgb, a};
}

Vec4 withAlpha(Vec4 c, float a) {
    return Vec4{Vec3(c), c.a * a};
}

float boxDistance(Vec2 p, Vec2 centre, Vec2 half) {
    Vec2 d = glm::abs(p - centre) - half;
    // The first term is the distance outside the box and is zero inside; the second is the
    // negative depth inside and is zero outside.
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

float circleDistance(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 ab = b - a;
    // The floor lets a and b coincide: t is then 0 and the stroke becomes a round dot.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float triangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Outside: the nearest edge; inside: minus the nearest edge.
    float edge = std::min(
        {segmentDistance(p, a, b, 0), segmentDistance(p, b, c, 0), segmentDistance(p, c, a, 0)});
    auto side = [p](Vec2 u, Vec2 v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // Either sign is accepted, so the corners may be given clockwise or anticlockwise.
    bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}

}  // namespace ob::game::painting
