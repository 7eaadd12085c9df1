/*
 * Feeds touches on a UI object into a virtual axis and button. Fingers are tracked by id, so the
 * first one down presses and the last one gone releases.
 */
#include "platform/ui/TouchButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

void TouchButton::write(bool held) {
    Input& in = engine().input();
    if (!axisName.empty()) in.setVirtualAxis(axisName, held ? pressedValue : releasedValue);
    if (!buttonName.empty()) in.setVirtualButton(buttonName, held);
}

void TouchButton::onEnable() {
    if (!pressed()) write(false);
}

void TouchButton::start() {
    if (!pressed()) write(false);
}

void TouchButton::onDisable() {
    if (!pressed()) return;
    // Cleared first, so a later lift of these fingers finds nothing in letGo() and cannot release
    // twice.
    fingers_.clear();
    write(false);
    onReleased.raise();
}

void TouchButton::onPointerDown(const PointerEvent& e) {
    // A duplicate id would survive its single lift and leave the button held.
    if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) != fingers_.end()) return;
    fingers_.push_back(e.pointerId);
    if (fingers_.size() > 1) return;
    write(true);
    onPressed.raise();
}

void TouchButton::onPointerDrag(const PointerEvent& e) {
    auto* rt = gameObject().getComponent<RectTransform>();
    // Sliding off counts as lifting; sliding back does not press again.
    if (rt && !rt->screenRect().contains(e.position)) letGo(e.pointerId);
}

void TouchButton::onPointerUp(const PointerEvent& e) {
    letGo(e.pointerId);
}

void TouchButton::letGo(int pointerId) {
    auto it = std::find(fingers_.begin(), fingers_.end(), pointerId);
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    if (!fingers_.empty()) return;
    write(false);
    onReleased.raise();
}

}  // namespace ob::ui
