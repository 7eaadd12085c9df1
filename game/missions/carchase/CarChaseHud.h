#pragma once
// The turret car's own screen: the look field over the right of the screen, the
// fire toggle, the pause button and the first hint ("Controls Canvas", as the
// bot and the other missions name it), and the pause panel. Health, gold and the
// summary come from the player's HUD.
#include "platform/core/Scene.h"

namespace ob::ui {
class Image;
}

namespace ob::game {

class CarGun;
class FixedTouchField;

struct CarChaseHud {
    GameObject* canvas = nullptr;  // "Controls Canvas"
    FixedTouchField* lookField = nullptr;
    ui::Image* lookPanel = nullptr;
    ui::Image* fireButton = nullptr;
    GameObject* hint = nullptr;
    GameObject* pausePanel = nullptr;
};

// The buttons call `gun`.
CarChaseHud buildCarChaseHud(Scene& scene, CarGun& gun);

}  // namespace ob::game
