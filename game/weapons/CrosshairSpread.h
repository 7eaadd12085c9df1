#pragma once
// Opens and closes the crosshair's four ticks with its animator's state: tight
// standing still, wider walking, widest running, and a kick on every shot.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
}
namespace ob::ui {
class RectTransform;
}

namespace ob::game {

class CrosshairSpread : public Component {
  public:
    // Up, down, left, right ticks; each sits `gap` canvas units from the centre.
    std::array<Ref<ui::RectTransform>, 4> ticks;
    Ref<Animator> animator;  // taken from this object at creation when unset
    float idleGap = 22, walkingGap = 32, runningGap = 46, shootGap = 40;
    float followRate = 18;  // per second
    float gap = 22;

    void awake() override;
    void lateUpdate() override;
};

}  // namespace ob::game
