#include "game/player/FixedTouchField.h"

#include "game/vocabulary/InputNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {

float FixedTouchField::pixelsPerUnit() const {
    auto* rt = gameObject().getComponent<ui::RectTransform>();
    float ppu = rt ? rt->parentFrame().pixelsPerUnit : 1;
    return ppu > 0 ? ppu : 1;
}

void FixedTouchField::onPointerDown(const PointerEvent& e) {
    // A second finger takes the area over: the latest press wins.
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::onPointerUp(const PointerEvent&) {
    Pressed = false;
    // Lifting the finger from the look area also stops the fire axis, so a shot
    // never keeps going when the fire stick's release was missed.
    engine().input().setVirtualAxis(virtual_input::kShoot, 0);
}

bool FixedTouchField::pointerPosition(Vec2& out) const {
    const Input& input = engine().input();
    // Touches are matched by finger id, not by list index: once an earlier
    // finger lifts, the list shifts and an index would follow another finger.
    for (const Touch& t : input.touches())
        if (t.fingerId == PointerId) {
            out = t.position;
            return true;
        }
    if (PointerId < 0) {
        out = input.mousePosition();
        return true;
    }
    return false;
}

void FixedTouchField::update() {
    Vec2 position;
    if (!Pressed || !pointerPosition(position)) {
        TouchDist = Vec2{0};
        return;
    }
    TouchDist = position - PointerOld;
    PointerOld = position;
}

}  // namespace ob::game
