/*
 * Raises the death and coin events only while they have listeners; clearing covers the indicator
 * and damage events too.
 */
#include "game/records/bl_DamageDelegate.h"

namespace ob::game {

void bl_DamageDelegate::OnDie() {
    if (OnDieEvent.size() > 0) OnDieEvent.raise();
}

void bl_DamageDelegate::incCoins(int amt) {
    if (increaseCoin.size() > 0) increaseCoin.raise(amt);
}

void bl_DamageDelegate::clearAll() {
    OnIndicator.clear();
    OnDamageEvent.clear();
    OnDieEvent.clear();
    increaseCoin.clear();
}

}  // namespace ob::game
