// PlayerMovementScript: the action button at purchase points and the menu buttons.
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/scenes/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {
// Price of one roulette spin, in gold.
constexpr int kRouletteSpinPrice = 980;
}  // namespace

void PlayerMovementScript::EnableActionButton(GameObject* point, const std::string& text) {
    // A toggle, not a show: the purchase point's enter call shows, its exit call hides.
    if (ActionButton) ActionButton->setActive(!ActionButton->activeSelf());
    if (actiontxtobj) actiontxtobj->setActive(!actiontxtobj->activeSelf());
    CurActionGameobj = point;
    if (actiontxt) actiontxt->text = text;
}

void PlayerMovementScript::Action() {
    GameObject* point = CurActionGameobj.get();
    if (!point) return;
    // The first kind found wins, in this order.
    if (auto* obstacle = point->getComponent<ObstaclePurchase>())
        buyObstacle(*obstacle);
    else if (auto* drink = point->getComponent<DrinkPurchase>())
        buyDrink(*drink);
    else if (auto* roulette = point->getComponent<GunRoulettePurchase>())
        useRoulette(*roulette);
}

void PlayerMovementScript::buyObstacle(ObstaclePurchase& point) {
    int price = point.goldNeeded();
    if (hudGold() < price) return noCoin();
    point.startClearing();
    takeHudGold(price);
    hideActionPrompt();
}

void PlayerMovementScript::buyDrink(DrinkPurchase& point) {
    int price = point.goldNeeded();
    if (hudGold() < price) return noCoin();
    point.Purchase();
    takeHudGold(price);
    hideActionPrompt();
}

void PlayerMovementScript::useRoulette(GunRoulettePurchase& point) {
    // The button stays up in every roulette case: the machine offers again.
    if (point.canRetry()) {
        if (hudGold() < kRouletteSpinPrice) return noCoin();
        point.spin();
        takeHudGold(kRouletteSpinPrice);
        return;
    }
    if (!point.offersGun()) return;
    point.ChangedGun();
    PlayerWeapons* w = weapons();
    if (!w) {
        log::warning("PlayerMovementScript", "Missing weapon inventory.");
        return;
    }
    w->gunChange(point.offeredGun());
    w->refillCurrentGun();
}

void PlayerMovementScript::hideActionPrompt() {
    if (ActionButton) ActionButton->setActive(false);
    if (actiontxtobj) actiontxtobj->setActive(false);
}

int PlayerMovementScript::hudGold() const {
    // Without a HUD there is no gold to spend.
    return hudDamageManager ? hudDamageManager->gold : 0;
}

void PlayerMovementScript::takeHudGold(int amount) {
    if (hudDamageManager) hudDamageManager->decGold(amount);
}

void PlayerMovementScript::noCoin() {
    if (_freakingZombiesSound && nocoin) _freakingZombiesSound->playOneShot(nocoin);
}

PlayerWeapons* PlayerMovementScript::weapons() const {
    return gameObject().getComponent<PlayerWeapons>();
}

void PlayerMovementScript::refillammo() {
    if (PlayerWeapons* w = weapons())
        w->refillammo();
    else
        log::warning("PlayerMovementScript", "Missing weapon inventory.");
}

void PlayerMovementScript::menu() {
    engine().loadScene(kBootScene);
}

void PlayerMovementScript::restart() {
    engine().loadScene(engine().activeSceneIndex());
}

}  // namespace ob::game
