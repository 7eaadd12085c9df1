/*
 * Runs the shop screen from what is on show: the active object in objs3d tells which item is
 * chosen, curgun and curatt which gun and attachment. awake readies the advertisement and purchase
 * services, then start loads the gun records and opens a page. purchaseBtn acts on its own label,
 * either fitting a part at once or opening the confirmation, and purchase then checks the balance
 * and takes the price. The stat bars hold the fitted values that the previews of owned parts are
 * measured from, so they are recomputed after each change.
 */
#include "game/frontend/ShopController.h"

#include <algorithm>

#include "game/frontend/ProductCatalog.h"
#include "game/player/FixedTouchField.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/stage/SceneSwitch.h"
#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace ob::game {
namespace {

constexpr int kShopQualityLevel = 4;
constexpr float kIdleTurnDegrees = 0.2f;  // per frame while nobody drags the guns
constexpr float kPopupCloseSeconds = 0.8f;
constexpr float kBarFull = 10;
constexpr Vec4 kAffordable{1, 1, 1, 1};
constexpr Vec4 kUnaffordable{1, 0.25f, 0.2f, 1};

constexpr const char* kConfirmLines[kAttachmentCount] = {
    "Are You Sure You Want To Purchase Holo Sight For ",
    "Are You Sure You Want To Purchase Lazer For ",
    "Are You Sure You Want To Purchase Silencer For ",
    "Are You Sure You Want To Purchase 4x Scope For ",
    "Are You Sure You Want To Purchase Foregrip For ",
    "Are You Sure You Want To Purchase 6x Scope For ",
};
constexpr const char* kConversionLine =
    "Are You Sure You Want To Purchase 5000 Gold Coins For 100 Diamonds ?";
constexpr const char* kShortfall = "You Don't Have Enough Coins, You Need ";

// Attachment order: these values index the confirmation lines, the prices, the tags and the
// highlights. Gold prices come before kFgrip and diamond prices from it on, which the currency
// tests below depend on.
enum : int { kHolo, kLazer, kSilencer, kX4, kFgrip, kX6 };

// Returns a reference into the record, so assigning to it edits gd in place. Any index without a
// case of its own lands on the 6x flag, so an index from outside must pass validAttachment first.
bool& owned(Gundata& g, int a) {
    switch (a) {
        case kHolo:
            return g.isholo;
        case kLazer:
            return g.islazer;
        case kSilencer:
            return g.issilencer;
        case kX4:
            return g.isx4;
        case kFgrip:
            return g.isfgrip;
        default:
            return g.isx6;
    }
}

bool& fitted(Gundata& g, int a) {
    switch (a) {
        case kHolo:
            return g.isequppedholo;
        case kLazer:
            return g.isequppedlazer;
        case kSilencer:
            return g.isequppedsilencer;
        case kX4:
            return g.isequppedx4;
        case kFgrip:
            return g.isequppedfgrip;
        default:
            return g.isequppedx6;
    }
}

bool validAttachment(int a) {
    return a >= 0 && a < static_cast<int>(kAttachmentCount);
}

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void show(const Ref<GameObject>& o, bool on) {
    show(o.get(), on);
}

// Sets the value without notifying, so that filling a bar from code does not run its change
// handlers.
void setBar(const Ref<ui::Slider>& bar, float value) {
    if (bar) bar->setValueWithoutNotify(value);
}

float barValue(const Ref<ui::Slider>& bar) {
    return bar ? bar->value() : 0;
}

const save::SaveStore& store() {
    return save::store();
}

}  // namespace

GameObject* attachments::slot(int attachment) const {
    switch (attachment) {
        case kHolo:
            return holo.get();
        case kLazer:
            return lazer.get();
        case kSilencer:
            return silencer.get();
        case kX4:
            return x4.get();
        case kFgrip:
            return fgrip.get();
        case kX6:
            return x6.get();
        default:
            return nullptr;
    }
}

// ---- opening ----

