#pragma once
// The ray gun's beam, spawned at the aim muzzle and held there while the fire
// button is: a glowing line out to what it touches, which it burns through the
// bullet column of the hit routing a few times a second. The gun takes the
// beam away on release; a beam held to its end removes itself.
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/HitRouting.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {
class LineRenderer;
}

namespace ob::game {

class RayGunBeam : public Component, public ImpactSettings {
  public:
    int dmg = 25;              // per strike
    float strikeEvery = 0.3f;  // seconds between strikes
    float reach = 60;          // metres
    float lifetime = 2.2f;     // seconds; a full held beam is 21 x 0.096 s
    LayerMask ignoreLayer = layers::bit(layers::Player) | layers::bit(layers::Weapon);
    Ref<LineRenderer> line;  // the beam, in its own axes; taken at creation
    RaycastHit hit;

    void awake() override;
    void update() override;

  private:
    float untilStrike_ = 0;
};

}  // namespace ob::game
