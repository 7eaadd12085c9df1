/*
 * Offers a drink while the player stands in the trigger and applies its effect in Purchase(). Two
 * flags steer the prompt: purchased ends the offers for good, while justdrank covers only the
 * current visit. Purchase() takes no gold itself; goldNeeded() reports the price.
 */
#include "game/missions/interactables/DrinkMachine.h"

#include "game/missions/interactables/PlayerContact.h"
#include "game/player/PlayerMovementScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob::game {

std::string DrinkMachine::nameOf(drinkType drink) {
    switch (drink) {
        case drinkType::speedup:
            return "Speed Up Juice";
        case drinkType::healthup:
            return "Health Up Juice";
        case drinkType::ammorefill:
            return "Ammo Refill";
    }
    return "Ammo Refill";
}

std::string DrinkMachine::promptText() const {
    return "to purchase '" + type + "' [coin " + std::to_string(goldneed) + "]";
}

void DrinkMachine::awake() {
    type = nameOf(Drink);
    if (!ads) ads = gameObject().getComponent<AudioSource>();
}

void DrinkMachine::onTriggerEnter(Collider& other) {
    PlayerMovementScript* player = playerTouching(other);
    if (!player || purchased) return;
    script = player;
    player->EnableActionButton(&gameObject(), promptText());
    // A fresh visit clears the mark, so leaving without buying hides the prompt again.
    justdrank = false;
}

void DrinkMachine::onTriggerExit(Collider& other) {
    PlayerMovementScript* player = playerTouching(other);
    // A purchase already hid the prompt; toggling again would show it.
    if (!player || purchased || justdrank) return;
    player->EnableActionButton(&gameObject(), "");
}

// Falls back to the tagged player when no trigger entry has set script yet, and keeps what it
// finds for the next call.
PlayerMovementScript* DrinkMachine::drinker() {
    if (!script) {
        if (GameObject* p = engine().findWithTag("Player"))
            script = p->getComponent<PlayerMovementScript>();
        if (!script) log::warning("DrinkMachine", "Missing player.");
    }
    return script.get();
}

void DrinkMachine::Purchase() {
    if (ads) ads->play();
    PlayerMovementScript* player = drinker();
    if (!player) return;
    switch (Drink) {
        case drinkType::speedup:
            // The multiplier is assigned, so it does not compound across machines, whereas the two
            // footstep intervals shrink by 0.02 s with each speed machine bought.
            player->speedmultiplier = kSpeedMultiplier;
            player->RunningSpeed -= kFootstepQuickening;
            player->WalkingSpeed -= kFootstepQuickening;
            purchased = true;
            break;
        case drinkType::healthup:
            drinkHealth(*player);
            break;
        case drinkType::ammorefill:
            player->refillammo();
            justdrank = true;
            break;
    }
}

void DrinkMachine::drinkHealth(PlayerMovementScript& player) {
    player.increase_health(kHealthGain);
    // From 3 the count goes 2, 1, 0: the first two drinks mark only the visit, the third sells the
    // machine out.
    --twice;
    if (twice <= 0)
        purchased = true;
    else
        justdrank = true;
}

}  // namespace ob::game