void ShopController::awake() {
    Time::setTimeScale(1);
    ads::Ads& network = ads::Ads::of(engine());
    const ads::Settings& s = network.settings();
    // A shop opened straight from the command line has not passed the boot scene.
    if (!network.placement().initialized()) network.placement().initialize(s.gameId, false);
    // The shop uses two kinds of rewarded advertisement, by placement and by unit. Both are made
    // ready here, and purchaseBtn shows whichever one is loaded, trying the unit first.
    if (!network.unit().initialized()) network.unit().initialize();
    network.placement().load(s.rewardedPlacement);
    network.placement().addListener(*this, token());
    loadRewardedAd();
    purchases::Store& shop = purchases::Store::of(engine());
    if (!shop.initialized()) shop.initialize(productCatalog());
}

void ShopController::start() {
    RenderSettings::of(engine()).setQualityLevel(kShopQualityLevel);
    hidePurchaseServiceButtons();
    show(purbtnad2, false);
    coinreq.assign(kAttachmentPrices.begin(), kAttachmentPrices.end());
    // With no saved records the list is empty, so every gun index is unknown: attachmentsgun then
    // shows no gun and currentRecord returns null.
    gd = loadGundata(store()).value_or(GundataList{});
    touchField = gameObject().getComponentInChildren<FixedTouchField>(true);
    audioSource = gameObject().getComponent<AudioSource>();
    if (!audioSource) log::warning("ShopController", "Missing shop audio source.");
    refreshCurrencies();
    // Needed here because refreshCurrencies leaves the tags alone until opened_ is set at the end
    // of start.
    refreshPriceTags();

    const int page = store().load<int>(keys::damn);
    // Pages 0 and 1 open as saved; any other saved value opens the weapons page.
    const int opening = page == 0 ? 0 : page == 1 ? 1 : kWeaponsPage;
    openmenu(opening);
    if (opening < static_cast<int>(pageItems.size())) selectobj(pageItems[opening]);
    // Passing kNoGun clears the weapons page without the warning that an unknown index below it
    // would log. curgun keeps its value.
    if (opening == kWeaponsPage) attachmentsgun(kNoGun);
    auto* ui = engine().system<ui::UiSystem>();
    if (ui && opening < static_cast<int>(shadows.size()) && shadows[opening]) {
        // The tab itself is the parent of its shadow, so the selection goes to the parent's
        // Selectable, or to nothing when there is none.
        GameObject* tab = shadows[opening]->parent();
        ui->setSelected(tab ? tab->getComponent<ui::Selectable>() : nullptr);
    }
    opened_ = true;
}

void ShopController::update() {
    if (!weaponholder) return;
    Transform& t = weaponholder->transform();
    const bool dragging = touchField && touchField->Pressed;
    // The idle turn stops while the field is pressed, but the drag below is applied in every
    // frame. Both are amounts per frame, not scaled by the frame time.
    if (!dragging) t.rotate({0, kIdleTurnDegrees, 0});
    if (touchField) t.rotate({0, -touchField->TouchDist.x, 0});
}

void ShopController::onDestroy() {
    leaveServices();
}

// ---- pages and items ----

void ShopController::openmenu(int indx) {
    // Runs to the end of the longer list, so pages and shadows may differ in number. A shadow
    // covers each tab that is not selected, and an index outside both lists closes every page.
    for (std::size_t i = 0; i < menus.size() || i < shadows.size(); ++i) {
        const bool selected = static_cast<int>(i) == indx;
        if (i < menus.size()) show(menus[i], selected);
        if (i < shadows.size()) show(shadows[i], !selected);
    }
    // The weapons page is left out because its purchase button depends on the chosen attachment,
    // which attachmentsgun and selectAttachment take care of.
    if (indx != kWeaponsPage) show(purbtn, false);
    if (indx == 3) curgun = 7;
}

