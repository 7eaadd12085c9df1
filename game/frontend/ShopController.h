#pragma once
// The weapon shop's controller: the pages and their tabs, the guns on the weapons
// page with their attachment slots, price tags, highlights and stat bars, buying,
// fitting and removing attachments, the diamonds-to-gold conversion, diamonds for
// a watched rewarded advertisement and the real-money packs.
//
// Ownership and fitting live in the saved "gundata", edited here in place and
// saved whole after each change; the currencies are loaded and saved at every
// check and change, never cached.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/records/Gundata.h"
#include "game/weapons/GunArsenal.h"
#include "platform/ads/PlacementAds.h"
#include "platform/ads/UnitAds.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/purchases/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ob::game {

class FixedTouchField;

// The attachment objects on one gun's showroom model; null where it cannot take one.
struct attachments {
    Ref<GameObject> holo, lazer, silencer, x4, fgrip, x6;
    Ref<GameObject> ironSight;  // shown while no optic is on
    Ref<GameObject> model;      // the whole gun, shown while it is the current gun

    GameObject* slot(int attachment) const;  // attachment order; null out of range
};

// Prices in attachment order; 0 to 3 in gold, 4 and 5 in diamonds.
inline constexpr std::array<int, kAttachmentCount> kAttachmentPrices{500, 800, 2000, 4000, 100, 50};
// The names on the slots (and the slots' object names), in attachment order.
inline constexpr std::array<const char*, kAttachmentCount> kAttachmentNames{
    "Holo Sight", "Laser", "Silencer", "4x Scope", "Foregrip", "6x Scope"};
inline constexpr int kFirstDiamondAttachment = 4;  // the foregrip and the 6x cost diamonds
inline constexpr int kConversionGold = 5000;
inline constexpr int kConversionDiamonds = 100;
inline constexpr int kRewardedDiamonds = 20;
inline constexpr int kNoGun = 50;  // attachmentsgun(50 or more): no gun shown
inline constexpr int kWeaponsPage = 2;
inline constexpr int kFirstWeaponDisplay = 6;  // display objects from here are the weapons page's
inline constexpr int kFreeDiamondsItem = 3;
inline constexpr int kConversionItem = 0;

class ShopController : public Component, public ads::PlacementListener {
  public:
    // ---- scene references ----
    std::vector<gunstats> Gunsstats;       // per gun, shop order
    std::vector<attachments> Attachments;  // per gun, shop order
    Ref<ui::Slider> dmg, frate, acc, recoil;
    Ref<ui::Slider> dmgpos, fratepos, accpos, recoilpos;  // gain previews
    Ref<ui::Slider> dmgneg, frateneg, accneg, recoilneg;  // loss previews, at the bar's end
    std::vector<Ref<GameObject>> shadows, menus;          // per page
    std::vector<Ref<GameObject>> attachmentsbox;          // the six slots
    std::vector<Ref<GameObject>> attachmentsold;          // the six price tags
    std::vector<Ref<ui::Image>> attachmentimages;         // the six highlights
    std::vector<Ref<GameObject>> objs3d;                  // display objects by item
    Ref<GameObject> popup;                                // the confirmation box
    Ref<ui::Text> popupText;                              // its question
    Ref<Animator> popupanm;                               // state "popupclose"
    Ref<GameObject> sucesspopup, failedpopup;
    Ref<ui::Text> failpouptext;
    Ref<GameObject> purbtn;
    Ref<ui::Text> purText;
    Ref<GameObject> purbtng10, purbtng40, purbtnd50, purbtnd100, purbtnad1, purbtnad2;
    AudioClipPtr soldsound;
    Ref<ui::Text> gold, diamonds, weaponname;
    Ref<GameObject> weaponholder;  // carries the gun models; turns slowly
    Ref<Animator> anm;             // the screen fade, state "fadeout"
    // A loss bar sits at x = -((10 - v) * barStep + lossBarMargin) canvas units from
    // its stat bar's end, v the stat's value: the steps of a 140-unit bar by default.
    float barStep = 14;
    float lossBarMargin = 10;
    std::vector<int> pageItems;             // per page, the item it opens on (selectobj)
    Ref<GameObject> pickHint;               // shown on the weapons page while no gun is
    std::vector<Ref<ui::Text>> priceTexts;  // the six price tags' amounts, red when unaffordable

    // ---- state ----
    int curgun = 0;
    int curatt = 0;
    GundataList gd;
    std::vector<int> coinreq;
    std::shared_ptr<ads::RewardedAd> ad;
    Ref<FixedTouchField> touchField;
    Ref<AudioSource> audioSource;

    // ---- buttons ----
    void openmenu(int indx);
    void attachmentsgun(int gunindex);
    void selectAttachment(int index);
    void purchaseBtn();
    void purchase();
    void cancelpur();
    void selectobj(int i);
    void closesucess();
    void closefail();
    void loadscene(int no);

    // ---- the services ----
    void purchasesuccess(int type);
    void OnPurchaseFailed(const purchases::Product& product, purchases::FailureReason reason);
    void Ad_OnUserEarnedReward();
    void onFinish(const std::string& placement, ads::ShowResult result) override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The first active display object's index, or -1 when none is.
    int firstActiveDisplay() const;

  private:
    Gundata* currentRecord();
    gunstats baseStats() const;
    void refreshCurrencies();
    void refreshPriceTags();
    void showFittedAttachments();
    void showOnly(int attachment);
    void clearHighlights();
    void resetPreview();
    void computeStats();
    void gain(ui::Slider* bar, int value);
    void loss(ui::Slider* lossBar, int amount, float of);
    void previewOwned(int index, const Gundata& g);
    void previewUnowned(int index);
    void fit(Gundata& g, int attachment);
    void saveRecords();
    void playSold();
    void showFailure(std::string text);
    void hidePurchaseServiceButtons();
    void loadRewardedAd();
    void leaveServices();
    Sequence closePopup();
    Sequence reloadAdNextFrame();
    Sequence leave(int no);

    bool opened_ = false;
};

}  // namespace ob::game
