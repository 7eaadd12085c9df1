#pragma once
// The training yard's purchase point: a supply stand that sells an ammunition
// refill for gold through the player's action button, so a new player learns to
// spend gold before the missions' drink machines and weapon roulette.
//
// It follows the drink machines' visit rules: the prompt shows when the player
// walks into its trigger and hides when they leave, and a purchase hides it at
// once, so leaving after buying must not toggle it back on.
#include <string>

#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

class PlayerMovementScript;

class TrainingSupplyStand : public Component, public DrinkPurchase {
  public:
    int goldneed = 1000;
    std::string type = "Ammo Refill";  // the goods' display name
    Ref<AudioSource> ads;              // the stand's till sound
    bool justbought = false;           // bought during the current visit

    std::string prompt() const;

    int goldNeeded() const override { return goldneed; }
    void Purchase() override;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    static PlayerMovementScript* visitor(Collider& other);
    Ref<PlayerMovementScript> script_;
};

}  // namespace ob::game
