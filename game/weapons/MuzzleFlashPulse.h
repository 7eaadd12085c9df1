#pragma once
// The life of one muzzle flash: its light flares and dies away and its star
// shrinks over the few hundredths of a second it lasts.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class Light;
}

namespace ob::game {

class MuzzleFlashPulse : public Component {
  public:
    Ref<Light> light;
    Ref<GameObject> star;
    float peakIntensity = 3;
    float lifetime = 0.07f;  // seconds

    void start() override;
    void update() override;

  private:
    float age_ = 0;
    float starScale_ = 1;
};

}  // namespace ob::game
