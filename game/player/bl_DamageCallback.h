#pragma once
// A stand-alone damageable for scene objects: takes damage records, passes each
// on to the damage event, and reports a death once its health runs out.
#include "platform/core/Component.h"

namespace ob::game {

struct bl_DamageInfo;

class bl_DamageCallback : public Component {
  public:
    float Health = 100;
    bool isDie = false;

    // Ignored once dead.
    void OnDamage(const bl_DamageInfo& info);
    void Die();
};

}  // namespace ob::game
