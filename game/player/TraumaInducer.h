#pragma once
// A shake source on explosion effects: a moment after it appears it plays its
// particles and shakes every camera within range, more the closer it is.
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ob::game {

class TraumaInducer : public Component {
  public:
    float Delay = 1.0f;          // game seconds after creation before it acts
    float MaximumStress = 0.6f;  // shake added at distance 0
    float Range = 45;            // metres beyond which it adds nothing

    void start() override;

  private:
    Sequence induce();
    void playParticles();
    void shakeReceivers();
};

}  // namespace ob::game
