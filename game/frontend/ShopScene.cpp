/*
 * Assembles the weapon shop in code: the 3D showroom comes first, then a ShopController whose
 * fields and lists are filled with the pieces and widgets made here. The builder functions share
 * one ShopBuild, and the order they run in also decides which widgets lie over which. Button
 * callbacks keep a Ref to the controller, test it and call its methods, often with an index. Those
 * indices (page, item, gun, attachment) are positions in parallel lists, so the tables and loops
 * must keep the same order.
 */
#include <array>
#include <string>

#include "game/content/SoundBank.h"
#include "game/frontend/FrontendSceneParts.h"
#include "game/frontend/FrontendScenes.h"
#include "game/frontend/ProductCatalog.h"
#include "game/frontend/ShopController.h"
#include "game/frontend/ShopShowroom.h"
#include "game/player/FixedTouchField.h"
#include "game/records/Defaults.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/MenuSprites.h"
#include "game/stage/MenuWidgets.h"
#include "game/stage/ScreenFade.h"
#include "platform/anim/Animator.h"
#include "platform/purchases/PurchaseButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

using namespace frontend_parts;
using widgets::button;

// Weapon shop: a dark showroom, the guns turning on a lit plinth

namespace {

const Vec2 kTop{0.5f, 1};
const Vec2 kBottom{0.5f, 0};
const Vec2 kRight{1, 0.5f};
constexpr float kBarWidth = 420;  // ten steps of 42 canvas units
constexpr int kPages = 4;
constexpr Vec4 kTagColour{0.02f, 0.025f, 0.04f, 1};  // slots and their price tags, opaque

struct PageTab {
    const char* label;
    int firstItem;  // the display object the page opens on
};
// A tab's position is its page number. Offer::page, kWeaponsPage and the controller's menus,
// shadows and pageItems count pages the same way, so moving an entry means changing the offers'
// page values with it.
constexpr std::array<PageTab, kPages> kPageTabs{
    {{"Gold", 0}, {"Diamonds", 3}, {"Weapons", kFirstWeaponDisplay}, {"No Ads", 15}}};

// One card on a currency page. The item is the number passed to selectobj and also the slot in the
// showroom's displays; purchaseType reaches purchasesuccess when the store reports the purchase
// complete.
struct Offer {
    int item;
    int page;
    const char* title;
    const char* price;
    bool diamondIcon;
    std::string_view productId;  // empty: the shop's own purchase button
    int purchaseType;
};
// Cards appear on their page in table order. The size is written out: an extra row without raising
// it fails to compile, while a size too large would append a zeroed offer with null texts on page
// 0.
constexpr std::array<Offer, 7> kOffers{{
    {0, 0, "5000 Gold", "100 Diamonds", false, "", 0},
    {1, 0, "10000 Gold", "$0.99", false, "outbreak.gold10000", 2},
    {2, 0, "40000 Gold", "$2.99", false, "outbreak.gold40000", 3},
    {3, 1, "20 Free Diamonds", "Watch a video", true, "", 0},
    {4, 1, "500 Diamonds", "$0.99", true, "outbreak.diamonds500", 4},
    {5, 1, "1000 Diamonds", "$1.99", true, "outbreak.diamonds1000", 5},
    {15, 3, "Remove Ads", "$1.99", false, kAdRemovalProductId, 1},
}};

// Holds references only, good while buildShopScene runs. Callbacks outlive that call, so the
// builders copy the controller into a Ref for them to capture and never capture the ShopBuild
// itself.
struct ShopBuild {
    Scene& scene;
    GameObject& canvas;
    ShopController& shop;
    ShopShowroom& room;
};

// Creates text that ignores pointer hits, so a press on a caption goes through to the button
// beneath it. The reference returned lets callers set bold or colour afterwards.
ui::Text& label(GameObject& parent, const char* name, std::string text, Vec2 at, Vec2 size,
                float font, ui::TextAnchor align = ui::TextAnchor::middleCenter,
                Vec2 anchor = ui::kCentre) {
    ui::Text& t = ui::createText(parent, name, std::move(text), at, size, font, align, anchor);
    t.raycastTarget = false;
    return t;
}

void topBar(ShopBuild& b) {
    Ref<ShopController> s = &b.shop;
    // Captured by value in the callback, so the press tests the Ref itself and not a local that
    // has gone out of scope.
    button(b.canvas, "Back", "Back", {30 + 120, -70},
           [s] {
               if (s) s->loadscene(kMainMenuScene);
           },
           kTopLeft, {240, 110});
    ui::Text& title = label(b.canvas, "Title", "ARMORY", {420, -70}, {500, 110}, 84,
                            ui::TextAnchor::middleLeft, kTopLeft);
    title.bold = true;
    b.shop.gold =
        &widgets::currencyCounter(b.canvas, "Gold", sprites::coin(), {-370, -70}, kTopRight);
    b.shop.diamonds =
        &widgets::currencyCounter(b.canvas, "Diamonds", sprites::gem(), {-50, -70}, kTopRight);
}

// Makes one tab per page, in page order, so that shadows[p] belongs to the tab that opens page p.
void pageTabs(ShopBuild& b) {
    Ref<ShopController> s = &b.shop;
    for (int p = 0; p < kPages; ++p) {
        // The 250-wide tabs step by 270, leaving gaps of 20. Pages 0 to 3 land at -405, -135, 135
        // and 405, which centres the row; another page would need a new start value.
        const Vec2 at{-405.0f + 270.0f * static_cast<float>(p), -190};
        ui::Button& tab =
            button(b.canvas, std::string("Tab") + kPageTabs[p].label, kPageTabs[p].label, at,
                   [s, p] {
                       if (!s) return;
                       s->openmenu(p);
                       s->selectobj(kPageTabs[p].firstItem);
                       // The weapons page also needs a gun. One picked earlier is chosen again,
                       // and a curgun at or above kNoGun, meaning none picked, falls back to gun
                       // 0.
                       if (p == kWeaponsPage) s->attachmentsgun(s->curgun < kNoGun ? s->curgun : 0);
                   },
                   kTop, {250, 100});
        widgets::markPrimary(tab);
        // The shadow dims a tab while its page is not the open one.
        ui::Image& shade =
            widgets::decoration(tab.gameObject(), "Shadow", {0, 0}, {250, 100}, {0, 0, 0, 0.6f});
        b.shop.shadows.push_back(&shade.gameObject());
    }
}

// Turns a slider into a read-only gauge from 0 to 10 in whole steps, so each point is 42 units of
// the 420 width. The parts are found by the child names createSlider gives them, and a part that
// isn't found just keeps its default look.
ui::Slider& bar(GameObject& parent, const char* name, Vec2 at, Vec4 fill, Vec4 track) {
    ui::Slider& s = ui::createSlider(parent, name, at, {kBarWidth, 40}, 0, 10, 0, kLeft);
    s.interactable = false;
    s.setWholeNumbers(true);
    if (s.fillRect)
        if (auto* img = s.fillRect->gameObject().getComponent<ui::Image>()) img->color = fill;
    if (GameObject* bg = s.gameObject().findChild("Background"))
        if (auto* img = bg->getComponent<ui::Image>()) img->color = track;
    // A gauge nobody drags needs no knob.
    if (GameObject* handle = s.gameObject().findChild("Handle Slide Area"))
        handle->setActive(false);
    // Track and fill get the same vertical anchors so that they line up. From 0.15 to 0.85 of the
    // 40-unit height, the anchors span 28 units.
    for (GameObject* part :
         {s.gameObject().findChild("Background"), s.gameObject().findChild("Fill Area")})
        if (part) {
            auto* r = part->getComponent<ui::RectTransform>();
            r->anchorMin.y = 0.15f;
            r->anchorMax.y = 0.85f;
        }
    return s;
}

// One stat: its name, the gain bar behind, the stat bar, the loss bar at its end.
void statRow(GameObject& page, const char* name, float y, Ref<ui::Slider>& stat,
             Ref<ui::Slider>& gainBar, Ref<ui::Slider>* lossBar) {
    label(page, name, name, {60, y + 42}, {400, 44}, 34, ui::TextAnchor::middleLeft, kLeft).bold =
        true;
    // The gain bar is created before the stat bar, at the same place, so it lies behind. The stat
    // bar's track has alpha 0, which lets the gain show past its end: with the stat at 5 and the
    // gain at 7, 210 units of accent are followed by 84 of green.
    gainBar = &bar(page, "Gain", {60, y}, {0.25f, 0.85f, 0.35f, 1}, ui::theme::kTrack);
    stat = &bar(page, name, {60, y}, ui::theme::kAccent, {0, 0, 0, 0});
    // Rows without a loss preview pass null and end here.
    if (!lossBar) return;
    // The loss bar is a child of the stat bar, so it moves and hides with it.
    ui::Slider& l = bar(stat->gameObject(), "Loss", {0, 0}, {0.95f, 0.2f, 0.15f, 1}, {0, 0, 0, 0});
    auto* r = l.gameObject().getComponent<ui::RectTransform>();
    // bar() anchors to the left, so the loss bar is anchored again here. With anchor and pivot
    // both at the right centre and no offset, its right end meets the stat bar's right end, and
    // filling right to left makes it grow back over the stat.
    r->anchorMin = r->anchorMax = {1, 0.5f};
    r->pivot = {1, 0.5f};
    l.direction = ui::Slider::Direction::rightToLeft;
    l.gameObject().setActive(false);
    *lossBar = &l;
}

// Builds the left side of the weapons page and hands each gauge to the controller through the Ref
// fields that statRow fills in. The rows stand 120 units apart, from 70 down to -290.
void statBars(ShopBuild& b, GameObject& page) {
    ShopController& s = b.shop;
    // One slider point in canvas units, 420 / 10 = 42. It comes from kBarWidth so that the
    // controller's figure follows if the bars are resized.
    s.barStep = kBarWidth / 10;
    s.lossBarMargin = 0;
    ui::Text& name =
        label(page, "Weapon Name", "", {60, 200}, {900, 90}, 60, ui::TextAnchor::middleLeft, kLeft);
    name.bold = true;
    s.weaponname = &name;
    // The hint has the same place and size as the weapon name, so the two would overlap if both
    // showed text. The name starts out empty.
    ui::Text& hint = label(page, "Pick Hint", "Pick a gun below to fit its attachments", {60, 200},
                           {900, 90}, 44, ui::TextAnchor::middleLeft, kLeft);
    hint.color = ui::theme::kAccent;
    s.pickHint = &hint.gameObject();
    statRow(page, "DAMAGE", 70, s.dmg, s.dmgpos, &s.dmgneg);
    statRow(page, "FIRE RATE", -50, s.frate, s.fratepos, nullptr);
    statRow(page, "ACCURACY", -170, s.acc, s.accpos, &s.accneg);
    statRow(page, "RECOIL", -290, s.recoil, s.recoilpos, &s.recoilneg);
    // The fire rate has no loss preview: nothing in the shop lowers it.
    s.frateneg = nullptr;
}

// Each pass appends exactly one entry to attachmentimages, attachmentsold, priceTexts and
// attachmentsbox, so index a means the same attachment in all four and in kAttachmentNames and
// kAttachmentPrices.
void attachmentSlots(ShopBuild& b, GameObject& page) {
    Ref<ShopController> s = &b.shop;
    const Vec2 size{360, 88};
    for (int a = 0; a < static_cast<int>(kAttachmentCount); ++a) {
        // Slots are 88 high and step down by 96, leaving 8 units between them: the first is at
        // 200, the second at 104.
        const Vec2 at{-40, 200 - 96.0f * static_cast<float>(a)};
        // The highlight is 14 units larger than the slot and is created first, so only its edge
        // shows around the opaque slot. It is a child of the page, not of the slot: hiding the
        // slot doesn't hide it, which is why its alpha starts at 0.
        ui::Image& light =
            widgets::decoration(page, "Highlight", at, size + Vec2{14}, ui::theme::kAccent, kRight);
        light.setAlpha(0);
        b.shop.attachmentimages.push_back(&light);
        ui::Button& slot = button(
            page, kAttachmentNames[a], "", at,
            [s, a] {
                if (s) s->selectAttachment(a);
            },
            kRight, size);
        // An opaque face keeps the highlight behind from tinting the whole slot.
        if (auto* face = slot.gameObject().getComponent<ui::Image>()) face->color = kTagColour;
        GameObject& o = slot.gameObject();
        label(o, "Name", kAttachmentNames[a], {20, 20}, {320, 44}, 34, ui::TextAnchor::middleLeft,
              {0, 0.5f})
            .bold = true;
        // "Owned" sits under the price tag, seen once the tag hides.
        label(o, "Owned", "OWNED", {20, -20}, {200, 44}, 28, ui::TextAnchor::middleLeft, {0, 0.5f})
            .color = {0.4f, 0.9f, 0.5f, 1};
        // Covers the "Owned" text at the same height because it is created later and is opaque;
        // sharing the slot's colour, it doesn't stand out as a patch. Making it translucent would
        // let "OWNED" show through the price.
        ui::Image& tag = ui::createImage(o, "Price", {10, -20}, {220, 44}, kTagColour, {0, 0.5f});
        tag.raycastTarget = false;
        // Attachments numbered below kFirstDiamondAttachment are priced in gold and the rest in
        // diamonds, so the icon follows from the index alone.
        widgets::picture(tag.gameObject(), "Icon",
                         a < kFirstDiamondAttachment ? sprites::coin() : sprites::gem(), {10, 0},
                         {40, 40}, {0, 0.5f});
        ui::Text& price = label(tag.gameObject(), "Amount", std::to_string(kAttachmentPrices[a]),
                                {70, 0}, {140, 44}, 34, ui::TextAnchor::middleLeft, {0, 0.5f});
        price.bold = true;
        // The icon and amount are children of the tag, so switching this one object off removes
        // the whole price and uncovers "Owned".
        b.shop.attachmentsold.push_back(&tag.gameObject());
        b.shop.priceTexts.push_back(&price);
        b.shop.attachmentsbox.push_back(&o);
        // Slots start hidden until the controller shows them through attachmentsbox.
        o.setActive(false);
    }
}

// The number g sent to attachmentsgun follows shopGunNames, the order also used for Gunsstats and
// for the showroom's guns.
void gunButtons(ShopBuild& b, GameObject& page) {
    Ref<ShopController> s = &b.shop;
    for (int g = 0; g < static_cast<int>(shopGunNames.size()); ++g) {
        // Subtracting 4 centres a row of nine: gun 0 sits at -624, gun 4 at 0 and gun 8 at 624.
        // Buttons 148 wide on a step of 156 leave 8 units between them. A different number of guns
        // needs a different middle index.
        ui::Button& gun = button(page, "Gun" + std::to_string(g), std::string(shopGunNames[g]),
                                 {(g - 4) * 156.0f, 75},
                                 [s, g] {
                                     if (s) s->attachmentsgun(g);
                                 },
                                 kBottom, {148, 110});
        widgets::setLabelSize(gun, 30);
    }
}

// Lists the offers of one page as cards. Pressing a card only selects its item; buying goes
// through the buttons made by buyButtons.
void currencyPage(ShopBuild& b, GameObject& page, int pageIndex) {
    Ref<ShopController> s = &b.shop;
    int row = 0;
    for (const Offer& o : kOffers) {
        if (o.page != pageIndex) continue;
        // The row advances only for offers that passed the page test, so cards stay evenly spaced
        // wherever the offers stand in the table: 110, then -80, then -270.
        const Vec2 at{300, 110 - 190.0f * static_cast<float>(row++)};
        ui::Button& card = button(page, o.title, "", at,
                                  [s, item = o.item] {
                                      if (s) s->selectobj(item);
                                  },
                                  kLeft, {480, 170});
        if (auto* face = card.gameObject().getComponent<ui::Image>())
            face->color = widgets::kOpaquePanel;
        GameObject& c = card.gameObject();
        widgets::picture(c, "Icon", o.diamondIcon ? sprites::gem() : sprites::coin(), {30, 0},
                         {100, 100}, {0, 0.5f});
        label(c, "Title", o.title, {150, 28}, {320, 60}, 42, ui::TextAnchor::middleLeft, {0, 0.5f})
            .bold = true;
        label(c, "Price", o.price, {150, -34}, {320, 50}, 34, ui::TextAnchor::middleLeft, {0, 0.5f})
            .color = ui::theme::kAccent;
    }
}

// The purchase-service button of one offer, bound to the shop's credits.
GameObject& packButton(ShopBuild& b, const Offer& o) {
    // Takes the same place and size as the shared Purchase button, as do all the pack buttons, so
    // no more than one of them can usefully be active at a time.
    Ref<ShopController> s = &b.shop;
    ui::Button& buy =
        ui::createButton(b.canvas, std::string("Buy ") + o.title, std::string("Buy  ") + o.price,
                         {-60, 200}, {460, 130}, kBottom);
    widgets::markPrimary(buy);
    auto& service = buy.gameObject().addComponent<purchases::PurchaseButton>();
    service.productId = std::string(o.productId);
    // The type is copied into the callback because it alone tells purchasesuccess what was bought;
    // the Product argument is ignored. The store may answer well after the press, so the
    // controller is tested again here.
    service.onComplete = [s, type = o.purchaseType](const purchases::Product&) {
        if (s) s->purchasesuccess(type);
    };
    service.onFailed = [s](const purchases::Product& p, purchases::FailureReason r) {
        if (s) s->OnPurchaseFailed(p, r);
    };
    // Hidden at first, like the other buy buttons. The object is returned so that buyButtons can
    // hand it to the controller.
    buy.gameObject().setActive(false);
    return buy.gameObject();
}

// Makes the shared Purchase button and one store button for each offer with a product id, all
// inactive, and stores each in its own controller field.
void buyButtons(ShopBuild& b) {
    Ref<ShopController> s = &b.shop;
    ui::Button& buy = button(b.canvas, "Purchase", "Purchase", {-60, 200},
                             [s] {
                                 if (s) s->purchaseBtn();
                             },
                             kBottom, {460, 130});
    widgets::markPrimary(buy);
    widgets::setLabelSize(buy, 52);
    b.shop.purbtn = &buy.gameObject();
    // Relies on button() naming its caption child "Text". The controller keeps the text so the
    // caption can change.
    b.shop.purText = buy.gameObject().findChild("Text")->getComponent<ui::Text>();
    buy.gameObject().setActive(false);
    for (const Offer& o : kOffers) {
        // Offers without a product id are handled by the shared button above.
        if (o.productId.empty()) continue;
        GameObject& pack = packButton(b, o);
        // Ties each pack to its field by item number. Any item without a case lands in the
        // ad-removal field, so a new store offer needs its own case or it would replace that
        // button.
        switch (o.item) {
            case 1:
                b.shop.purbtng10 = &pack;
                break;
            case 2:
                b.shop.purbtng40 = &pack;
                break;
            case 4:
                b.shop.purbtnd50 = &pack;
                break;
            case 5:
                b.shop.purbtnd100 = &pack;
                break;
            default:
                b.shop.purbtnad1 = &pack;
                break;
        }
    }
}

// Used by the confirm box alone; the success and failure boxes get no Animator. A fresh controller
// is built on each call.
SharedAnimatorController popupController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Popup";
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("open", 1, true);
    base.addState("popupclose", 0.8f);
    return c;
}

