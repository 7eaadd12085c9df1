/*
 * Feeds virtual axes and a virtual button from one pointer dragged relative to where it was
 * pressed. The first pointer down owns the stick until it is lifted, the component is disabled or
 * recenter() is called; other pointers are ignored. setDrag() publishes the offset and, with
 * moveWithDrag, shifts the element from its rest position. writeReleased() puts the outputs in
 * their idle state.
 */
#include "platform/ui/DragStick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

void DragStick::awake() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) rest_ = rt->anchoredPosition;
}

// Adopts the present anchored position as the rest position and drops any held pointer, without
// moving the element.
void DragStick::recenter() {
    pointerId_.reset();
    drag_ = Vec2(0);
    if (auto* rt = gameObject().getComponent<RectTransform>()) rest_ = rt->anchoredPosition;
    writeReleased();
}

void DragStick::onEnable() {
    if (!pressed()) writeReleased();
}

void DragStick::start() {
    if (!pressed()) writeReleased();
}

void DragStick::onDisable() {
    if (!pressed()) return;
    pointerId_.reset();
    setDrag(Vec2(0));
    writeReleased();
}

void DragStick::writeReleased() {
    Input& in = engine().input();
    if (!holdAxis.empty()) in.setVirtualAxis(holdAxis, releasedValue);
    if (!holdButton.empty()) in.setVirtualButton(holdButton, false);
    if (!horizontalAxis.empty()) in.setVirtualAxis(horizontalAxis, 0);
    if (!verticalAxis.empty()) in.setVirtualAxis(verticalAxis, 0);
}

void DragStick::setDrag(Vec2 d) {
    drag_ = d;
    Input& in = engine().input();
    if (!horizontalAxis.empty()) in.setVirtualAxis(horizontalAxis, d.x);
    if (!verticalAxis.empty()) in.setVirtualAxis(verticalAxis, d.y);
    if (moveWithDrag)
        if (auto* rt = gameObject().getComponent<RectTransform>())
            rt->anchoredPosition = rest_ + d * range;
}

void DragStick::onPointerDown(const PointerEvent& e) {
    if (pointerId_) return;
    pointerId_ = e.pointerId;
    pressAt_ = e.position;
    Input& in = engine().input();
    if (!holdAxis.empty()) in.setVirtualAxis(holdAxis, pressedValue);
    if (!holdButton.empty()) in.setVirtualButton(holdButton, true);
    setDrag(Vec2(0));
}

void DragStick::onPointerDrag(const PointerEvent& e) {
    // An empty pointerId_ equals no id, so drags without an accepted press end here too.
    if (pointerId_ != e.pointerId) return;
    auto* rt = gameObject().getComponent<RectTransform>();
    float ppu = rt ? rt->parentFrame().pixelsPerUnit : 1;
    // range is in the parent's units while pointer positions are in pixels, hence the conversion.
    float full = range * ppu;
    if (full <= 0) return;
    // Each axis is clamped on its own, so diagonals can reach (1, 1). With a full range of 200
    // pixels, a drag of (300, 50) gives (1, 0.25).
    setDrag(glm::clamp((e.position - pressAt_) / full, Vec2(-1), Vec2(1)));
}

void DragStick::onPointerUp(const PointerEvent& e) {
    if (pointerId_ != e.pointerId) return;
    pointerId_.reset();
    setDrag(Vec2(0));
    writeReleased();
}

}  // namespace ob::ui
