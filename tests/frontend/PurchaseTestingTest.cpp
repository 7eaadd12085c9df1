/*
 * Drives the purchase controls against a live Store: a step changes the store's failWith setting
 * and the label together, and the next confirmed purchase ends as that setting says. The fixture's
 * listeners collect the store's completed, failed and restored reports in vectors, which the tests
 * compare after a purchase or a restore. The store is initialized and its listeners added before
 * the scene loads, and one frame runs before a test body starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/frontend/PurchaseTesting.h"
#include "platform/purchases/Store.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

using purchases::FailureReason;

// The developer screen's purchase controls on the real sandbox service.
class PurchaseTestingTest : public test::EngineFixture {
  protected:
    PurchaseTestingTest() {
        store = &engine->addSystem<purchases::Store>(purchases::Settings{});
        store->initialize(
            {{"noads", purchases::ProductType::nonConsumable, "Remove Ads", "$1.99"}});
        store->onPurchaseComplete.add(
            [this](const purchases::Product& p) { completed.push_back(p.id); });
        store->onPurchaseFailed.add(
            [this](const purchases::Product&, FailureReason r) { failed.push_back(r); });
        store->onRestored.add([this](const purchases::Product& p) { restored.push_back(p.id); });
        loadScene([this](Scene& scene) {
            GameObject& panel = scene.create("Purchases");
            label = &panel.addComponent<ui::Text>();
            tests = &panel.addComponent<PurchaseTesting>();
            // Set while the scene is built, before the first frame, because the first test expects
            // the text to be filled in before any step is taken.
            tests->outcome = label;
        });
        frames(1);
    }

    // A purchase waits for an answer, so confirm follows at once. The tests read the vectors
    // straight after this without running a frame.
    void buyNoAds() {
        store->purchase("noads");
        store->confirm(true);
    }

    purchases::Store* store = nullptr;
    ui::Text* label = nullptr;
    PurchaseTesting* tests = nullptr;
    std::vector<std::string> completed, restored;
    std::vector<FailureReason> failed;
};

TEST_F(PurchaseTestingTest, OutcomeStepsThroughEveryReasonAndBackToCompleting) {
    EXPECT_EQ(label->text, "Purchases complete");
    // The order counts: each step is compared with the entry at the same place. Eight failures and
    // completing make a cycle of nine.
    const FailureReason order[] = {
        FailureReason::purchasingUnavailable, FailureReason::existingPurchasePending,
        FailureReason::productUnavailable,    FailureReason::signatureInvalid,
        FailureReason::userCancelled,         FailureReason::paymentDeclined,
        FailureReason::duplicateTransaction,  FailureReason::unknown};
    for (FailureReason reason : order) {
        tests->nextOutcome();
        ASSERT_EQ(store->settings().failWith, std::optional<FailureReason>(reason));
        EXPECT_EQ(label->text, "Purchases fail: " + std::string(purchases::name(reason)));
    }
    tests->nextOutcome();
    EXPECT_FALSE(store->settings().failWith.has_value());
    EXPECT_EQ(label->text, "Purchases complete");
}

TEST_F(PurchaseTestingTest, TheChosenOutcomeIsWhatTheNextPurchaseGetsAndRestoreReportsWhatIsOwned) {
    tests->nextOutcome();  // purchasingUnavailable
    buyNoAds();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], FailureReason::purchasingUnavailable);
    EXPECT_TRUE(completed.empty());

    // One step was taken above, so eight more make nine and failWith is empty again.
    for (int i = 0; i < 8; ++i) tests->nextOutcome();  // round to completing again
    buyNoAds();
    EXPECT_EQ(completed, std::vector<std::string>{"noads"});

    // Two purchases were tried but only one completed, so restoring reports the product once.
    tests->restore();
    EXPECT_EQ(restored, std::vector<std::string>{"noads"});
}

}  // namespace
}  // namespace ob::game
