#pragma once
// The saved on-screen control layout ("controls", and the first-run copy "defcontrols").
#include <string_view>

#include "game/records/UI.h"
#include "platform/save/Schema.h"

namespace ob::game {

struct controls {
    static constexpr std::string_view xmlName = "controls";

    float sensitivity = 1;  // look sensitivity multiplier
    // Opacities (alpha, 0 to 1) of the joystick and the buttons.
    float jstickT = 1, jumpT = 1, crouchT = 1, shootT = 1, shoot2T = 1, aimT = 1, changeT = 1,
          reloadT = 1, actionT = 1, runT = 1, meleeT = 1;
    bool shoot2enable = false;   // the second fire button is shown
    bool dynamicjstick = false;  // the floating joystick replaces the fixed one
    // Sizes and positions of the same eleven controls.
    UI jstick, jump, crouch, shoot, shoot2, aim, change, reload, action, run, melee;

    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("sensitivity", s.sensitivity);
        field("jstickT", s.jstickT);
        field("jumpT", s.jumpT);
        field("crouchT", s.crouchT);
        field("shootT", s.shootT);
        field("shoot2T", s.shoot2T);
        field("aimT", s.aimT);
        field("changeT", s.changeT);
        field("reloadT", s.reloadT);
        field("actionT", s.actionT);
        field("runT", s.runT);
        field("meleeT", s.meleeT);
        field("shoot2enable", s.shoot2enable);
        field("dynamicjstick", s.dynamicjstick);
        field("jstick", s.jstick);
        field("jump", s.jump);
        field("crouch", s.crouch);
        field("shoot", s.shoot);
        field("shoot2", s.shoot2);
        field("aim", s.aim);
        field("change", s.change);
        field("reload", s.reload);
        field("action", s.action);
        field("run", s.run);
        field("melee", s.melee);
    }
    bool operator==(const controls&) const = default;
};

}  // namespace ob::game
