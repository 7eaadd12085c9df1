/*
 * Turns one finger's drag into look axes. Drags add up under the current frame number and update()
 * writes the sum, so events must be routed before update() runs in that frame.
 */
#include "platform/ui/TouchLookArea.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace ob::ui {

std::uint64_t TouchLookArea::frame() const {
    return engine().time().frameCount;
}

Vec2 TouchLookArea::touchDelta() const {
    // A finger held still gets no drag event, so its old delta fails the frame check and reads as
    // zero.
    return pressed_ && deltaFrame_ == frame() ? delta_ : Vec2(0);
}

void TouchLookArea::update() {
    // The floor prevents division by zero.
    Vec2 d = touchDelta() / std::max(pixelsPerAxisUnit, 1e-3f);
    Input& in = engine().input();
    if (!horizontalAxis.empty()) in.setVirtualAxis(horizontalAxis, d.x);
    if (!verticalAxis.empty()) in.setVirtualAxis(verticalAxis, d.y);
}

void TouchLookArea::onDisable() {
    if (!pressed_) return;
    pressed_ = false;
    onReleased.raise();
}

void TouchLookArea::onPointerDown(const PointerEvent& e) {
    pressed_ = true;
    pointerId_ = e.pointerId;
    delta_ = Vec2(0);
    onPressed.raise();
}

void TouchLookArea::onPointerDrag(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointerId_) return;
    // Several moves can arrive in one frame; they add up.
    if (deltaFrame_ != frame()) delta_ = Vec2(0);
    deltaFrame_ = frame();
    delta_ += e.delta;
}

void TouchLookArea::onPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    onReleased.raise();
}

}  // namespace ob::ui
