/*
 * Paints the menu icons and loading backdrops pixel by pixel from shape formulas. Each painter
 * takes a point with x and y running from 0 to 1, y upwards, and layers colours from back to
 * front, so the order of its steps decides what hides what. Icon edges come from a distance,
 * negative inside the shape, which coverage turns into a soft alpha. The public functions keep
 * their images in function statics: the first call pays for the painting and later calls return
 * the same image.
 */
#include "game/stage/MenuSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "game/player/PaintedImage.h"
#include "platform/core/Math.h"

namespace ob::game::sprites {

using namespace painting;

namespace {

// Cheap repeatable noise for building heights, windows and trees.
float hash(int n) {
    // Unsigned arithmetic wraps on overflow by definition, so a large or negative n is fine here
    // and gives the same result on each run.
    std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
    return (h & 0xffffu) / 65535.0f;
}

// Soft edges 1.5 pixels wide, as a fraction of the 64-pixel icon.
constexpr float kIconFeather = 1.5f / 64;
constexpr int kIconSize = 64;

// The backdrops fill a 16:9 screen: circles are measured in its proportions.
Vec2 widescreen(Vec2 d) {
    // Equal steps of x and y then cover equal lengths on screen. Without it the moon and sun would
    // be drawn as wide ellipses.
    return {d.x * 16 / 9, d.y};
}

Vec4 skyGradient(float y, Vec3 low, Vec3 high) {
    return Vec4{glm::mix(low, high, y), 1};
}

// A sky, a moon and two rows of buildings. The near row is painted second, so it covers the far
// one wherever they overlap.
Vec4 citySkyline(Vec2 p) {
    Vec4 c = skyGradient(p.y, {0.12f, 0.14f, 0.26f}, {0.02f, 0.03f, 0.08f});
    c = over(c,
             withAlpha({0.85f, 0.88f, 0.95f, 1},
                       coverage(glm::length(widescreen(p - Vec2{0.78f, 0.78f})) - 0.06f, 0.006f)));
    // Two rows of blocks: far ones lighter in the haze, near ones black with windows.
    for (int row = 0; row < 2; ++row) {
        float width = row == 0 ? 0.07f : 0.11f;
        // Index of the column this pixel falls in; it seeds the height, so a whole block shares
        // one flat roof. In the near row x 0.5 gives 0.5 / 0.11, block 4.
        int block = static_cast<int>(p.x / width);
        // Far roofs lie between 0.35 and 0.65, near ones between 0.22 and 0.47, so the far row can
        // show above the near one and both stay below the moon.
        float top =
            (row == 0 ? 0.35f : 0.22f) + hash(block * 7 + row * 101) * (row == 0 ? 0.3f : 0.25f);
        if (p.y > top) continue;
        Vec4 body = row == 0 ? Vec4{0.07f, 0.08f, 0.15f, 1} : Vec4{0.02f, 0.02f, 0.04f, 1};
        c = body;
        if (row == 1) {
            // The cell's indices seed the hash, so all pixels of one window agree on whether it is
            // lit.
            int wx = static_cast<int>(p.x / 0.018f), wy = static_cast<int>(p.y / 0.035f);
            bool inWindow = std::fmod(p.x, 0.018f) < 0.009f && std::fmod(p.y, 0.035f) < 0.018f;
            // A window fills about half of its cell each way, and roughly 28% of them are lit. The
            // 0.02 margin keeps a dark strip under the roof.
            if (inWindow && hash(wx * 31 + wy * 977) > 0.72f && p.y < top - 0.02f)
                c = Vec4{1, 0.72f, 0.35f, 1};
        }
    }
    return c;
}

Vec4 duskForest(Vec2 p) {
    Vec4 c = skyGradient(p.y, {0.42f, 0.46f, 0.36f}, {0.12f, 0.16f, 0.14f});
    // Three rows of pointed trees, nearer rows darker.
    for (int row = 0; row < 3; ++row) {
        // Trees stand 0.05, 0.08 and 0.11 apart from the far row to the near one, so nearer trees
        // are wider.
        float spacing = 0.05f + row * 0.03f;
        int tree = static_cast<int>(std::floor(p.x / spacing));
        float centre = (tree + 0.5f) * spacing;
        float height = 0.35f + row * 0.12f + hash(tree * 13 + row * 71) * 0.2f;
        float base = 0.18f - row * 0.08f;
        // Half the tree's width at this height, shrinking to 0 at the tip. At the base it is 0.55
        // of the spacing, a little over half a cell, so neighbours join into a closed hedge low
        // down and separate higher up.
        float half = spacing * 0.55f * (1 - (p.y - base) / height);
        bool inside = p.y > base - 0.2f && p.y < base + height && std::abs(p.x - centre) < half;
        // Below the row's base the ground is filled solid in the row's own shade.
        if (inside || p.y < base) {
            float shade = 0.22f - row * 0.08f;
            c = Vec4{shade * 0.7f, shade, shade * 0.8f, 1};
        }
    }
    return c;
}

Vec4 sunsetRoad(Vec2 p) {
    // Below the horizon at 0.4 the mix factor goes negative, but the desert repaints those pixels,
    // along with the foot of the sun.
    Vec4 c = skyGradient((p.y - 0.4f) / 0.6f, {0.95f, 0.5f, 0.2f}, {0.25f, 0.12f, 0.22f});
    c = over(c, withAlpha({1, 0.85f, 0.5f, 1},
                          coverage(glm::length(widescreen(p - Vec2{0.5f, 0.42f})) - 0.1f, 0.01f)));
    if (p.y < 0.4f) {
        c = Vec4{0.35f, 0.2f, 0.12f, 1};           // desert
        // Half the road's width: 0.02 at the horizon and 0.02 + 0.4 * 1.1 = 0.46 at the bottom
        // edge.
        float half = 0.02f + (0.4f - p.y) * 1.1f;  // the road narrows to the horizon
        if (std::abs(p.x - 0.5f) < half) {
            c = Vec4{0.1f, 0.09f, 0.1f, 1};
            // The square root makes dashes short near the horizon and longer towards the viewer,
            // as perspective would. It needs p.y below 0.4, which the enclosing test ensures.
            bool dash = std::fmod(std::pow(0.4f - p.y, 0.5f) * 12, 1.0f) < 0.5f;
            if (dash && std::abs(p.x - 0.5f) < half * 0.04f) c = Vec4{0.9f, 0.8f, 0.4f, 1};
        }
    }
    return c;
}

}  // namespace

SharedImage coin() {
    static SharedImage image = paint(kIconSize, kIconSize, [](Vec2 p) {
        float r = glm::length(p - Vec2{0.5f});
        Vec4 c = withAlpha({0.7f, 0.45f, 0.05f, 1}, coverage(r - 0.46f, kIconFeather));
        c = over(c, withAlpha({1, 0.8f, 0.15f, 1}, coverage(r - 0.38f, kIconFeather)));
        // The absolute value turns a circle into a ring: a band 0.03 either side of radius 0.27,
        // so from 0.24 to 0.30.
        c = over(c, withAlpha({0.85f, 0.6f, 0.08f, 1},
                              coverage(std::abs(r - 0.27f) - 0.03f, kIconFeather)));
        // A highlight on the upper left of the face.
        c = over(c, withAlpha({1, 0.95f, 0.7f, 0.8f},
                              coverage(glm::length(p - Vec2{0.38f, 0.64f}) - 0.07f, kIconFeather)));
        return c;
    });
    return image;
}

SharedImage gem() {
    static SharedImage image = paint(kIconSize, kIconSize, [](Vec2 p) {
        // Crown: a trapezoid from y 0.6 to 0.8; pavilion: a triangle down to 0.12.
        float x = std::abs(p.x - 0.5f);
        // Half the crown's width: 0.42 at y 0.6, narrowing to 0.24 at the top, 0.8.
        float crownHalf = 0.42f - (p.y - 0.6f) * 0.9f;
        // Reaches 0.42 at y 0.6, the same as the crown there, so the two parts meet without a
        // step, and falls to 0 at the point.
        float pavilionHalf = 0.42f * (p.y - 0.12f) / 0.48f;
        float d = p.y >= 0.6f ? std::max({x - crownHalf, p.y - 0.8f})
                              : std::max(x - pavilionHalf, 0.12f - p.y);
        bool leftFacet = p.x < 0.5f - (p.y >= 0.6f ? 0.1f : 0.0f);
        Vec4 colour = p.y >= 0.6f
                          ? Vec4{0.7f, 0.95f, 1, 1}
                          : (leftFacet ? Vec4{0.25f, 0.75f, 0.95f, 1} : Vec4{0.1f, 0.5f, 0.85f, 1});
        return withAlpha(colour, coverage(d, kIconFeather));
    });
    return image;
}

SharedImage padlock() {
    static SharedImage image = paint(kIconSize, kIconSize, [](Vec2 p) {
        const Vec4 metal{0.82f, 0.84f, 0.88f, 1};
        // A ring around (0.5, 0.55) from radius 0.145 to 0.255. Taking the larger of two distances
        // on the next line intersects the ring with the region above y 0.45, which removes its
        // bottom.
        float shackle = std::abs(glm::length(p - Vec2{0.5f, 0.55f}) - 0.2f) - 0.055f;
        if (p.y < 0.55f) shackle = std::max(shackle, 0.45f - p.y);  // only the arch and legs
        Vec4 c = withAlpha(metal, coverage(shackle, kIconFeather));
        c = over(c, withAlpha(metal, coverage(boxDistance(p, {0.5f, 0.32f}, {0.3f, 0.22f}),
                                              kIconFeather)));
        // The keyhole.
        c = over(c, withAlpha({0.15f, 0.15f, 0.18f, 1},
                              coverage(glm::length(p - Vec2{0.5f, 0.36f}) - 0.06f, kIconFeather)));
        c = over(c,
                 withAlpha({0.15f, 0.15f, 0.18f, 1},
                           coverage(boxDistance(p, {0.5f, 0.25f}, {0.025f, 0.07f}), kIconFeather)));
        return c;
    });
    return image;
}

SharedImage pauseBars() {
    static const SharedImage image = paint(64, 64, [](Vec2 p) {
        // Two upright bars, each a fifth of the width, a fifth apart.
        float bar = std::min(std::abs(p.x - 0.35f), std::abs(p.x - 0.65f)) - 0.1f;
        // The larger distance wins, so a pixel must be within a bar's width and within 0.32 of the
        // middle height to count as inside.
        float d = std::max(bar, std::abs(p.y - 0.5f) - 0.32f);
        // Distances are scaled to pixels, so the feather is 1.5 pixels here too. The colour stays
        // white and only alpha carries the shape.
        return Vec4{1, 1, 1, coverage(d * 64, 1.5f)};
    });
    return image;
}

SharedImage playTriangle() {
    static const SharedImage image = paint(64, 64, [](Vec2 p) {
        // A triangle pointing right: inside the left edge and the two slanted ones.
        float left = 0.3f - p.x;
        // The slanted edges meet at the tip, x 0.78. At the left edge, x 0.3, the triangle reaches
        // 0.48 / 1.6 = 0.3 above and below the middle.
        float slant = (std::abs(p.y - 0.5f) * 1.6f) - (0.78f - p.x);
        return Vec4{1, 1, 1, coverage(std::max(left, slant) * 64, 1.5f)};
    });
    return image;
}

SharedImage loadingPicture(int index) {
    // All three backdrops are painted on the first call, whichever one is asked for. The
    // initialisers must match kLoadingPictures in number and order.
    static const SharedImage pictures[kLoadingPictures] = {
        paint(480, 270, citySkyline), paint(480, 270, duskForest), paint(480, 270, sunsetRoad)};
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder: -1 gives 2, and 4 gives 1.
    int i = ((index % kLoadingPictures) + kLoadingPictures) % kLoadingPictures;
    return pictures[i];
}

}  // namespace ob::game::sprites
