/*
 * Drives the purchase flow of a Store: initialize it with a catalogue, purchase to open a pending
 * request, then confirm to accept or refuse it, judging the outcome by what the callbacks
 * recorded. The fixture's store is a system of the engine, while some tests build further stores
 * to try other settings or to stand for a later launch. Owned products pass from one store to the
 * next through purchases.txt in the data folder. The settings test needs no engine and checks how
 * an environment variable selects a forced failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/DataDir.h"
#include "platform/purchases/PurchaseButton.h"
#include "platform/purchases/Store.h"
#include "support/EngineFixture.h"

namespace ob::purchases {
namespace {

// One product of each type, because a confirmed purchase ends differently for them: gold_small can
// be bought again, noads stays owned.
const std::vector<Product> kCatalog{
    {"gold_small", ProductType::consumable, "10000 Gold", "$0.99"},
    {"noads", ProductType::nonConsumable, "Remove Ads", "$1.99"},
};

class StoreTest : public test::EngineFixture {
  protected:
    // The callbacks are added before any test calls initialize, since that call already reports
    // owned products through onRestored.
    StoreTest() {
        store = &engine->addSystem<Store>(Settings{});
        store->onPurchaseComplete.add([this](const Product& p) { completed.push_back(p.id); });
        store->onPurchaseFailed.add([this](const Product& p, FailureReason r) {
            failed.push_back({p.id, r});
        });
        store->onRestored.add([this](const Product& p) { restored.push_back(p.id); });
    }
    Store* store;
    std::vector<std::string> completed, restored;
    std::vector<std::pair<std::string, FailureReason>> failed;
};

TEST_F(StoreTest, ConfirmedPurchaseCompletesOnce) {
    store->initialize(kCatalog);
    store->purchase("gold_small");
    ASSERT_TRUE(store->pending());
    EXPECT_EQ(store->pending()->product.title, "10000 Gold");
    EXPECT_TRUE(completed.empty());  // nothing until the player confirms
    store->confirm(true);
    // Nothing is pending by now, so this second answer must neither credit the gold again nor
    // report a failure.
    store->confirm(true);
    EXPECT_EQ(completed, std::vector<std::string>{"gold_small"});
    EXPECT_FALSE(store->pending());
    EXPECT_FALSE(store->owns("gold_small"));  // consumables are not kept
    EXPECT_TRUE(failed.empty());
}

// Each row makes both calls, purchase and confirm, whatever went wrong first. The failure must
// still be reported exactly once, so a confirm that follows a refused purchase has to stay silent.
TEST_F(StoreTest, FailuresReportTheirReasonAndCreditNothing) {
    struct Case {
        const char* what;
        bool initialize;
        std::string product;
        bool accept;
        // Empty lets an accepted payment succeed, so in the first three rows the failure comes
        // from the flow itself and not from the settings.
        std::optional<FailureReason> failWith;
        FailureReason expected;
    };
    const Case cases[] = {
        {"not started", false, "gold_small", true, {}, FailureReason::purchasingUnavailable},
        {"unknown product", true, "gems", true, {}, FailureReason::productUnavailable},
        {"declined by player", true, "gold_small", false, {}, FailureReason::userCancelled},
        {"declined by bank", true, "gold_small", true, FailureReason::paymentDeclined,
         FailureReason::paymentDeclined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row starts uninitialized and without earlier callbacks, and keeps
        // its owned products in the test's own folder.
        Store fresh(Settings{c.failWith, folder.path() / "owned.txt"});
        std::vector<FailureReason> reasons;
        int completions = 0;
        fresh.onPurchaseFailed.add([&](const Product&, FailureReason r) { reasons.push_back(r); });
        fresh.onPurchaseComplete.add([&](const Product&) { ++completions; });
        if (c.initialize) fresh.initialize(kCatalog);
        fresh.purchase(c.product);
        fresh.confirm(c.accept);
        EXPECT_EQ(reasons, std::vector<FailureReason>{c.expected});
        EXPECT_EQ(completions, 0);
    }
}

// The refused request must not replace the waiting one: the confirm that follows completes
// gold_small, not noads.
TEST_F(StoreTest, SecondPurchaseWhileOneWaitsFails) {
    store->initialize(kCatalog);
    store->purchase("gold_small");
    store->purchase("noads");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0],
              std::make_pair(std::string("noads"), FailureReason::existingPurchasePending));
    store->confirm(true);
    EXPECT_EQ(completed, std::vector<std::string>{"gold_small"});
}

TEST_F(StoreTest, OwnedNonConsumablesSurviveARestartAndRestore) {
    store->initialize(kCatalog);
    store->purchase("noads");
    store->confirm(true);
    EXPECT_TRUE(store->owns("noads"));
    EXPECT_TRUE(std::filesystem::exists(DataDir::path() / "purchases.txt"));

    // This fails inside purchase, with no confirm needed: the failure is already counted on the
    // next line.
    store->purchase("noads");  // owned already
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].second, FailureReason::duplicateTransaction);

    // A second store on the same data folder plays the next launch. It can know of noads only from
    // the file the first store wrote.
    Store next{Settings{}};
    std::vector<std::string> restoredNext;
    bool finished = false;
    next.onRestored.add([&](const Product& p) { restoredNext.push_back(p.id); });
    next.onRestoreFinished.add([&](bool ok) { finished = ok; });
    next.initialize(kCatalog);  // the service reports owned products when it starts
    EXPECT_EQ(restoredNext, std::vector<std::string>{"noads"});
    next.restore();
    // One entry comes from initialize and one from restore. A restore reports products again even
    // if they were reported before, so listeners must cope with repeats.
    EXPECT_EQ(restoredNext, (std::vector<std::string>{"noads", "noads"}));
    EXPECT_TRUE(finished);
}

TEST_F(StoreTest, UnknownOwnedIdsAreKeptWhenTheFileIsRewritten) {
    {
        std::ofstream out(DataDir::path() / "purchases.txt");
        // The spaces, the carriage return and the blank line must all be gone from the rewritten
        // file, leaving the bare id.
        out << "  retired_pack \r\n\n";
    }
    store->initialize(kCatalog);
    // The id is not in the catalogue, so there is no product to hand to onRestored.
    EXPECT_TRUE(restored.empty());
    store->purchase("noads");
    store->confirm(true);
    std::string text;
    ASSERT_TRUE(readWholeFile(DataDir::path() / "purchases.txt", text));
    // The new id stands before the one that was already there, so a purchase rewrites the file and
    // does not append to it.
    EXPECT_EQ(text, "noads\nretired_pack\n");
}

TEST_F(StoreTest, RestoreBeforeStartReportsFailure) {
    // Optional, so that a callback that never ran (empty) differs from one that reported false.
    std::optional<bool> finished;
    store->onRestoreFinished.add([&](bool ok) { finished = ok; });
    store->restore();
    EXPECT_EQ(finished, false);
}

TEST_F(StoreTest, ButtonsHearOnlyTheirProductWhileEnabled) {
    store->initialize(kCatalog);
    std::vector<std::string> heard;
    GameObject* gold = nullptr;
    PurchaseButton* goldButton = nullptr;
    PurchaseButton* restoreButton = nullptr;
    loadScene([&](Scene& s) {
        gold = &s.create("GoldButton");
        goldButton = &gold->addComponent<PurchaseButton>();
        goldButton->productId = "gold_small";
        goldButton->onComplete = [&](const Product& p) { heard.push_back("done " + p.id); };
        goldButton->onFailed = [&](const Product& p, FailureReason r) {
            heard.push_back("failed " + p.id + " " + std::string(name(r)));
        };
        restoreButton = &s.create("Restore").addComponent<PurchaseButton>();
        restoreButton->kind = PurchaseButton::Kind::restore;
        restoreButton->onRestored = [&](const Product& p) { heard.push_back("restored " + p.id); };
    });
    // A click and a direct press both start the purchase: the first is refused and the second
    // accepted, giving the first two entries of heard.
    goldButton->onPointerClick(PointerEvent{});
    store->confirm(false);
    goldButton->press();
    store->confirm(true);
    // Neither button hears this: one is bound to another product, the other has only a restore
    // callback. It leaves noads owned for the restore below.
    store->purchase("noads");
    store->confirm(true);
    restoreButton->press();
    // The purchase after this completes in the store, but the inactive button adds no second "done
    // gold_small".
    gold->setActive(false);
    store->purchase("gold_small");
    store->confirm(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed gold_small UserCancelled", "done gold_small",
                                               "restored noads"}));
}

TEST(PurchaseSettingsTest, EnvironmentChoosesTheFailure) {
    struct Case {
        const char* value;
        std::optional<FailureReason> expected;
    };
    // "0" switches the failure off, a reason's name selects that reason, and text that is not
    // recognised still forces paymentDeclined.
    for (Case c : {Case{"0", std::nullopt}, Case{"1", FailureReason::paymentDeclined},
                   Case{"UserCancelled", FailureReason::userCancelled},
                   Case{"nonsense", FailureReason::paymentDeclined}}) {
        SCOPED_TRACE(c.value);
        setenv("OUTBREAK_PURCHASES_FAIL", c.value, 1);
        EXPECT_EQ(Settings::fromEnvironment().failWith, c.expected);
    }
    // Removes the variable so that later tests in this process do not inherit it, then checks that
    // an absent one forces nothing.
    unsetenv("OUTBREAK_PURCHASES_FAIL");
    EXPECT_FALSE(Settings::fromEnvironment().failWith);
}

}  // namespace
}  // namespace ob::purchases
