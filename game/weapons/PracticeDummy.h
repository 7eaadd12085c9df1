#pragma once
// A zombie-shaped dummy on the firing range: its body collider is tagged
// "Zombie" and its head "ZombieHead", so shots route to it as to a walking
// zombie. Hits flash it; when its health runs out it topples, then stands up
// again with full health.
#include "game/weapons/HitTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ob::game {

class PracticeDummy : public Component, public WalkingZombieTarget {
  public:
    int maxHealth = 200;
    int health = 200;
    float standUpDelay = 3;  // seconds lying down
    bool down = false;
    int hitsTaken = 0;
    int headshots = 0;

    // A head hit costs twice the damage, as it does a zombie.
    void damage(int amount, bool headshot) override;

  private:
    Sequence topple();
    Sequence flash();
    void setGlow(float strength);
};

}  // namespace ob::game
