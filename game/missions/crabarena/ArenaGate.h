#pragma once
// The arena's gate opening: when its object comes on (the crab's death
// activates it), the two leaves slide apart into the wall over a few seconds
// with the gate's rumble, and the green lamp over the way out lights. It also
// relays its showing to the scene (`opened`).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/Math.h"

namespace ob::game {

class ArenaGate : public Component {
  public:
    Ref<GameObject> leafL, leafR;  // slide toward -X and +X
    AudioClipPtr rumble;
    float travel = 4;       // metres each leaf slides
    float openSeconds = 3;  // game seconds
    EventHub<> opened;      // raised as the gate starts to open

    void onEnable() override;
    void update() override;

  private:
    float progress_ = 0;  // 0 closed .. 1 open
    bool started_ = false;
    Vec3 closedL_{0}, closedR_{0};
};

// Raises `shown` whenever its object comes on (the victory message showing).
class ShowRelay : public Component {
  public:
    EventHub<> shown;
    void onEnable() override { shown.raise(); }
};

}  // namespace ob::game
