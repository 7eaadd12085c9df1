/*
 * Turns one pointer's offset from a centre into a value within the unit circle, moves the handle
 * and writes the virtual axes. A press claims the stick and fixes the centre, drags go through
 * follow(), and lifting or disabling goes through release(), which zeroes the output. In floating
 * mode the ring jumps to the press and can be hidden between uses.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace ob::ui {

RectTransform* Joystick::ring() const {
    if (RectTransform* b = background.get()) return b;
    return gameObject().getComponent<RectTransform>();
}

void Joystick::onEnable() {
    hideRingIfReleased();
}

void Joystick::start() {
    hideRingIfReleased();  // scenes choose the mode after adding the component
}

void Joystick::hideRingIfReleased() {
    if (pointerId_ || mode != Mode::floating || !hideWhenReleased) return;
    // The ring is hidden only when it is a separate object; switching off the joystick's own
    // object would disable this component as well.
    if (RectTransform* r = background.get(); r && &r->gameObject() != &gameObject())
        r->gameObject().setActive(false);
}

void Joystick::onDisable() {
    release();
}

void Joystick::onPointerDown(const PointerEvent& e) {
    if (pointerId_) return;
    RectTransform* r = ring();
    if (!r) return;
    pointerId_ = e.pointerId;
    if (mode == Mode::floating) {
        r->anchoredPosition = r->anchoredPositionFor(e.position);
        r->gameObject().setActive(true);
        // The centre stays in screen pixels for the whole press, like the pointer positions
        // compared with it.
        centre_ = e.position;
    } else {
        centre_ = r->screenRect().center();
    }
    follow(e.position);
}

void Joystick::onPointerDrag(const PointerEvent& e) {
    if (pointerId_ == e.pointerId) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (pointerId_ == e.pointerId) release();
}

void Joystick::follow(Vec2 screen) {
    RectTransform* r = ring();
    float radius = r ? r->screenRect().size().x * 0.5f : 0;
    if (radius <= 0) return setValue(Vec2(0));
    Vec2 v = (screen - centre_) / radius;
    float len = glm::length(v);
    // Shortening to length 1 keeps the direction: with radius 100, an offset of (300, 400) gives
    // (3, 4) and then (0.6, 0.8).
    if (len > 1) v /= len;
    // Values beyond the dead zone are not rescaled, so output starts at the deadZone length rather
    // than at zero.
    if (len < deadZone) v = Vec2(0);
    setValue(v);
}

void Joystick::setValue(Vec2 v) {
    value_ = v;
    if (RectTransform* h = handle.get()) {
        RectTransform* r = ring();
        // The handle is placed in canvas units, so this uses rectSize() and not the pixel size
        // that follow() needs.
        float radiusUnits = r ? r->rectSize().x * 0.5f : 0;
        h->anchoredPosition = v * radiusUnits * handleRange;
    }
    Input& in = engine().input();
    if (!horizontalAxis.empty()) in.setVirtualAxis(horizontalAxis, v.x);
    if (!verticalAxis.empty()) in.setVirtualAxis(verticalAxis, v.y);
}

void Joystick::release() {
    if (!pointerId_) return;
    // Must come before hideRingIfReleased(), which leaves the ring alone while a pointer is held.
    pointerId_.reset();
    setValue(Vec2(0));
    hideRingIfReleased();
}

}  // namespace ob::ui
