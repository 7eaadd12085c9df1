/*
 * Raises the corpse event only when it has listeners; clearing drops both events' listeners.
 */
#include "game/records/ZombieRecord.h"

namespace ob::game {

void ZombieRecord::ZombieDie() {
    if (_zombiedie.size() > 0) _zombiedie.raise();
}

void ZombieRecord::clearAll() {
    _zombiedie.clear();
    Unlockarea.clear();
}

}  // namespace ob::game
