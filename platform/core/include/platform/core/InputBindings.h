#pragma once
// The table that turns device input into named axes and buttons: which keys and
// which game-controller axis or button stand behind each name. The game gives
// the input layer its table; without one no device name reads anything but
// what a script forces.
//
// Keys are SDL key names in lower case ("a", "space", "left shift"); pad names
// are SDL game-controller names ("leftx", "righttrigger").
#include <string>
#include <vector>

namespace ob {

struct AxisBinding {
    std::string name;
    std::vector<std::string> negativeKeys;  // each held key adds -1
    std::vector<std::string> positiveKeys;  // each held key adds +1
    std::string padAxis;                    // wins when deflected further than the keys
};

struct ButtonBinding {
    std::string name;
    std::vector<std::string> keys;  // any held key holds the button
    std::string padButton;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
};

}  // namespace ob
