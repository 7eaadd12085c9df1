#pragma once
// What the UI kit hands the renderer each frame: textured, coloured quads in
// screen pixels (origin bottom left, +Y up), drawn in order over the 3D image.
//
// Images are plain pixel buffers owned by shared pointers; the renderer uploads
// one the first time it sees it and again when its version changes. A quad may
// show a camera's render target instead (the scope lens) by naming it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ob {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;                  // 1 (alpha only, font atlases) or 4 (RGBA), 8 bits each
    std::vector<std::uint8_t> pixels;  // rows bottom to top
    std::uint32_t version = 0;
};

using SharedImage = std::shared_ptr<const Image>;

struct Quad2D {
    Vec2 min{0};  // screen pixels
    Vec2 max{0};
    Vec2 uvMin{0};
    Vec2 uvMax{1};
    Vec4 color{1};                        // multiplies the texture; linear RGBA
    SharedImage image;                    // null: a flat colour
    std::string renderTarget;             // non-empty: a camera's render target by name
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // scissor (min x, min y, max x, max y)
    float rotationDegrees = 0;            // about the quad's centre (indicator arrows)
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    void clear() { quads.clear(); }
};

}  // namespace ob
