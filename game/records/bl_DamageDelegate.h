#pragma once
// Static damage and reward events. Listeners are added when their component
// is enabled and removed when it is disabled; raising calls the listeners of that
// moment in the order they were added. All on the main thread.
//
//   auto id = bl_DamageDelegate::increaseCoin.add([this](int amt) { addGold(amt); });
//   ...
//   bl_DamageDelegate::increaseCoin.remove(id);
#include "game/records/bl_DamageInfo.h"
#include "game/records/bl_IndicatorInfo.h"
#include "platform/core/EventHub.h"

namespace ob::game {

class bl_DamageDelegate {
  public:
    bl_DamageDelegate() = delete;

    static inline EventHub<const bl_IndicatorInfo&> OnIndicator;  // the player was hurt by a sender
    static inline EventHub<const bl_DamageInfo&>
        OnDamageEvent;                         // damage taken (player, turret car)
    static inline EventHub<> OnDieEvent;       // the player died
    static inline EventHub<int> increaseCoin;  // gold earned: amt

    // Raises OnDieEvent.
    static void OnDie();
    // Raises increaseCoin with amt (see Rewards.h).
    static void incCoins(int amt);
    // Drops every listener of the four events (scene teardown, tests).
    static void clearAll();
};

}  // namespace ob::game