void ShopController::selectobj(int i) {
    // All the service buttons go first, so that at most the one belonging to this item comes back
    // in the switch.
    hidePurchaseServiceButtons();
    // An item the purchase service sells has its own button: the shop's own would
    // stand beside it doing nothing.
    if (i == 1 || i == 2 || i == 4 || i == 5 || i == 15) show(purbtn, false);
    // Leaves at most one display object active. This is how the choice is remembered:
    // firstActiveDisplay reads it back when the player presses purchase and again when he
    // confirms.
    for (int k = 0; k < static_cast<int>(objs3d.size()); ++k) show(objs3d[k], k == i);
    switch (i) {
        case 1:
            show(purbtng10, true);
            break;
        case 2:
            show(purbtng40, true);
            break;
        case 4:
            show(purbtnd50, true);
            break;
        case 5:
            show(purbtnd100, true);
            break;
        case 15:
            show(purbtnad1, true);
            break;
        default:
            // Of the items 0 to 5 only 0 and 3, the conversion and the free diamonds, get this
            // far. Items from 6 on belong to the weapons page and leave the shop's button as it
            // was.
            if (i >= 0 && i <= 5) {
                show(purbtn, true);
                if (purText) purText->text = "Purchase";
            }
            break;
    }
}

int ShopController::firstActiveDisplay() const {
    for (int k = 0; k < static_cast<int>(objs3d.size()); ++k)
        if (objs3d[k] && objs3d[k]->activeSelf()) return k;
    return -1;
}

// ---- the weapons page ----

Gundata* ShopController::currentRecord() {
    // The pointer leads into gd, so it must not be kept across anything that replaces or resizes
    // the list.
    return curgun >= 0 && curgun < static_cast<int>(gd.size()) ? &gd[curgun] : nullptr;
}

gunstats ShopController::baseStats() const {
    return curgun >= 0 && curgun < static_cast<int>(Gunsstats.size()) ? Gunsstats[curgun]
                                                                      : gunstats{};
}

// Shows one gun with its slots, tags and stats, or an empty page when the index is 50 or more,
// negative or past the records. Either way the purchase button is hidden until an attachment is
// selected.
void ShopController::attachmentsgun(int gunindex) {
    show(purbtn, false);
    const bool known = gunindex >= 0 && gunindex < static_cast<int>(gd.size());
    show(pickHint, !(gunindex < kNoGun && known));
    if (gunindex < kNoGun && known) {
        // The slots of the gun shown until now are switched off while curgun still points to it;
        // after the assignment below they could no longer be found through it.
        if (curgun >= 0 && curgun < static_cast<int>(Attachments.size()))
            for (int a = 0; a < static_cast<int>(kAttachmentCount); ++a)
                show(Attachments[curgun].slot(a), false);
        if (weaponname) weaponname->text = gd[gunindex].gunname + " Attachments";
        curgun = gunindex;
        for (int k = 0; k < static_cast<int>(Attachments.size()); ++k)
            show(Attachments[k].model, k == curgun);
        for (int a = 0; a < static_cast<int>(attachmentsbox.size()); ++a) {
            const bool takes =
                curgun < static_cast<int>(Attachments.size()) && Attachments[curgun].slot(a);
            show(attachmentsbox[a], takes);
        }
        const gunstats base = baseStats();
        setBar(dmg, base.Damage);
        setBar(recoil, base.recoil);
        setBar(frate, base.firerate);
        setBar(acc, base.accuracy);
        // Must follow the change of curgun, since ownership is read from the current gun's record.
        refreshPriceTags();
        showFittedAttachments();
        resetPreview();
        computeStats();
    } else {
        if (gunindex < kNoGun)
            log::warning("ShopController", "No gun " + std::to_string(gunindex) + ".");
        for (const Ref<GameObject>& box : attachmentsbox) show(box, false);
        for (attachments& a : Attachments) show(a.model, false);
        if (weaponname) weaponname->text.clear();
        for (const Ref<ui::Slider>* bar : {&dmg, &frate, &acc, &recoil}) setBar(*bar, 0);
        resetPreview();
    }
    clearHighlights();
}

// Fills the stat bars from the base stats plus what is fitted. A gun with base accuracy 5, the
// lazer and the 4x shows 5 + 1 + 2 = 8. Only one sight counts, and no attachment changes the fire
// rate.
void ShopController::computeStats() {
    const Gundata* g = currentRecord();
    if (!g) return;
    const gunstats base = baseStats();
    setBar(dmg, base.Damage + (g->isequppedsilencer ? 1 : 0));
    setBar(recoil, base.recoil - (g->isequppedfgrip ? 2 : 0));
    const int sight = g->isequppedholo ? 1 : g->isequppedx4 ? 2 : g->isequppedx6 ? 3 : 0;
    setBar(acc, base.accuracy + (g->isequppedlazer ? 1 : 0) + sight);
    setBar(frate, base.firerate);
}

