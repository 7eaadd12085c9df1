/*
 * Fills in the steps that the shared settings page leaves to its subclasses: the difficulty
 * chooser, the player updates and the banner. The banner is created hidden or shown according to
 * whether the screen is open when it loads, and later calls go through bannerUsable(). The `ads`
 * key is read afresh each time, so a change to it takes effect at once.
 */
#include "game/stage/settingMenu.h"

#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/Ads.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

void settingMenu::fillDifficulty() {
    if (difficulty)
        difficulty->setValueWithoutNotify(
            static_cast<int>(save::store().load<Difficulty>(keys::difficulty)));
}

void settingMenu::saveDifficulty() {
    if (!difficulty) return;
    switch (difficulty->value()) {
        case 2:
            save::store().save(keys::difficulty, Difficulty::hard);
            break;
        case 1:
            save::store().save(keys::difficulty, Difficulty::med);
            break;
        case 0:
            save::store().save(keys::difficulty, Difficulty::easy);
            break;
        default:
            // An index outside 0 to 2 leaves the saved difficulty as it was.
            break;
    }
}

void settingMenu::findPlayer(GameObject& playerObject) {
    player = playerObject.getComponent<PlayerMovementScript>();
}

void settingMenu::updatePlayer() {
    // Null when no player was found or its object lacks the movement script.
    if (!player) return;
    player->checkVib();
    player->usingdynamic = control.dynamicjstick;
    if (auto* weapons = player->gameObject().getComponent<PlayerWeapons>()) weapons->changedy();
}

void settingMenu::createBanner() {
    if (!save::store().load<bool>(keys::ads)) return;
    ads::Ads& network = ads::Ads::of(engine());
    banner = network.unit().createBanner(network.settings().bannerUnitId, ads::AdSize::banner(),
                                         ads::AdPosition::bottomRight);
    // Loaded banners appear at once: keep it down until the screen is open.
    banner->onAdLoaded.add([self = Ref<settingMenu>(this)] {
        // Loading finishes later, when the screen or its banner may be gone; the Ref lets the
        // callback notice.
        if (!self || !self->banner) return;
        self->bannerloaded = true;
        if (!self->gameObject().activeInHierarchy()) self->banner->hide();
    });
    banner->load(ads::AdRequest{});
}

bool settingMenu::bannerUsable() const {
    return ingame && banner && bannerloaded && save::store().load<bool>(keys::ads);
}

void settingMenu::showBanner(bool shown) {
    if (!bannerUsable()) return;
    if (shown)
        banner->show();
    else
        banner->hide();
}

void settingMenu::destad() {
    // A banner still loading goes too, or it would appear over the next scene.
    if (!banner) return;
    // Only the hiding depends on a loaded banner; the destruction below happens either way, and
    // the reset makes a second call do nothing.
    if (bannerUsable()) banner->hide();
    banner->destroy();
    banner.reset();
    bannerloaded = false;
}

}  // namespace ob::game
