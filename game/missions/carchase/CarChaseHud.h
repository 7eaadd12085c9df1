#pragma once
// The turret car's own controls: the look field over the right of the screen, the
// fire toggle and the first hint, on the "Controls Canvas" (as the bot and the
// mission base name it). Health, gold and the summary come from the player's
// HUD; the pause button and its screen from the mission base.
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
};

// The buttons call `gun`.
CarChaseHud buildCarChaseHud(Scene& scene, CarGun& gun);

}  // namespace ob::game
