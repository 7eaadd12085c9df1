/*
 * Turns damage records into health loss until death latches.
 */
#include "game/player/bl_DamageCallback.h"

#include "game/records/bl_DamageDelegate.h"

namespace ob::game {

void bl_DamageCallback::OnDamage(const bl_DamageInfo& info) {
    if (isDie) return;
    Health -= info.Damage;
    bl_DamageDelegate::OnDamageEvent.raise(info);
    if (Health <= 0) Die();
}

void bl_DamageCallback::Die() {
    // Set before the death report, so a listener that calls OnDamage again returns at once.
    isDie = true;
    Health = 0;
    bl_DamageDelegate::OnDie();
}

}  // namespace ob::game
