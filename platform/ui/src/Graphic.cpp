/*
 * Prepares the quads that graphics draw: color times tint, faded by the context's alpha, with the
 * context's clip and rotation. Images and texture coordinates are left to the caller.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace ob::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

Vec4 Graphic::drawColor(const DrawContext& ctx) const {
    Vec4 c = color * tint_;
    c.a *= ctx.alpha;
    return c;
}

Quad2D Graphic::quad(const DrawContext& ctx, const Rect& r) const {
    Quad2D q;
    q.min = r.min;
    q.max = r.max;
    q.color = drawColor(ctx);
    q.clip = ctx.clip;
    q.rotationDegrees = ctx.rotationDegrees;
    return q;
}

}  // namespace ob::ui
