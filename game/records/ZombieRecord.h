#pragma once
// Static zombie events: a corpse was removed, an area was unlocked.
// Same listener rules as bl_DamageDelegate.
#include "platform/core/EventHub.h"

namespace ob::game {

class ZombieRecord {
  public:
    ZombieRecord() = delete;

    static inline EventHub<>
        _zombiedie;  // raised once per zombie, dog, boss or ghoul corpse removed
    static inline EventHub<int> Unlockarea;  // an obstacle was cleared: areano

    // Raises _zombiedie.
    static void ZombieDie();
    static void clearAll();
};

}  // namespace ob::game
