#pragma once
// Tells the tutorial that one of its first two controls was used: sits on the
// movement stick (stick true) or on the look field (false). A finger dragging
// on it counts, and so do the matching keyboard or gamepad axes, so a player
// without a touch screen is not stuck behind the opening hints.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob::game {

class tutorial;

class TutorialControlUse : public Component {
  public:
    Ref<tutorial> target;
    bool stick = true;
    // Device axes by name that count as a use when pushed past `deviceThreshold`.
    std::vector<std::string> deviceAxes;
    float deviceThreshold = 0.5f;

    void onPointerDrag(const PointerEvent& e) override;
    void update() override;

  private:
    void used();
    bool reported_ = false;
};

}  // namespace ob::game
