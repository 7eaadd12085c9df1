#pragma once
// One report of damage dealt, carried by bl_DamageDelegate::OnDamageEvent.
#include "platform/core/Object.h"

namespace ob {
class GameObject;
}

namespace ob::game {

struct bl_DamageInfo {
    bl_DamageInfo() = default;
    explicit bl_DamageInfo(float damage) : Damage(damage) {}

    float Damage = 0;        // the damage dealt
    Ref<GameObject> Sender;  // who dealt it; may be empty (or destroyed since)
};

}  // namespace ob::game
