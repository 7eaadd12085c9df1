#pragma once
// The eleven on-screen controls of the layout, in the saved record's order: the
// object name each is built under on the controls canvas, its caption, its place
// and opacity in `controls`, and the screen corner its position counts from. The
// missions build the real controls from it and the layout editor its images, so
// a control placed in the editor sits at the same place in every mission.
#include <array>

#include "game/records/controls.h"
#include "platform/core/Math.h"

namespace ob::game {

struct ControlSlot {
    const char* name;     // object name on the controls canvas
    const char* caption;  // label on the disc ("" for the joystick)
    UI controls::*place;
    float controls::*opacity;
    Vec2 corner;  // anchor of the position: {0, 0} bottom left, {1, 0} bottom right
};

inline constexpr Vec2 kLeftCorner{0, 0};
inline constexpr Vec2 kRightCorner{1, 0};

inline constexpr std::array<ControlSlot, 11> kControlSlots{{
    {"Fixed Joystick", "", &controls::jstick, &controls::jstickT, kLeftCorner},
    {"Jump", "JUMP", &controls::jump, &controls::jumpT, kRightCorner},
    {"Crouch", "DUCK", &controls::crouch, &controls::crouchT, kRightCorner},
    {"Shoot", "FIRE", &controls::shoot, &controls::shootT, kRightCorner},
    {"Shoot 2", "FIRE", &controls::shoot2, &controls::shoot2T, kLeftCorner},
    {"Aim", "AIM", &controls::aim, &controls::aimT, kRightCorner},
    {"Change", "SWAP", &controls::change, &controls::changeT, kRightCorner},
    {"Reload", "R", &controls::reload, &controls::reloadT, kRightCorner},
    {"Action", "USE", &controls::action, &controls::actionT, kRightCorner},
    {"Run", "RUN", &controls::run, &controls::runT, kLeftCorner},
    {"Melee", "HIT", &controls::melee, &controls::meleeT, kRightCorner},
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

// The discs' colour at rest (dark, so the white captions read over a bright
// sky); the editor's unselected images and the missions' released buttons use it.
inline constexpr Vec3 kControlRestTint{0.08f, 0.08f, 0.1f};
// The joystick's inner ring takes half its size.
inline constexpr float kRingScale = 0.5f;

}  // namespace ob::game