void ShopController::resetPreview() {
    for (const Ref<ui::Slider>* bar :
         {&dmgpos, &fratepos, &accpos, &recoilpos, &dmgneg, &frateneg, &accneg, &recoilneg})
        setBar(*bar, 0);
    // loss() switches these bars on, so clearing their value is not enough: they are hidden again
    // here.
    for (const Ref<ui::Slider>* bar : {&dmgneg, &accneg, &recoilneg})
        if (*bar) (*bar)->gameObject().setActive(false);
}

// Takes the new total of the stat, not the increase: accuracy 6 with one step gained is passed as
// 7. loss() takes the difference instead.
void ShopController::gain(ui::Slider* bar, int value) {
    if (bar) bar->setValueWithoutNotify(static_cast<float>(value));
}

// The loss bar shows the amount lost at the end of the stat bar: moved left from
// a full bar's end by the steps the stat lacks, so it ends where the stat ends.
void ShopController::loss(ui::Slider* lossBar, int amount, float of) {
    if (!lossBar) return;
    lossBar->gameObject().setActive(true);
    lossBar->setValueWithoutNotify(static_cast<float>(amount));
    // With the default spacing and a stat of 7 the bar lies at -((10 - 7) * 14 + 10) = -52 units.
    if (auto* rect = lossBar->gameObject().getComponent<ui::RectTransform>())
        rect->anchoredPosition = {-((kBarFull - of) * barStep + lossBarMargin), 0};
}

// Makes the attachment the one that purchaseBtn and purchase will act on, and previews what the
// next press would change. An invalid index only clears the preview and keeps the earlier choice.
void ShopController::selectAttachment(int index) {
    resetPreview();
    if (!validAttachment(index)) return;
    curatt = index;
    show(purbtn, true);
    Gundata* g = currentRecord();
    if (!g) return;
    if (owned(*g, index)) {
        // The label is more than display: purchaseBtn compares this exact text to decide between
        // buying, fitting and removing, so the words must be changed in both places together.
        if (purText) purText->text = fitted(*g, index) ? "Unequip" : "Equip";
        previewOwned(index, *g);
    } else {
        showOnly(index);
        if (purText) purText->text = "Purchase";
        previewUnowned(index);
    }
    for (int k = 0; k < static_cast<int>(attachmentimages.size()); ++k)
        if (attachmentimages[k]) attachmentimages[k]->setAlpha(k == index ? 1.0f : 0.0f);
}

// Previews pressing the button on an owned part, measured from the bars as computeStats left them.
// The sights replace each other, worth 1 for the holo, 2 for the 4x and 3 for the 6x, so only the
// difference shows. With base accuracy 5 and the 6x on, the bar stands at 8; choosing the holo
// previews a loss of 2, down to 6.
void ShopController::previewOwned(int index, const Gundata& g) {
    const int A = static_cast<int>(barValue(acc));
    const float R = barValue(recoil);
    const gunstats base = baseStats();
    switch (index) {
        case kHolo:
            if (g.isequppedholo || g.isequppedx4)
                loss(accneg.get(), 1, A);
            else if (g.isequppedx6)
                loss(accneg.get(), 2, A);
            else
                gain(accpos.get(), A + 1);
            break;
        case kLazer:
            if (g.isequppedlazer)
                loss(accneg.get(), 1, A);
            else
                gain(accpos.get(), A + 1);
            break;
        case kSilencer:
            if (g.isequppedsilencer)
                loss(dmgneg.get(), 1, barValue(dmg));
            else
                gain(dmgpos.get(), base.Damage + 1);
            break;
        case kX4:
            if (g.isequppedx4)
                loss(accneg.get(), 2, A);
            else if (g.isequppedholo)
                gain(accpos.get(), A + 1);
            else if (g.isequppedx6)
                loss(accneg.get(), 1, A);
            else
                gain(accpos.get(), A + 2);
            break;
        case kFgrip:
            if (g.isequppedfgrip)
                gain(recoilpos.get(), static_cast<int>(R) + 2);
            else
                loss(recoilneg.get(), 2, R);
            break;
        case kX6:
            if (g.isequppedx6)
                loss(accneg.get(), 3, A);
            else if (g.isequppedholo)
                gain(accpos.get(), A + 2);
            else if (g.isequppedx4)
                gain(accpos.get(), A + 1);
            else
                gain(accpos.get(), A + 3);
            break;
        default:
            break;
    }
}

