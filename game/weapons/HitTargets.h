#pragma once
// What bullets, pellets and rockets ask of the things they hit. The enemies,
// props and missions live in areas that link this one, so the weapons cannot
// name their classes: each of those components also derives from the matching
// interface here, and the hit routing finds it with getComponent<Interface>()
// (or getComponentInParent) exactly where it would look for the class.
#include "platform/core/Math.h"

namespace ob::game {

// The walking zombie (ZombieNormal).
class WalkingZombieTarget {
  public:
    virtual ~WalkingZombieTarget() = default;
    virtual void damage(int amount, bool headshot) = 0;
};

// The helicopter mission's wandering walker (zombieRandomwalk).
class WanderingZombieTarget {
  public:
    virtual ~WanderingZombieTarget() = default;
    virtual void hit(int dmg) = 0;
};

// The zombie dog (ZombieDog).
class ZombieDogTarget {
  public:
    virtual ~ZombieDogTarget() = default;
    virtual void damage(int amount) = 0;
};

// The zombie boss (ZombieBoss).
class ZombieBossTarget {
  public:
    virtual ~ZombieBossTarget() = default;
    virtual void damage(int amount, bool headshot) = 0;
};

// The ghoul (ghoulController).
class GhoulTarget {
  public:
    virtual ~GhoulTarget() = default;
    virtual void damage(int amt, bool head) = 0;
};

// A body that keeps a wound where a bullet struck it (the enemies' WoundMarks).
class WoundTarget {
  public:
    virtual ~WoundTarget() = default;
    // Struck at world `point` by a shot going on along `direction`.
    virtual void wound(Vec3 point, Vec3 direction) = 0;
};

// The crab monster boss (CrabMonster).
class CrabMonsterTarget {
  public:
    virtual ~CrabMonsterTarget() = default;
    // A bullet or pellet struck it at `pos` on a surface facing `rot`.
    virtual void instBlood(Vec3 pos, Vec3 rot, int dmg) = 0;
    // A rocket burst against it.
    virtual void expl(int dmg) = 0;
};

// A zombie chasing the turret car (zombieCarChase).
class CarChaseZombieTarget {
  public:
    virtual ~CarChaseZombieTarget() = default;
    virtual void decHealth(bool inst) = 0;
};

// The explosive barrel (barrel): three hits and it blows.
class ExplosiveBarrelTarget {
  public:
    virtual ~ExplosiveBarrelTarget() = default;
    virtual void healthDec() = 0;
};

}  // namespace ob::game
