// The overlay shows the sandbox advertisement and the purchase confirmation, and
// its buttons answer the services.
#include "frontend/FrontendFixture.h"
#include "game/frontend/ServiceOverlay.h"
#include "platform/ads/Ads.h"
#include "platform/ads/UnitAds.h"
#include "platform/purchases/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace ob::game::test {
namespace {

// Puts the overlay on an engine with sandbox ads and a store, then acts as the player by pressing
// the overlay's buttons and watching the events that the services raise.
class ServiceOverlayTest : public FrontendFixture {
  protected:
    ServiceOverlayTest() {
        // The interface, ads and store systems are added before the overlay is installed, as it
        // shows and answers those services.
        engine->addSystem<ui::UiSystem>(*engine);
        ads::Settings adSettings;
        // Short times keep the tests quick and fix their waits: 0.2 s outlasts the load and 2.1 s
        // outlasts the advertisement.
        adSettings.loadDelaySeconds = 0.1f;
        adSettings.adLengthSeconds = 2.0f;
        ads = &engine->addSystem<ads::Ads>(*engine, adSettings);
        purchases::Settings storeSettings;
        // Purchases are recorded in the test's own folder, so nothing owned carries over from
        // another run.
        storeSettings.ownedFile = folder.path() / "owned.txt";
        store = &engine->addSystem<purchases::Store>(storeSettings);
        overlay = &ServiceOverlay::install(*engine);
    }
    GameObject* child(std::string_view path) { return overlay->gameObject().findChild(path); }
    // Gives null both when the path is missing and when the object there has no button, so check
    // the result before pressing.
    ui::Button* button(std::string_view path) {
        GameObject* o = child(path);
        return o ? o->getComponent<ui::Button>() : nullptr;
    }

    ads::Ads* ads;
    purchases::Store* store;
    ServiceOverlay* overlay;
};

TEST_F(ServiceOverlayTest, InstallsOncePerEngine) {
    // A second install must hand back the existing overlay and not stack another one on top.
    EXPECT_EQ(&ServiceOverlay::install(*engine), overlay);
}

TEST_F(ServiceOverlayTest, AdvertisementCoversTheScreenUntilClosed) {
    auto ad = ads->unit().createRewarded("unit/r");
    bool rewarded = false;
    ad->onUserEarnedReward.add([&](const ads::Reward&) { rewarded = true; });
    ad->load(ads::AdRequest{});
    seconds(0.2);
    ad->show();
    frames(1);
    GameObject* cover = child("Advertisement");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf());
    // Only one frame of the 2 s has passed, so the countdown still shows the full number.
    EXPECT_EQ(cover->findChild("Countdown")->getComponent<ui::Text>()->text, "Reward in 2 s");
    seconds(2.1);
    EXPECT_EQ(cover->findChild("Countdown")->getComponent<ui::Text>()->text,
              "Reward earned. Close to continue.");
    ASSERT_NE(button("Advertisement/Close"), nullptr);
    // Closing after the countdown hides the cover, and the reward must have been reported by then.
    button("Advertisement/Close")->press();
    frames(1);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_TRUE(rewarded);
}

TEST_F(ServiceOverlayTest, PurchaseConfirmationAnswersTheStore) {
    store->initialize({{"gold_10000", purchases::ProductType::consumable, "10000 Gold", "$0.99"}});
    int completed = 0, failed = 0;
    store->onPurchaseComplete.add([&](const purchases::Product&) { ++completed; });
    store->onPurchaseFailed.add(
        [&](const purchases::Product&, purchases::FailureReason) { ++failed; });

    // The argument includes inactive objects, which is needed because the dialog is still closed
    // at this point.
    auto* dialog = overlay->gameObject().getComponentInChildren<ui::ModalDialog>(true);
    ASSERT_NE(dialog, nullptr);
    // The purchase only opens the question; neither counter moves until a button answers it.
    store->purchase("gold_10000");
    frames(1);
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->messageText->text, "Buy 10000 Gold for $0.99?");
    ASSERT_EQ(dialog->buttons().size(), 2u);
    dialog->buttons()[0]->press();  // Buy
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dialog->isOpen());

    // The product is consumable, so it can be bought again after the completed purchase.
    store->purchase("gold_10000");
    frames(1);
    dialog->buttons()[1]->press();  // Cancel
    frames(1);
    // Cancelling reaches the store as a failed purchase, and the completed count stays at 1 from
    // the first round.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace ob::game::test
