#pragma once
// On each gun: moves the gun's bullet spawn point to the aiming position while
// the aim button is held, and back to the hip position otherwise.
#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob::game {

class aimposChange : public Component {
  public:
    Ref<GameObject> normal;  // spawn point for hip fire
    Ref<GameObject> aim;     // spawn point while aiming

    void start() override;
    void update() override;

  private:
    BulletSpawnUser* gs = nullptr;  // the gun on the same object
    Ref<Component> gsRef_;          // watches the gun's lifetime
};

}  // namespace ob::game
