/*
 * Lets one finger drag a rectangle, either `target` or the object's own. The press stores the grab
 * offset, each drag recomputes the position from the finger, then snaps and constrains it, and a
 * lift or disabling ends the drag with onEndDrag.
 */
#include "platform/ui/DraggableElement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"

namespace ob::ui {

RectTransform* DraggableElement::rect() const {
    if (RectTransform* t = target.get()) return t;
    return gameObject().getComponent<RectTransform>();
}

void DraggableElement::onDisable() {
    if (!pointerId_) return;
    // Cleared before raising, so a handler that disables this component again does not raise the
    // event twice.
    pointerId_.reset();
    onEndDrag.raise();
}

void DraggableElement::onPointerDown(const PointerEvent& e) {
    RectTransform* rt = rect();
    if (pointerId_ || !rt) return;
    pointerId_ = e.pointerId;
    // Keeps the grabbed point under the finger: position 100 pressed at 90 stores 10, and a drag
    // to 120 gives 130.
    grabOffset_ = rt->anchoredPosition - rt->anchoredPositionFor(e.position);
    onBeginDrag.raise();
}

void DraggableElement::onPointerDrag(const PointerEvent& e) {
    RectTransform* rt = rect();
    if (pointerId_ != e.pointerId || !rt) return;
    rt->anchoredPosition = rt->anchoredPositionFor(e.position) + grabOffset_;
    snap(*rt);
    // Runs after snapping, so staying inside the canvas wins over the grid.
    if (constrainToCanvas) keepInsideCanvas(*rt);
}

void DraggableElement::snap(RectTransform& rt) const {
    if (snapStep <= 0) return;
    // With snapStep 10, 37 becomes 40.
    rt.anchoredPosition = glm::round(rt.anchoredPosition / snapStep) * snapStep;
}

void DraggableElement::onPointerUp(const PointerEvent& e) {
    if (pointerId_ != e.pointerId) return;
    pointerId_.reset();
    onEndDrag.raise();
}

// Pushes the rectangle back inside the canvas; one bigger than the canvas keeps
// its lower-left corner in.
void DraggableElement::keepInsideCanvas(RectTransform& rt) {
    Canvas* c = rt.canvas();
    if (!c) return;
    Rect screen = c->screenRect(), r = rt.screenRect();
    Vec2 shift{0};
    for (int i = 0; i < 2; ++i) {
        if (r.max[i] > screen.max[i]) shift[i] = screen.max[i] - r.max[i];
        // Tested with the first shift applied, so the minimum edge wins: 20..140 on a 0..100
        // screen shifts by -40, then by -20 instead, ending at 0..120.
        if (r.min[i] + shift[i] < screen.min[i]) shift[i] = screen.min[i] - r.min[i];
    }
    float ppu = rt.parentFrame().pixelsPerUnit;
    if (ppu > 0) rt.anchoredPosition += shift / ppu;
}

}  // namespace ob::ui
