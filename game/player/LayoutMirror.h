#pragma once
// The left-handed mirror of the control layout. A mirrored layout counts each
// control's position from the other bottom corner with its x negated, so the
// mirror of a layout is the same layout seen in a looking-glass on every screen
// shape, and mirroring twice gives the layout back. The floating stick's touch
// zone and the look area swap halves with it.
#include "game/player/ControlSlots.h"
#include "game/records/controls.h"
#include "platform/core/Math.h"

namespace ob::game {

inline Vec2 mirroredCorner(Vec2 corner) {
    return {1 - corner.x, corner.y};
}

// The corner the slot's position counts from in this hand's layout.
inline Vec2 cornerFor(const ControlSlot& slot, bool leftHanded) {
    return leftHanded ? mirroredCorner(slot.corner) : slot.corner;
}

inline UI mirrored(UI at) {
    at.position.x = -at.position.x;
    return at;
}

// Every control's place mirrored; sizes, opacities and the toggles kept.
inline controls mirrored(controls layout) {
    for (const ControlSlot& slot : kControlSlots) layout.*slot.place = mirrored(layout.*slot.place);
    return layout;
}

// The screen halves, as anchors: the floating stick's zone is the half of the
// movement hand, the look area the other one.
struct ScreenHalf {
    Vec2 anchorMin, anchorMax;
};
inline ScreenHalf stickHalf(bool leftHanded) {
    return leftHanded ? ScreenHalf{{0.5f, 0}, {1, 1}} : ScreenHalf{{0, 0}, {0.5f, 1}};
}
inline ScreenHalf lookHalf(bool leftHanded) {
    return stickHalf(!leftHanded);
}

}  // namespace ob::game
