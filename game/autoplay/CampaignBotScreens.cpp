// The campaign's hand on the front end: the main menu with its difficulty
// chooser, settings and mission select, the loading screen and the shop.
#include <algorithm>
#include <array>
#include <string>

#include "game/autoplay/CampaignBot.h"
#include "game/frontend/ShopController.h"
#include "game/frontend/loadingsvene.h"
#include "game/records/Defaults.h"
#include "game/records/SaveKeys.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/SceneSwitch.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

constexpr std::array<const char*, 3> kDifficultyButtons{"Easy", "Medium", "Hard"};
constexpr const char* kSettingsPage = "SettingsPanel/Settings Page/";
constexpr const char* kSelectPanel = "MissionSelect/Panel/";
constexpr const char* kShopWeaponsPage = "ShopCanvas/PageWeapons/";
// The attachments the bot would rather fit: those that leave the gun's sight
// picture alone come first.
constexpr std::array<int, kAttachmentCount> kAttachmentPreference{1, 2, 4, 0, 3, 5};
// Entries count from zero at the first mission's scene, so this is the highest entry index, not
// the number of missions.
constexpr int kLastStoryEntry = kLastMissionScene - kFirstMissionScene;

}  // namespace

// A difficulty given in the settings wins over the saved one, which is read from the store afresh
// at each call.
Difficulty CampaignBot::wantedDifficulty() const {
    if (settings_.difficulty) return *settings_.difficulty;
    return save::store().load<Difficulty>(keys::difficulty);
}

bool CampaignBot::settingsDue() const {
    if (settingsVisited_) return false;
    // Between missions; before the first one only to set a difficulty asked for
    // that the first-run chooser did not offer.
    return missionsWon_ >= 1 || (settings_.difficulty && !difficultyChosen_);
}

// One visit a run, and only after a win. The price table holds gold prices up to
// kFirstDiamondAttachment and diamond prices from there on, so each part has its own minimum;
// reaching either one is enough.
bool CampaignBot::shopDue() const {
    if (shopVisited_ || missionsWon_ < 1) return false;
    int cheapestGold = *std::min_element(kAttachmentPrices.begin(),
                                         kAttachmentPrices.begin() + kFirstDiamondAttachment);
    int cheapestDiamonds = *std::min_element(kAttachmentPrices.begin() + kFirstDiamondAttachment,
                                             kAttachmentPrices.end());
    return knownGold_ >= cheapestGold || knownDiamonds_ >= cheapestDiamonds;
}

// ---- the main menu ----

void CampaignBot::playMenu() {
    if (!settled()) return;
    // What lies on top is dealt with first: the chooser, then an open panel, and only then the
    // menu's own buttons.
    if (shown("DifficultyChooser")) {
        chooseDifficulty();
        return;
    }
    // The counters show the saved wallet.
    knownGold_ = std::max(0, numberOf("MenuCanvas/GoldCounter/Gold"));
    // numberOf gives -1 for a hidden counter, which the clamp turns into an empty wallet.
    knownDiamonds_ = std::max(0, numberOf("MenuCanvas/DiamondsCounter/Diamonds"));
    if (shown("SettingsPanel")) {
        adjustSettings();
        return;
    }
    if (shown("MissionSelect")) {
        pickMission();
        return;
    }
    // Settings come first, then the shop, then the missions; a finished visit sets its flag, so a
    // later call falls through to the next. Settings and mission select open within this scene and
    // take a plain tap, while the shop is a scene change and needs leave.
    if (settingsDue()) {
        settingsStep_ = 0;
        tap("MenuCanvas/Settings");
    } else if (shopDue()) {
        leave("MenuCanvas/Shop");
    } else {
        tap("MenuCanvas/Missions");
    }
}

// The clamp keeps the index inside the three buttons. The flag is set only when the tap lands, so
// a refused tap is tried again.
void CampaignBot::chooseDifficulty() {
    int d = std::clamp(static_cast<int>(wantedDifficulty()), 0, 2);
    if (tap(std::string("DifficultyChooser/Panel/") + kDifficultyButtons[d]))
        difficultyChosen_ = true;
}

// A step moves on only when its tap lands, so a refused tap is repeated on the next call. With no
// difficulty asked for, the steps run 0, 2, 3, 4; when the one asked for differs from the
// dropdown, step 0 opens the list and step 1 picks from it.
void CampaignBot::adjustSettings() {
    std::string page = kSettingsPage;
    GameObject* chooser = shown(page + "Difficulty");
    auto* dropdown = chooser ? chooser->getComponent<ui::Dropdown>() : nullptr;
    int wanted = static_cast<int>(wantedDifficulty());
    switch (settingsStep_) {
        case 0:  // the difficulty, when it is not the one to play
            if (dropdown && settings_.difficulty && dropdown->value() != wanted) {
                if (tap(chooser)) settingsStep_ = 1;
            } else {
                settingsStep_ = 2;
            }
            break;
        case 1: {
            auto options = dropdown ? dropdown->optionButtons() : std::vector<ui::Button*>{};
            // A wanted value of 2 waits here until the list has at least three buttons, which also
            // keeps the index in range.
            if (wanted < static_cast<int>(options.size()) && tap(&options[wanted]->gameObject()))
                settingsStep_ = 2;
            break;
        }
        case 2:  // one setting changed: vibration
            if (tap(page + "Vibration")) settingsStep_ = 3;
            break;
        case 3:
            if (tap(page + "Save")) settingsStep_ = 4;
            break;
        default:
            if (tap(page + "Close")) {
                settingsVisited_ = true;
                difficultyChosen_ = true;
                log::info("Campaign", "settings changed and saved");
            }
            break;
    }
}

