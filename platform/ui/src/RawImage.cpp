/*
 * Emits one textured quad per draw, cut to the uv range; a non-empty render target name replaces
 * the texture.
 */
#include "platform/ui/RawImage.h"

namespace ob::ui {

void RawImage::draw(const DrawContext& ctx) const {
    Quad2D q = quad(ctx, ctx.rect);
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    if (!renderTarget.empty())
        q.renderTarget = renderTarget;
    else
        q.image = texture;
    ctx.out.quads.push_back(std::move(q));
}

}  // namespace ob::ui
