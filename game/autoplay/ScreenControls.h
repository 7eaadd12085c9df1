#pragma once
// Where the player's on-screen controls are right now, in window pixels (origin
// bottom left), read from the "Controls Canvas" the player template builds. The
// bot presses these spots like a thumb would; a control that is hidden (the
// tutorial reveals them stage by stage) or covered by another widget has no spot.
#include <optional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace ob::ui {
class Joystick;
class UiSystem;
}  // namespace ob::ui

namespace ob::game {

class ScreenControls {
  public:
    explicit ScreenControls(Engine& engine) : engine_(engine) {}

    // The active control of that name on the controls canvas ("Shoot", "Aim",
    // "Reload", "Run", "Action", ...), or nullptr.
    GameObject* control(std::string_view name);
    // The centre of a control when a press there would reach it.
    std::optional<Vec2> spot(std::string_view name);
    // The centre of any interface object when a press there would reach it.
    std::optional<Vec2> spotOf(GameObject& object) const;

    // The movement stick in use (fixed or floating) and where a finger drives it:
    // the ring's centre (fixed) or a resting point inside the touch zone
    // (floating), and the ring's radius in pixels.
    struct Stick {
        ui::Joystick* stick = nullptr;
        Vec2 centre{0};
        float radius = 0;
    };
    std::optional<Stick> stick();

    // A point of the look area that no button covers, near the middle of the
    // right half of the screen.
    std::optional<Vec2> lookSpot();

  private:
    GameObject* canvas();
    bool reaches(Vec2 point, const GameObject& object) const;

    Engine& engine_;
    Ref<GameObject> canvas_;
};

}  // namespace ob::game