void CampaignBot::pickMission() {
    // The story in order: the next entry is the one after the missions won.
    int entry = missionsWon_;
    if (entry > kLastStoryEntry) {
        finish(Result::complete, "every mission is won");
        return;
    }
    std::string panel = kSelectPanel;
    std::string index = std::to_string(entry);
    // Selecting and starting take separate calls: the briefing and Continue are read only once the
    // marker stands on this entry.
    if (!shown(panel + "EntryMarker" + index)) {
        tap(panel + "Entry" + index);
        return;
    }
    if (textOf(panel + "Briefing") == kMissionNotAvailable) {
        storyEndsAt(kFirstMissionScene + entry);
        return;
    }
    if (!shown(panel + "Continue")) {
        finish(Result::stuck, "mission entry " + index + " is still locked");
        return;
    }
    // A plain tap, because no scene will load and leave would have the bot waiting for one.
    if (!engine_.hasScene(kFirstMissionScene + entry)) {
        tap(panel + "Continue");  // the panel answers with the mission's absence
        return;
    }
    leave(panel + "Continue");
}

void CampaignBot::waitForLoading() {
    auto* loading = engine_.findObjectOfType<loadingsvene>();
    if (loading && loading->hinttext && loading->hinttext->text == kMissionNotAvailable)
        storyEndsAt(engine_.prefs().getInt(keys::curlvl));
}

// ---- the shop ----

void CampaignBot::playShop() {
    if (!settled()) return;
    std::string purchase = "ShopCanvas/Purchase";
    // Dialogs are answered before the page behind them, the confirmation first.
    if (tap("ShopCanvas/Confirm/Panel/Yes")) return;
    if (shown("ShopCanvas/Success")) {
        if (tap("ShopCanvas/Success/Panel/Ok")) {
            bought_ = true;
            int price = kAttachmentPrices[shopAttachment_];
            bool inGold = shopAttachment_ < kFirstDiamondAttachment;
            if (settings_.announce)
                settings_.announce(std::string("shop: bought ") +
                                   kAttachmentNames[shopAttachment_] + " for " +
                                   std::string(shopGunNames[shopGun_]) + " " +
                                   std::to_string(price) + (inGold ? " gold" : " diamonds"));
        }
        return;
    }
    if (shown("ShopCanvas/Failed")) {
        if (tap("ShopCanvas/Failed/Panel/Ok")) {
            // A refusal ends the purchase too, so the bot goes on to leave instead of buying
            // again.
            bought_ = true;
            log::warning("Campaign", "the shop refused the purchase");
        }
        return;
    }
    if (bought_) {
        // The bought attachment is fitted with the same button, now "Equip".
        if (textOf(purchase + "/Text") == "Equip") {
            tap(purchase);
            return;
        }
        if (leave("ShopCanvas/Back")) shopVisited_ = true;
        return;
    }
    // With a slot chosen, the bot waits until the button reads "Purchase"; the dialogs handled
    // above then carry the purchase on.
    if (shopAttachment_ >= 0) {
        if (textOf(purchase + "/Text") == "Purchase") tap(purchase);
        return;
    }
    chooseAttachment();
}

// Gold or diamonds, by the attachment's place in the price table. A hidden counter gives -1, which
// is below any shown price, so nothing counts as affordable.
int CampaignBot::wallet(int attachment, std::string_view canvas) const {
    std::string counter =
        attachment < kFirstDiamondAttachment ? "/GoldCounter/Gold" : "/DiamondsCounter/Diamonds";
    return numberOf(std::string(canvas) + counter);
}

// Looks at one gun at a time over several calls: one call taps a gun, the next reads its slots in
// order of preference and taps the first the wallet covers. If none will do, that same call moves
// on to the next gun.
void CampaignBot::chooseAttachment() {
    std::string page = kShopWeaponsPage;
    if (shopGun_ >= 0) {
        // The gun tapped last is on show: its slots say what it takes and costs.
        for (int a : kAttachmentPreference) {
            std::string slot = page + kAttachmentNames[a];
            int price = numberOf(slot + "/Price/Amount");
            // A price of -1 means the slot shows no number. With 300 in the wallet, a price of 500
            // is passed over and one of 300 is taken.
            if (price < 0 || price > wallet(a, "ShopCanvas")) continue;
            if (tap(slot)) shopAttachment_ = a;
            return;
        }
    }
    if (++shopGun_ >= static_cast<int>(shopGunNames.size())) {
        log::info("Campaign", "the shop has nothing the wallet can pay for");
        if (leave("ShopCanvas/Back")) shopVisited_ = true;
        return;
    }
    // A refused tap takes the step back, so the same gun is tried again: from 0 the index goes to
    // 1 and returns to 0.
    if (!tap(page + "Gun" + std::to_string(shopGun_))) --shopGun_;
}

}  // namespace ob::game
