#pragma once
// The launcher's rocket: it flies along its own x axis, speeding up as it goes,
// and bursts on whatever is within half a metre of its nose, or where it is
// after 6 s. The burst hurts every collider within 3.4 m through the rocket
// column of the hit routing; a direct hit also blows a barrel at once and
// strikes the crab monster.
#include <string>

#include "game/vocabulary/WorldNames.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob::game {

class LauncerBullet : public Component {
  public:
    std::string blast;  // template of the explosion effect
    RaycastHit hit;     // the last result of the nose ray
    float speed = 6;    // divisor of the per-frame step; falls to 1
    // What the nose ray sees: the default layers except the player's own body,
    // which the rocket leaves from the inside.
    LayerMask mask = layers::kDefaultRaycast & ~layers::bit(layers::Player);

    void awake() override;
    void update() override;

    bool exploded() const { return exploded_; }

  private:
    Sequence timeOut();
    void explode(bool direct);
    void strikeDirectly(GameObject& struck, std::size_t collidersInRange);

    bool exploded_ = false;
};

inline constexpr float kRocketNoseReach = 0.5f;    // metres
inline constexpr float kRocketLifetime = 6;        // seconds before a timed-out burst
inline constexpr float kRocketBlastRadius = 3.4f;  // metres
inline constexpr int kRocketDamageMin = 80;        // per collider, inclusive
inline constexpr int kRocketDamageEnd = 120;       // exclusive
inline constexpr int kRocketCrabDamage = 60;
inline constexpr int kBarrelHitPoints = 3;  // healthDec calls that blow a barrel at once

}  // namespace ob::game
