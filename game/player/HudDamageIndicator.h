#pragma once
// On the HUD's damage-direction indicator: while enabled, every hurt-by-a-sender
// report of the player becomes an arrow around the screen centre.
#include "platform/core/Component.h"
#include "platform/core/EventHub.h"

namespace ob::game {

class HudDamageIndicator : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

  private:
    EventHub<>::ListenerId listener_ = 0;
};

}  // namespace ob::game
