#pragma once
// Camera shake on the player camera. Blows, burns, blasts and the turret car's
// rams add stress; every frame the shake offsets the camera's local pose by
// Perlin noise scaled by the stress, then the stress decays by one per second.
// The offsets are undone exactly, so the camera returns to its unshaken pose.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob::game {

class StressReceiver : public Component {
  public:
    float _trauma = 0;      // shake level in [0, 1]
    Vec3 _lastPosition{0};  // offsets applied in the last frame
    Vec3 _lastRotation{0};  // degrees
    float TraumaExponent = 1;
    Vec3 MaximumAngularShake{5, 5, 5};                  // degrees per axis
    Vec3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};  // metres per axis

    // Adds stress; the level stays within [0, 1].
    void InduceStress(float Stress);
    // Switches the camera here, its audio listener and a camera among its children
    // on (true) or off (false).
    void disablecam(bool dis);

    void update() override;

  private:
    void shake(float strength);
    void settle();
};

}  // namespace ob::game
