#pragma once
// A drink vending machine bought with mission gold through the player's action
// button: speed (sells once), health (sells three times) or an ammunition refill
// (never sells out). After a purchase the prompt returns only when the player
// walks away and comes back.
#include <string>

#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

class PlayerMovementScript;

enum class drinkType { speedup = 0, healthup = 1, ammorefill = 2 };

class DrinkMachine : public Component, public DrinkPurchase {
  public:
    // ---- settings ----
    drinkType Drink = drinkType::speedup;
    int goldneed = 500;    // price in gold
    Ref<AudioSource> ads;  // the machine's sound; the object's own source when unset

    // ---- state ----
    std::string type;                  // the drink's display name, from Drink
    bool purchased = false;            // sold out
    bool justdrank = false;            // bought during the current visit
    int twice = 3;                     // health drinks left
    Ref<PlayerMovementScript> script;  // the visiting player

    // The speed drink's effect on the player.
    static constexpr float kSpeedMultiplier = 1.5f;
    static constexpr float kFootstepQuickening = 0.02f;  // seconds off each footstep interval
    static constexpr int kHealthGain = 50;               // maximum health added per health drink

    // The display name of a drink.
    static std::string nameOf(drinkType drink);
    // What the prompt shows at this machine.
    std::string promptText() const;

    // ---- operations (DrinkPurchase) ----
    void Purchase() override;
    int goldNeeded() const override { return goldneed; }

    // ---- engine callbacks ----
    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    PlayerMovementScript* drinker();
    void drinkHealth(PlayerMovementScript& player);
};

}  // namespace ob::game
