#include "game/vocabulary/GameBindings.h"

namespace ob::game {

InputBindings gameBindings() {
    InputBindings b;
    b.axes = {
        {"Horizontal", {"a", "left"}, {"d", "right"}, "leftx"},
        {"Vertical", {"s", "down"}, {"w", "up"}, "lefty"},
        {"Axis 4", {"j"}, {"l"}, "rightx"},
        {"Axis 14", {"k"}, {"i"}, "righty"},
    };
    b.buttons = {
        {"Jump", {"space"}, "a"},
        {"Crouch", {"c", "left ctrl"}, "b"},
        {"Action", {"e"}, "rightshoulder"},
        {"Shoot", {"f", "return"}, "righttrigger"},
        {"aim", {"q"}, "lefttrigger"},
        {"run", {"left shift"}, "leftstick"},
        {"Reload", {"r"}, "x"},
        {"Melee", {"v"}, "leftshoulder"},
        {"Change", {"tab", "1"}, "y"},
    };
    return b;
}

}  // namespace ob::game