// Measured from the base stats rather than the bars, so fitted parts do not count. This matches
// showOnly, which puts the part alone on the model.
void ShopController::previewUnowned(int index) {
    const gunstats base = baseStats();
    switch (index) {
        case kHolo:
        case kLazer:
            gain(accpos.get(), base.accuracy + 1);
            break;
        case kSilencer:
            gain(dmgpos.get(), base.Damage + 1);
            break;
        case kX4:
            gain(accpos.get(), base.accuracy + 2);
            break;
        case kFgrip:
            loss(recoilneg.get(), 2, static_cast<float>(base.recoil));
            break;
        case kX6:
            gain(accpos.get(), base.accuracy + 3);
            break;
        default:
            break;
    }
}

void ShopController::showFittedAttachments() {
    if (curgun < 0 || curgun >= static_cast<int>(Attachments.size())) return;
    Gundata* g = currentRecord();
    attachments& on = Attachments[curgun];
    bool optic = false;
    for (int a = 0; a < static_cast<int>(kAttachmentCount); ++a) {
        const bool fit = g && fitted(*g, a);
        show(on.slot(a), fit);
        // The iron sight gives way only to an optic that this model really has an object for; a
        // fitted flag without one leaves it visible.
        if (fit && on.slot(a) && (a == kHolo || a == kX4 || a == kX6)) optic = true;
    }
    show(on.ironSight, !optic);
}

void ShopController::showOnly(int attachment) {
    if (curgun < 0 || curgun >= static_cast<int>(Attachments.size())) return;
    attachments& on = Attachments[curgun];
    for (int a = 0; a < static_cast<int>(kAttachmentCount); ++a) show(on.slot(a), a == attachment);
    const bool optic =
        on.slot(attachment) && (attachment == kHolo || attachment == kX4 || attachment == kX6);
    show(on.ironSight, !optic);
}

void ShopController::clearHighlights() {
    for (const Ref<ui::Image>& image : attachmentimages)
        if (image) image->setAlpha(0);
}

void ShopController::refreshPriceTags() {
    Gundata* g = currentRecord();
    // A tag stays up until its attachment is owned. Without a current record nothing counts as
    // owned, so all six tags show.
    for (int a = 0; a < static_cast<int>(attachmentsold.size()); ++a)
        show(attachmentsold[a], validAttachment(a) && !(g && owned(*g, a)));
    const int goldHeld = store().load<int>(keys::gold);
    const int diamondsHeld = store().load<int>(keys::diamonds);
    for (int a = 0; a < static_cast<int>(priceTexts.size()) && validAttachment(a); ++a) {
        if (!priceTexts[a]) continue;
        const int held = a < kFgrip ? goldHeld : diamondsHeld;
        priceTexts[a]->color = held >= kAttachmentPrices[a] ? kAffordable : kUnaffordable;
    }
}

// ---- buying, fitting and removing ----

