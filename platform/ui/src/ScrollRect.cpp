/*
 * Scrolls by moving the content's anchoredPosition and then pulling it back over the viewport.
 * Comparisons use screen pixels with y pointing up, and each shift is divided by the parent's
 * pixels per unit before it is stored. Without content the methods do nothing or report 1.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace ob::ui {

Rect ScrollRect::viewportRect() const {
    if (RectTransform* v = viewport.get()) return v->screenRect();
    auto* own = gameObject().getComponent<RectTransform>();
    return own ? own->screenRect() : Rect{};
}

void ScrollRect::onPointerDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    float ppu = c->parentFrame().pixelsPerUnit;
    if (ppu <= 0) return;
    Vec2 d = e.delta / ppu;
    if (vertical) c->anchoredPosition.y += d.y;
    if (horizontal) c->anchoredPosition.x += d.x;
    clampContent();
}

// Keeps the content covering the viewport: never scrolled past its top or bottom
// (left or right); content smaller than the viewport sticks to the top (left).
void ScrollRect::clampContent() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewportRect(), r = c->screenRect();
    float ppu = c->parentFrame().pixelsPerUnit;
    Vec2 shift{0};
    if (vertical) {
        // With a view from 0 to 100 and content from -150 to 90, the top sits 10 too low, so the
        // shift is +10.
        if (r.size().y <= view.size().y || r.max.y < view.max.y)
            shift.y = view.max.y - r.max.y;
        else if (r.min.y > view.min.y)
            shift.y = view.min.y - r.min.y;
    }
    if (horizontal) {
        if (r.size().x <= view.size().x || r.min.x > view.min.x)
            shift.x = view.min.x - r.min.x;
        else if (r.max.x < view.max.x)
            shift.x = view.max.x - r.max.x;
    }
    c->anchoredPosition += shift / ppu;
}

// 1 means scrolled to the top and 0 to the bottom; content that fits the viewport reports 1.
float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return 1;
    Rect view = viewportRect(), r = c->screenRect();
    float range = r.size().y - view.size().y;
    if (range <= 0) return 1;
    // At the top the content's top meets the viewport's top.
    return std::clamp(1 - (r.max.y - view.max.y) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewportRect(), r = c->screenRect();
    float range = r.size().y - view.size().y;
    if (range <= 0) return clampContent();
    // For a view from 0 to 100 and content 300 high, the range is 200; t = 0 puts the top at 300
    // and so the bottom at 0.
    float wantedTop = view.max.y + (1 - std::clamp(t, 0.0f, 1.0f)) * range;
    c->anchoredPosition.y += (wantedTop - r.max.y) / c->parentFrame().pixelsPerUnit;
}

void ScrollRect::scrollIntoView(const RectTransform& target) {
    RectTransform* c = content.get();
    if (!c || !target.transform().isChildOf(c->transform())) return;
    Rect view = viewportRect(), r = target.screenRect();
    float shift = 0;
    // The top edge is tested first, so a target that sticks out at both ends is aligned by its
    // top. A target already inside causes no movement.
    if (r.max.y > view.max.y)
        shift = view.max.y - r.max.y;
    else if (r.min.y < view.min.y)
        shift = view.min.y - r.min.y;
    if (shift == 0) return;
    c->anchoredPosition.y += shift / c->parentFrame().pixelsPerUnit;
    clampContent();
}

}  // namespace ob::ui
