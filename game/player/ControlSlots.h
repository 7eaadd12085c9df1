#pragma once
// The eleven on-screen controls of the layout, in the saved record's order: the
// object name each is built under on the controls canvas, its icon (or caption),
// its place and opacity in `controls`, and the screen corner its position counts
// from. The missions build the real controls from it and the layout editor its
// images, so a control placed in the editor sits at the same place in every
// mission. The names stay as they are: the bot and the tutorial find controls by them.
#include <array>

#include "game/player/HudImages.h"
#include "game/records/controls.h"
#include "platform/core/Math.h"

namespace ob::game {

struct ControlSlot {
    const char* name;     // object name on the controls canvas
    const char* caption;  // the control's word; written on the disc only when it has no icon
    ControlIcon icon;
    UI controls::*place;
    float controls::*opacity;
    Vec2 corner;  // anchor of the position: {0, 0} bottom left, {1, 0} bottom right
};

inline constexpr Vec2 kLeftCorner{0, 0};
inline constexpr Vec2 kRightCorner{1, 0};

inline constexpr std::array<ControlSlot, 11> kControlSlots{{
    {"Fixed Joystick", "MOVE", ControlIcon::arrows, &controls::jstick, &controls::jstickT,
     kLeftCorner},
    {"Jump", "JUMP", ControlIcon::jump, &controls::jump, &controls::jumpT, kRightCorner},
    {"Crouch", "DUCK", ControlIcon::crouch, &controls::crouch, &controls::crouchT, kRightCorner},
    {"Shoot", "FIRE", ControlIcon::crosshair, &controls::shoot, &controls::shootT, kRightCorner},
    {"Shoot 2", "FIRE", ControlIcon::crosshair, &controls::shoot2, &controls::shoot2T, kLeftCorner},
    {"Aim", "AIM", ControlIcon::scope, &controls::aim, &controls::aimT, kRightCorner},
    {"Change", "SWAP", ControlIcon::swap, &controls::change, &controls::changeT, kRightCorner},
    {"Reload", "RELOAD", ControlIcon::bullet, &controls::reload, &controls::reloadT, kRightCorner},
    {"Action", "USE", ControlIcon::none, &controls::action, &controls::actionT, kRightCorner},
    {"Run", "RUN", ControlIcon::run, &controls::run, &controls::runT, kLeftCorner},
    {"Melee", "HIT", ControlIcon::fist, &controls::melee, &controls::meleeT, kRightCorner},
}};

enum class ControlId {
    jstick,
    jump,
    crouch,
    shoot,
    shoot2,
    aim,
    change,
    reload,
    action,
    run,
    melee
};

inline const ControlSlot& slotOf(ControlId id) {
    return kControlSlots[static_cast<std::size_t>(id)];
}

// The discs' colour at rest: white, so each control shows its picture as drawn
// (a dark face under a white icon); the editor's unselected images and the
// missions' released buttons use it.
inline constexpr Vec3 kControlRestTint{1, 1, 1};
// The joystick's inner ring takes half its size.
inline constexpr float kRingScale = 0.5f;

}  // namespace ob::game