// A box over a dimmed screen: its message and a row of buttons.
GameObject& box(ShopBuild& b, const char* name, const char* title, Vec4 titleColour,
                ui::Text*& message) {
    // The child name "Panel" is part of the contract: boxes() looks it up to attach the buttons.
    // The message pointer passed back refers to text inside this box and lives no longer than the
    // box does.
    GameObject& modal = widgets::modalBackdrop(b.canvas, name).gameObject();
    GameObject& panel = widgets::opaquePanel(modal, "Panel", {0, 0}, {1200, 560}).gameObject();
    ui::Text& t = label(panel, "Title", title, {0, 190}, {1100, 100}, 66);
    t.bold = true;
    t.color = titleColour;
    widgets::decoration(panel, "Rule", {0, 130}, {420, 6}, ui::theme::kAccent);
    message = &label(panel, "Message", "", {0, 10}, {1080, 200}, 44);
    modal.setActive(false);
    return modal;
}

// Builds the three dialogs and gives the controller their root objects. The question and the
// failure reason start empty and are passed on as text fields, while the success message is fixed
// here.
void boxes(ShopBuild& b) {
    Ref<ShopController> s = &b.shop;
    ui::Text* question = nullptr;
    GameObject& confirm = box(b, "Confirm", "Confirm Purchase", ui::theme::kText, question);
    GameObject& confirmPanel = *confirm.findChild("Panel");
    b.shop.popupText = question;
    b.shop.popup = &confirm;
    b.shop.popupanm = &confirm.addComponent<Animator>(popupController());
    widgets::markPrimary(button(confirmPanel, "Yes", "Yes", {220, -180},
                                [s] {
                                    if (!s) return;
                                    // Yes runs the purchase first and then makes the same
                                    // cancelpur() call that No makes by itself, so both answers
                                    // leave the box by one path.
                                    s->purchase();
                                    s->cancelpur();
                                },
                                ui::kCentre, {360, 130}));
    button(confirmPanel, "No", "No", {-220, -180},
           [s] {
               if (s) s->cancelpur();
           },
           ui::kCentre, {360, 130});

    ui::Text* done = nullptr;
    GameObject& success = box(b, "Success", "Purchase Successful", {0.4f, 0.9f, 0.5f, 1}, done);
    done->text = "Thank you! Your purchase is ready.";
    button(*success.findChild("Panel"), "Ok", "OK", {0, -180},
           [s] {
               if (s) s->closesucess();
           },
           ui::kCentre, {360, 130});
    b.shop.sucesspopup = &success;

    ui::Text* why = nullptr;
    GameObject& failed = box(b, "Failed", "Purchase Failed", {1, 0.35f, 0.3f, 1}, why);
    b.shop.failpouptext = why;
    button(*failed.findChild("Panel"), "Ok", "OK", {0, -180},
           [s] {
               if (s) s->closefail();
           },
           ui::kCentre, {360, 130});
    b.shop.failedpopup = &failed;
}

