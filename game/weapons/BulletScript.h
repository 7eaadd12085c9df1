#pragma once
// A gun's bullet: an instant ray cast from where it was spawned along its
// forward, resolved through the hit routing in the first frame it meets
// something, then removed. A bullet that meets nothing goes 0.1 s after its
// first frame, re-casting from the same place every frame until then.
#include "game/weapons/HitRouting.h"
#include "platform/core/Component.h"
#include "platform/core/Tags.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob::game {

class BulletScript : public Component, public ImpactSettings {
  public:
    int dmg = 20;                 // the gun overwrites it with its own damage
    float maxDistance = 1000000;  // metres
    LayerMask ignoreLayer = 0;    // layers the ray passes through
    RaycastHit hit;               // the last ray result

    void update() override;

  private:
    bool removalScheduled_ = false;
};

// Seconds a bullet or shell waits for something to hit.
inline constexpr float kShotLifetime = 0.1f;

}  // namespace ob::game
