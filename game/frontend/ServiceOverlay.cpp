/*
 * Shows the advertising and purchase services' state above the game: a full-screen advertisement,
 * banners and a purchase question. install() puts one overlay in the persistent scene and builds
 * its widgets, and update() then polls the services each frame and adjusts the widgets to match.
 * Control flows back only through the buttons, which tell the service to close the advertisement
 * or to confirm or refuse the purchase.
 */
#include "game/frontend/ServiceOverlay.h"

#include <cmath>

#include "platform/ads/Ads.h"
#include "platform/purchases/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

// Above menus, HUD and the game-over screen.
constexpr int kOverlaySortOrder = 1000;
// Banners are given in device points; the canvas is 1080 units tall, about 2.5
// units per point on a phone held sideways.
constexpr float kUnitsPerBannerPoint = 2.5f;

Vec2 bannerAnchor(ads::AdPosition position) {
    switch (position) {
        case ads::AdPosition::top:
            return {0.5f, 1};
        case ads::AdPosition::bottom:
            return {0.5f, 0};
        case ads::AdPosition::topLeft:
            return {0, 1};
        case ads::AdPosition::topRight:
            return {1, 1};
        case ads::AdPosition::bottomLeft:
            return {0, 0};
        case ads::AdPosition::bottomRight:
            return {1, 0};
        case ads::AdPosition::center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumeration, which is placed at the bottom centre.
    return {0.5f, 0};
}

}  // namespace

ServiceOverlay& ServiceOverlay::install(Engine& engine) {
    Scene& persistent = engine.persistentScene();
    // Makes repeated calls harmless: a second overlay would draw everything twice and ask about
    // the same purchase again.
    for (GameObject* o : persistent.rootObjects())
        if (auto* existing = o->getComponent<ServiceOverlay>()) return *existing;
    ui::Canvas& canvas = ui::createCanvas(persistent, "Service Overlay", kOverlaySortOrder);
    auto& overlay = canvas.gameObject().addComponent<ServiceOverlay>();
    overlay.build();
    return overlay;
}

// Run once, by install(); a second run would add a second set of widgets.
void ServiceOverlay::build() {
    GameObject& root = gameObject();
    // Banners first: a full-screen advertisement draws over them, as on a phone.
    bannerRoot_ = &ui::createStretched(root, "Banners").gameObject();
    // The cover fills the window whatever its shape, not just the reference canvas.
    ui::Image& cover =
        ui::createStretched(root, "Advertisement").gameObject().addComponent<ui::Image>();
    cover.color = {0.05f, 0.05f, 0.08f, 1};
    ui::createText(cover.gameObject(), "Title", "Test Advertisement", {0, 120}, {1400, 140}, 96);
    ui::createText(cover.gameObject(), "Note", "This is a sandbox advertisement.", {0, -20},
                   {1400, 80}, 40);
    adCountdown_ = &ui::createText(cover.gameObject(), "Countdown", "", {0, -140}, {1400, 80}, 44);
    ui::Button& close =
        ui::createButton(cover.gameObject(), "Close", "X", {-80, -80}, {110, 110}, {1, 1});
    // Only tells the service. The cover goes when showAdvertisement() next finds nothing showing.
    close.onClick.add([this] { ads::Ads::of(engine()).closeShowing(); });
    cover.gameObject().setActive(false);
    adCover_ = &cover.gameObject();

    purchaseDialog_ = &ui::ModalDialog::create(root, "Purchase Dialog");
}

void ServiceOverlay::update() {
    showAdvertisement();
    showBanners();
    showPurchaseConfirmation();
}

void ServiceOverlay::showAdvertisement() {
    const ads::ShowingAd* ad = ads::Ads::of(engine()).showing();
    if (!adCover_) return;
    adCover_->setActive(ad != nullptr);
    if (!ad || !adCountdown_) return;
    // Rounded up, so 4.2 seconds left reads as 5 and 0 is not shown while time remains.
    adCountdown_->text =
        ad->watchedToEnd()
            ? std::string("Reward earned. Close to continue.")
            : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad->secondsLeft))) + " s";
}

void ServiceOverlay::showBanners() {
    if (!bannerRoot_) return;
    const std::vector<ads::VisibleBanner> banners = ads::Ads::of(engine()).banners();
    // Sums up what is on show, so that the strips are rebuilt only when a banner changes and not
    // each frame. Any further banner property that gets drawn must be added here, or a change to
    // it alone would go unnoticed.
    std::string signature;
    for (const ads::VisibleBanner& b : banners)
        signature += b.id + ":" + std::to_string(static_cast<int>(b.position)) + ":" +
                     std::to_string(b.size.width) + "x" + std::to_string(b.size.height) + ";";
    if (signature == shownBanners_) return;
    shownBanners_ = signature;
    // A copy of the list, because destroying the children changes the parent's own. They go at
    // once, so old and new strips do not appear together.
    std::vector<Transform*> old = bannerRoot_->transform().children();
    for (Transform* child : old) engine().destroyImmediate(child->gameObject());
    for (const ads::VisibleBanner& banner : banners) {
        // A banner of 320 by 50 points becomes a strip of 800 by 125 canvas units.
        Vec2 size = Vec2(banner.size.width, banner.size.height) * kUnitsPerBannerPoint;
        Vec2 anchor = bannerAnchor(banner.position);
        ui::Image& strip = ui::createImage(*bannerRoot_, "Banner", {0, 0}, size,
                                           {0.15f, 0.15f, 0.2f, 0.95f}, anchor);
        ui::createText(strip.gameObject(), "Label", "Test Banner", {0, 0}, size, 40);
    }
}

void ServiceOverlay::showPurchaseConfirmation() {
    purchases::Store& store = purchases::Store::of(engine());
    const auto& pending = store.pending();
    if (!purchaseDialog_) return;
    // The flag makes the question open once per purchase rather than each frame. The other branch
    // closes it when the pending purchase has gone without an answer from these buttons.
    if (pending && !confirmationOpen_) {
        confirmationOpen_ = true;
        std::string message =
            "Buy " + pending->product.title + " for " + pending->product.price + "?";
        purchaseDialog_->show("Confirm Purchase", message,
                              {{"Buy", [this] { finishConfirmation(true); }},
                               {"Cancel", [this] { finishConfirmation(false); }}});
    } else if (!pending && confirmationOpen_) {
        confirmationOpen_ = false;
        purchaseDialog_->close();
    }
}

void ServiceOverlay::finishConfirmation(bool accept) {
    // Cleared before the store is told, so update() does not take the answered question for an
    // open one and can ask about the next purchase.
    confirmationOpen_ = false;
    purchases::Store::of(engine()).confirm(accept);
}

}  // namespace ob::game