void ShopController::purchaseBtn() {
    // A missing label counts as "Purchase", so the button still works without its text.
    const std::string label = purText ? purText->text : std::string("Purchase");
    Gundata* g = currentRecord();
    if (label == "Purchase") {
        const int i = firstActiveDisplay();
        // Nothing is paid for here: attachments and the conversion only open the confirmation, and
        // purchase() does the rest. The free diamonds skip it and show an advertisement, or do
        // nothing while none is ready.
        if (i >= kFirstWeaponDisplay) {
            if (g && validAttachment(curatt)) {
                if (popupText) popupText->text = kConfirmLines[curatt] + g->gunname + "?";
                show(popup, true);
            }
        } else if (i == kFreeDiamondsItem) {
            ads::Ads& network = ads::Ads::of(engine());
            const std::string& placement = network.settings().rewardedPlacement;
            if (ad && ad->isLoaded())
                ad->show();
            else if (network.placement().isReady(placement))
                network.placement().show(placement);
        } else if (i == kConversionItem || i < 0) {
            if (popupText) popupText->text = kConversionLine;
            show(popup, true);
        }
    } else if (g && validAttachment(curatt)) {
        if (label == "Equip")
            fit(*g, curatt);
        else
            fitted(*g, curatt) = false;
        saveRecords();
        showFittedAttachments();
        clearHighlights();
        show(purbtn, false);
    }
    // Fitting or removing a part changes the stats the preview was measured from, so the preview
    // is cleared and the bars are filled again.
    resetPreview();
    computeStats();
}

void ShopController::fit(Gundata& g, int attachment) {
    fitted(g, attachment) = true;
    // The three sights share the rail: fitting one takes the others off.
    if (attachment == kHolo || attachment == kX4 || attachment == kX6)
        for (int sight : {kHolo, kX4, kX6})
            if (sight != attachment) fitted(g, sight) = false;
}

// Works out the item again from the active display object, curgun and curatt, so these must still
// be as they were when the question was asked. With no active display object it takes the
// conversion, as purchaseBtn does.
void ShopController::purchase() {
    const int i = firstActiveDisplay();
    if (i >= kFirstWeaponDisplay) {
        Gundata* g = currentRecord();
        if (!g || !validAttachment(curatt)) return;
        const bool inGold = curatt < kFgrip;  // the foregrip and the 6x cost diamonds
        const std::string_view key = inGold ? keys::gold : keys::diamonds;
        // coinreq is filled from the price table in start; the table stands in when the list is
        // too short for this index.
        const int price = coinreq.size() > static_cast<std::size_t>(curatt)
                              ? coinreq[curatt]
                              : kAttachmentPrices[curatt];
        const int have = store().load<int>(key);
        // Checked before anything is changed, so a refusal leaves records and balance alone.
        // Holding 300 gold for the 500 holo sight reports 200 more gold needed.
        if (have < price) {
            showFailure(kShortfall + std::to_string(price - have) +
                        (inGold ? " More Gold." : " More Diamonds."));
            return;
        }
        owned(*g, curatt) = true;
        playSold();
        store().save(key, have - price);
        saveRecords();
        show(sucesspopup, true);
        // Comes after both saves, because the tags take ownership from the record and
        // affordability from the stored balance.
        refreshPriceTags();
        refreshCurrencies();
    } else if (i == kConversionItem || i < 0) {
        const int have = store().load<int>(keys::diamonds);
        if (have < kConversionDiamonds) {
            showFailure(kShortfall + std::to_string(kConversionDiamonds - have) +
                        " More Diamonds.");
            return;
        }
        // The balance was checked above, so the subtraction cannot go below zero: 130 diamonds
        // become 30 and the gold grows by 5000.
        addToKey(store(), keys::gold, kConversionGold);
        addToKey(store(), keys::diamonds, -kConversionDiamonds);
        playSold();
        refreshCurrencies();
        show(sucesspopup, true);
    }
}

void ShopController::cancelpur() {
    startSequence("closePopup", closePopup());
}

Sequence ShopController::closePopup() {
    if (popupanm) popupanm->play("popupclose");
    // Keeps the box active while its closing animation plays; deactivating it at once would cut
    // the animation off.
    co_await wait(kPopupCloseSeconds);
    show(popup, false);
}

void ShopController::closesucess() {
    const int i = firstActiveDisplay();
    // After an attachment is bought the same button offers to fit it, and the next press takes the
    // "Equip" branch of purchaseBtn with curatt unchanged.
    if (i != kConversionItem && i != kFreeDiamondsItem && purText) purText->text = "Equip";
    show(sucesspopup, false);
}

void ShopController::closefail() {
    show(failedpopup, false);
}

void ShopController::saveRecords() {
    // A failed save is only logged; the change stays in gd and is written again with the next
    // successful save.
    if (!store().save(keys::gundata, gd)) log::error("ShopController", "Could not save gundata.");
}

