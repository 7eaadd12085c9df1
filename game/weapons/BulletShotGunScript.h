#pragma once
// A shotgun shell: four pellet rays a little off the shell's forward, each
// resolved through the hit routing on its own with the pellet damage. Any hit
// removes the shell at the end of the frame, so every ray of that frame counts.
#include <array>

#include "game/weapons/HitRouting.h"
#include "platform/core/Component.h"
#include "platform/core/Tags.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob::game {

class BulletShotGunScript : public Component, public ImpactSettings {
  public:
    float maxDistance = 1000000;  // metres
    LayerMask ignoreLayer = 0;
    RaycastHit hit;  // the last ray result
    // Spread of the four rays, added in world axes to the unnormalised forward;
    // each drawn once from [0.005, 0.1] when the shell is created.
    float randx = 0, randy = 0, randx1 = 0, randy1 = 0, randx2 = 0, randy2 = 0, randx3 = 0,
          randy3 = 0;

    void awake() override;
    void update() override;

    // The four ray directions for a shell facing `forward`, in firing order.
    std::array<Vec3, 4> pelletDirections(Vec3 forward) const;

  private:
    bool removalScheduled_ = false;
};

}  // namespace ob::game
