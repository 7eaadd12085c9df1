/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle. All
 * changes, from code, pointer or navigation, end in set(), which clamps, stores, redraws and then
 * notifies if the value differs. Pointer positions become a fraction of the track, which reversed
 * directions flip.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace ob::ui {

void Slider::setMinValue(float v) {
    // The stored value goes through set() again, so narrowing the range can move it and raise
    // onValueChanged.
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero, so they read as 0.
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
    // Bounds may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because new bounds still move the fill and handle.
    updateVisuals();
    if (changed && notify) onValueChanged.raise(value_);
}

bool Slider::horizontal() const {
    return direction == Direction::leftToRight || direction == Direction::rightToLeft;
}

bool Slider::reversed() const {
    return direction == Direction::rightToLeft || direction == Direction::topToBottom;
}

void Slider::updateVisuals() {
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // The fill grows from the far end when reversed: t = 0.3 spans 0.7 to 1 instead of 0 to
        // 0.3.
        fill->anchorMin[axis] = reversed() ? 1 - t : 0;
        fill->anchorMax[axis] = reversed() ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::awake() {
    updateVisuals();
}

Rect Slider::trackRect() const {
    // The handle's anchors are fractions of its parent, so measuring the pointer against that same
    // parent makes the handle land under it. The fill's parent comes next, then the slider's own
    // rectangle.
    if (RectTransform* h = handleRect.get())
        if (GameObject* p = h->gameObject().parent())
            if (auto* rt = p->getComponent<RectTransform>()) return rt->screenRect();
    if (RectTransform* f = fillRect.get())
        if (GameObject* p = f->gameObject().parent())
            if (auto* rt = p->getComponent<RectTransform>()) return rt->screenRect();
    auto* own = gameObject().getComponent<RectTransform>();
    return own ? own->screenRect() : Rect{};
}

void Slider::setFromPointer(Vec2 screen) {
    Rect track = trackRect();
    int axis = horizontal() ? 0 : 1;
    float span = track.size()[axis];
    if (span <= 0) return;
    // On a track from 100 to 300 with a grab offset of 10, a pointer at 160 gives (160 - 10 - 100)
    // / 200 = 0.25.
    float t = (screen[axis] - grabOffset_[axis] - track.min[axis]) / span;
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    // Grabbing the handle keeps it under the finger instead of jumping to it.
    grabOffset_ = Vec2(0);
    if (RectTransform* h = handleRect.get()) {
        Rect r = h->screenRect();
        if (r.contains(e.position)) {
            grabOffset_ = e.position - r.center();
            return;
        }
    }
    setFromPointer(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e.position);
}

bool Slider::onMove(MoveDirection dir) {
    bool alongH = dir == MoveDirection::left || dir == MoveDirection::right;
    // Returning false for the cross axis lets UiSystem move the focus instead.
    if (alongH != horizontal()) return false;
    float step = whole_ ? 1 : (max_ - min_) * 0.1f;
    bool increase = dir == MoveDirection::right || dir == MoveDirection::up;
    if (reversed()) increase = !increase;
    setValue(value_ + (increase ? step : -step));
    return true;
}

}  // namespace ob::ui
