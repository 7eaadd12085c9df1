#pragma once
// Sits on a walking zombie's lower-detail model, next to that model's animator,
// and passes its animation events (footsteps, the body's fall, the blow) on to
// the zombie while the full-detail model is not drawn. While it is drawn, the
// full model's own animator raises them and the relay stays quiet.
#include "platform/core/Component.h"

namespace ob {
class LodGroup;
}

namespace ob::game {

class ZombieNormal;

class sounds : public Component {
  public:
    sounds();

    Ref<LodGroup> lod;         // the level-of-detail group above it, found at start
    Ref<ZombieNormal> zombie;  // the walking zombie above it, found at start

    void playfootstep();
    void playfallsound();
    void attack();

    void start() override;

  private:
    bool relaying() const;
};

}  // namespace ob::game
