/*
 * Draws a two-tone disc pixel by pixel into an RGBA image, choosing colour and opacity by the
 * distance from the centre.
 */
#include "game/player/HudImages.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ob::game {

namespace {
std::uint8_t byteOf(float v) {
    // Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 gives 127.5 + 0.5 =
    // 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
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

}  // namespace ob::game