// The drag area that spins the guns: a clear layer under every widget.
void touchArea(ShopBuild& b, GameObject& shopObject) {
    // Sort order -1 puts this canvas beneath the shop's own, so a drag reaches it only where no
    // widget takes the pointer.
    ui::Canvas& c = ui::createCanvas(b.scene, "ShopTouchCanvas", -1);
    c.gameObject().setParent(&shopObject, false);
    ui::Image& area =
        ui::createStretched(c.gameObject(), "Touch Area").gameObject().addComponent<ui::Image>();
    // Fully clear, yet the Image has to stay: it is the surface that pointer events hit.
    area.color = {0, 0, 0, 0};
    area.gameObject().addComponent<FixedTouchField>();
}

}  // namespace

// Builds the whole scene. The showroom has to exist before the controller is filled, since its
// guns, displays and turntable are copied over, and the pages have to be in place before the
// widgets that lie over them.
void buildShopScene(Scene& scene) {
    ShopShowroom room = ShopShowroom::build(scene);

    GameObject& shopObject = scene.create("Shop");
    auto& sold = shopObject.addComponent<AudioSource>();
    // A blend of 0 plays the sound flat, at the same loudness wherever the camera is.
    sold.setSpatialBlend(0);
    ShopController& shop = shopObject.addComponent<ShopController>();
    shop.soldsound = SoundBank::shared().get("purchase");
    shop.anm = ScreenFade::build(scene).fade;
    // Filled in shopGunNames order, so Gunsstats[g] and Attachments[g] describe the same gun.
    for (std::size_t g = 0; g < shopGunNames.size(); ++g) shop.Gunsstats.push_back(arsenalStats(g));
    shop.Attachments = room.guns;
    // Indexed by item number and not packed: unused numbers hold null.
    shop.objs3d = room.displays;
    shop.weaponholder = room.turntable;
    for (const PageTab& t : kPageTabs) shop.pageItems.push_back(t.firstItem);

    ui::Canvas& canvasComponent = ui::createCanvas(scene, "ShopCanvas");
    canvasComponent.navigable = true;  // a gamepad or the arrow keys move through the shop
    GameObject& canvas = canvasComponent.gameObject();
    ShopBuild b{scene, canvas, shop, room};
    touchArea(b, shopObject);
    // Pages are created in tab order, so menus[p] is the page that tab p opens.
    for (int p = 0; p < kPages; ++p) {
        GameObject& page =
            ui::createStretched(canvas, std::string("Page") + kPageTabs[p].label).gameObject();
        shop.menus.push_back(&page);
        if (p == kWeaponsPage) {
            statBars(b, page);
            attachmentSlots(b, page);
            gunButtons(b, page);
        } else {
            currencyPage(b, page, p);
        }
    }
    topBar(b);
    pageTabs(b);
    buyButtons(b);
    // Built last on the canvas, so an open dialog covers the pages, tabs and buy buttons.
    boxes(b);
    addMusicPlayer(scene);
}

}  // namespace ob::game
