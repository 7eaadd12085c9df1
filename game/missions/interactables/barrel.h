#pragma once
// An explosive barrel: three hits and it blows, hurting the player and the crab
// monster within 3 m and costing every other barrel there one hit (so barrels on
// their last hit go off together). What is left is its wreck and the explosion.
#include "game/weapons/HitTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob::game {

class barrel : public Component, public ExplosiveBarrelTarget {
  public:
    Ref<GameObject> burnedBarr;  // the wreck, a hidden child
    Ref<GameObject> explosion;   // the explosion effect, a hidden child
    int health = 3;

    static constexpr float kBlastRadius = 3;         // metres
    static constexpr float kPlayerDamage = 30;       // per explosion
    static constexpr int kCrabMonsterDamage = 1000;  // per explosion
    // Loose bodies (corpses, props) are thrown: impulse (N·s) at the centre.
    static constexpr float kBlastImpulse = 40;
    static constexpr float kExplosionLife = 5;  // game seconds the explosion effect stays

    // One hit; the hit that takes it from 1 to 0 explodes it. A barrel that has
    // already exploded takes no more hits.
    void healthDec() override;

  private:
    void explode();
    void hurtAround();
    void leaveRemains();
};

}  // namespace ob::game
