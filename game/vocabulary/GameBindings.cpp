/*
 * Builds the table tying input names to keys and gamepad controls, and returns it by value.
 */
#include "game/vocabulary/GameBindings.h"

#include "game/vocabulary/InputNames.h"

namespace ob::game {

InputBindings gameBindings() {
    using namespace device_input;
    InputBindings b;
    // Negative keys come before positive ones: on kHorizontal "a" pulls towards -1 and "d" towards
    // +1.
    b.axes = {
        {kHorizontal, {"a", "left"}, {"d", "right"}, "leftx"},
        {kVertical, {"s", "down"}, {"w", "up"}, "lefty"},
        {kLookX, {"j"}, {"l"}, "rightx"},
        {kLookY, {"k"}, {"i"}, "righty"},
    };
    // Names here are the device ones, so kAim is "aim", not the on-screen "Aim".
    b.buttons = {
        {kJump, {"space"}, "a"},
        {kCrouch, {"c", "left ctrl"}, "b"},
        {kAction, {"e"}, "rightshoulder"},
        {kShoot, {"f", "return"}, "righttrigger"},
        {kAim, {"q"}, "lefttrigger"},
        {kRun, {"left shift"}, "leftstick"},
        {kReload, {"r"}, "x"},
        {kMelee, {"v"}, "leftshoulder"},
        {kChange, {"tab", "1"}, "y"},
        {kPause, {"escape"}, "start"},
    };
    return b;
}

}  // namespace ob::game
