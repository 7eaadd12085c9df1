#pragma once
// A training-ground hazard: hits the player for a fixed amount at a steady rate
// while the player stands within reach, as a zombie's blow would (with itself as
// the sender, so the damage-direction arrow points at it).
#include "platform/core/Component.h"

namespace ob::game {

class TrainingDamageSource : public Component {
  public:
    float damage = 10;
    float interval = 1.5f;  // game seconds between hits
    float reach = 2.5f;     // metres from the player's centre

    void update() override;

  private:
    double nextHit_ = 0;
};

}  // namespace ob::game