void ShopController::showFailure(std::string text) {
    if (failpouptext) failpouptext->text = std::move(text);
    show(failedpopup, true);
}

void ShopController::playSold() {
    if (audioSource && soldsound) audioSource->playOneShot(soldsound);
}

void ShopController::refreshCurrencies() {
    if (gold) gold->text = std::to_string(store().load<int>(keys::gold));
    if (diamonds) diamonds->text = std::to_string(store().load<int>(keys::diamonds));
    if (opened_) refreshPriceTags();  // what is affordable follows the currencies
}

void ShopController::hidePurchaseServiceButtons() {
    for (const Ref<GameObject>* b :
         {&purbtng10, &purbtng40, &purbtnd50, &purbtnd100, &purbtnad1, &purbtnad2})
        show(*b, false);
}

// ---- rewards and purchases ----

void ShopController::loadRewardedAd() {
    ads::Ads& network = ads::Ads::of(engine());
    // The old advertisement is destroyed before its replacement is created, so the shop holds one
    // at a time. The reward handler is added before loading starts.
    if (ad) ad->destroy();
    ad = network.unit().createRewarded(network.settings().rewardedUnitId);
    Ref<ShopController> self = this;
    ad->onUserEarnedReward.add([self](const ads::Reward&) {
        if (self) self->Ad_OnUserEarnedReward();
    });
    ad->load(ads::AdRequest{});
}

void ShopController::Ad_OnUserEarnedReward() {
    addToKey(store(), keys::diamonds, kRewardedDiamonds);
    playSold();
    // The shown advertisement is spent; the next one loads while the box is read.
    startSequence("reloadAd", reloadAdNextFrame());
    refreshCurrencies();
}

Sequence ShopController::reloadAdNextFrame() {
    // Waits a frame because loadRewardedAd destroys and replaces the advertisement, and this
    // sequence is started from that advertisement's own reward callback.
    co_await nextFrame();
    loadRewardedAd();
}

void ShopController::onFinish(const std::string& /*placement*/, ads::ShowResult result) {
    // Only an advertisement watched to its end pays; any other result gives nothing.
    if (result != ads::ShowResult::finished) return;
    addToKey(store(), keys::diamonds, kRewardedDiamonds);
    playSold();
    ads::Ads& network = ads::Ads::of(engine());
    network.placement().load(network.settings().rewardedPlacement);
    refreshCurrencies();
}

// Credits a product by its type number from the catalog. An unknown type changes no balance and
// gives no sound or box, only a refresh of the amounts.
void ShopController::purchasesuccess(int type) {
    switch (type) {
        case 1:
            store().save(keys::ads, false);
            break;
        case 2:
            addToKey(store(), keys::gold, 10000);
            break;
        case 3:
            addToKey(store(), keys::gold, 40000);
            break;
        case 4:
            addToKey(store(), keys::diamonds, 500);
            break;
        case 5:
            addToKey(store(), keys::diamonds, 1000);
            break;
        default:
            break;
    }
    if (type >= 1 && type <= 5) {
        playSold();
        show(sucesspopup, true);
    }
    refreshCurrencies();
}

void ShopController::OnPurchaseFailed(const purchases::Product& product,
                                      purchases::FailureReason reason) {
    log::info("ShopController",
              "purchase of " + product.id + " failed: " + std::string(purchases::name(reason)));
    showFailure("Reason: " + std::string(purchases::name(reason)));
}

// ---- leaving ----

void ShopController::leaveServices() {
    // Runs on leaving through loadscene and again in onDestroy, so it must bear being called
    // twice: resetting the advertisement makes the second call pass over it. The system is looked
    // up and tested for null, since it may no longer be there.
    if (auto* network = engine().system<ads::Ads>()) network->placement().removeListener(*this);
    if (ad) {
        ad->destroy();
        ad.reset();
    }
}

void ShopController::loadscene(int no) {
    // Tested before the services are left, so that a refused scene keeps the shop working with its
    // listener and advertisement.
    if (!sceneAvailable(engine(), no, "ShopController")) return;
    leaveServices();
    startSequence("switch", switchScene(engine(), no, anm));
}

}  // namespace ob::game
