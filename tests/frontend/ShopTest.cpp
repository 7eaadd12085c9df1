// The weapon shop as the game builds it: buying, fitting and removing
// attachments, the stat bars and their previews, the conversion, rewarded
// videos and the purchase packs, and what a fitted gun is in a mission.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "FrontendFixture.h"
#include "game/frontend/FrontendScenes.h"
#include "game/frontend/ShopController.h"
#include "game/player/PlayerTemplates.h"
#include "game/records/Defaults.h"
#include "game/records/SaveRecords.h"
#include "game/stage/GameServices.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/ads/Ads.h"
#include "platform/core/DataDir.h"
#include "platform/purchases/PurchaseButton.h"

namespace ob::game {
namespace {

// The same index finds this gun in the saved list, in the shop's Gunsstats and Attachments and in
// the player's guntemps.
constexpr int kAK47 = 3;
// The order matters: these values are passed to selectAttachment and index attachmentsold.
enum : int { kHolo, kLazer, kSilencer, kX4, kFgrip, kX6 };

// The tests act through the shop's own button handlers and then read the store, so they check what
// was saved and not just what is shown. A test has to call open() before it uses shop.
class ShopTest : public test::FrontendFixture {
  protected:
    // The values asked for are written after the first-run records, so they are the ones that
    // remain, and before the scene loads, so the shop starts from them. Each call also puts back
    // the default weapon list, which drops earlier purchases.
    void open(int damn = 2, int gold = 0, int diamonds = 0) {
        writeFirstRunRecords(store());
        store().save(keys::damn, damn);
        store().save(keys::gundata, defaultWeaponList());
        store().save(keys::gold, gold);
        store().save(keys::diamonds, diamonds);
        installServices(*engine);
        // Only the two times are changed, on a copy of the current settings. A failLoads set
        // before open() therefore survives. The short times let a test load and watch a video
        // within half a second.
        ads::Settings quick = ads::Ads::of(*engine).settings();
        quick.loadDelaySeconds = 0.05f;
        quick.adLengthSeconds = 0.2f;
        ads::Ads::of(*engine).configure(quick);
        engine->registerScene(kShopScene, "Shop", buildShopScene);
        engine->loadScene(kShopScene);
        frames(3);
        for (GameObject* o : engine->liveObjects())
            if (auto* s = o->getComponent<ShopController>()) shop = s;
        ASSERT_NE(shop, nullptr);
    }
    // What the weapons tab and a gun button do.
    void weaponsPage(int gun) {
        shop->openmenu(kWeaponsPage);
        shop->selectobj(kFirstWeaponDisplay);
        shop->attachmentsgun(gun);
    }
    // Select, press Purchase, accept, close the success box.
    void buy(int attachment) {
        // Needs enough gold or diamonds, since a refused purchase opens the failure box instead.
        // The attachment ends up owned but not fitted; press() does the fitting.
        shop->selectAttachment(attachment);
        shop->purchaseBtn();
        shop->purchase();
        shop->closesucess();
    }
    // For owned attachments only, because the button would otherwise open the purchase question. A
    // second call undoes the first.
    void press(int attachment) {  // Equip or Unequip, as the button reads
        shop->selectAttachment(attachment);
        shop->purchaseBtn();
    }
    // The player a mission creates, carrying the whole arsenal from the saved records.
    GunInventory& armedPlayer() {
        // The templates have to be registered before the player is created from them. The weapons
        // take their attachments from the saved records, so all fitting in the shop must be done
        // before this call.
        registerPlayerTemplates(*engine);
        registerWeaponTemplates(*engine);
        GameObject* player = nullptr;
        loadScene(
            [&](Scene&) {
                player = engine->instantiate(weapon_templates::armedPlayer, {0, 1, 0});
            },
            "Mission");
        frames(5);
        return *player->getComponent<GunInventory>();
    }
    // Loads the record again on each call, so a comparison sees the last save and not a copy held
    // by the shop.
    Gundata saved(int gun) { return loadGundata(store()).value()[gun]; }
    int bar(const Ref<ui::Slider>& s) { return static_cast<int>(s->value()); }
    std::string label() { return shop->purText->text; }
    bool active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    ShopController* shop = nullptr;
};

TEST_F(ShopTest, BuyingChecksThePriceInItsCurrencyAndNeverFitsTheAttachment) {
    // The failing cases are one coin short, which tests the edge of the price: the holographic
    // sight costs 500 gold, so 499 fails and 500 leaves 0. The foregrip costs 100 diamonds, and
    // 5000 gold does not help. The 4x takes gold and leaves the 999 diamonds alone.
    struct Case {
        int attachment;
        int gold, diamonds;
        const char* failure;  // nullptr: bought
        int goldAfter, diamondsAfter;
    } cases[] = {
        {kHolo, 499, 0, "You Don't Have Enough Coins, You Need 1 More Gold.", 499, 0},
        {kHolo, 500, 0, nullptr, 0, 0},
        {kX4, 4000, 999, nullptr, 0, 999},
        {kFgrip, 5000, 99, "You Don't Have Enough Coins, You Need 1 More Diamonds.", 5000, 99},
        {kX6, 0, 50, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        // Cleared so that the check in open() cannot pass on the pointer from the previous round.
        shop = nullptr;
        open(2, c.gold, c.diamonds);
        weaponsPage(kAK47);
        shop->selectAttachment(c.attachment);
        EXPECT_EQ(label(), "Purchase");
        shop->purchaseBtn();
        ASSERT_TRUE(active(shop->popup));
        EXPECT_NE(shop->popupText->text.find("For AK47?"), std::string::npos);
        shop->purchase();
        EXPECT_EQ(store().load<int>(keys::gold), c.goldAfter);
        EXPECT_EQ(store().load<int>(keys::diamonds), c.diamondsAfter);
        Gundata g = saved(kAK47);
        // What a refused purchase must leave: a record with nothing but the gun's name set.
        Gundata none;
        none.gunname = "AK47";
        if (c.failure) {
            EXPECT_TRUE(active(shop->failedpopup));
            EXPECT_EQ(shop->failpouptext->text, c.failure);
            EXPECT_EQ(g, none);
            // The rest of the loop is about the success box and the new ownership, which a refused
            // purchase does not have.
            continue;
        }
        EXPECT_TRUE(active(shop->sucesspopup));
        EXPECT_EQ(shop->gold->text, std::to_string(c.goldAfter));
        EXPECT_FALSE(active(shop->attachmentsold[c.attachment]));  // the price tag goes
        shop->closesucess();
        EXPECT_EQ(label(), "Equip");
        EXPECT_FALSE(g.isequppedholo || g.isequppedx4 || g.isequppedx6 || g.isequppedfgrip);
        // The foregrip is left out because its only case above is refused.
        EXPECT_TRUE(g.isholo || g.isx4 || g.isx6);
    }
}

TEST_F(ShopTest, TheConfirmationNamesTheAttachmentAndTheGun) {
    open(2, 0, 0);
    weaponsPage(kAK47);
    shop->selectAttachment(kLazer);
    shop->purchaseBtn();
    EXPECT_EQ(shop->popupText->text, "Are You Sure You Want To Purchase Lazer For AK47?");
    shop->cancelpur();
    // The box may take a moment to close after the cancel, so it is checked a second later.
    seconds(1.0);
    EXPECT_FALSE(active(shop->popup));
}

TEST_F(ShopTest, ConversionPaysFiveThousandGoldForAHundredDiamonds) {
    open(0, 10, 99);
    shop->selectobj(kConversionItem);
    shop->purchaseBtn();
    EXPECT_EQ(shop->popupText->text,
              "Are You Sure You Want To Purchase 5000 Gold Coins For 100 Diamonds ?");
    shop->purchase();
    EXPECT_EQ(shop->failpouptext->text, "You Don't Have Enough Coins, You Need 1 More Diamonds.");
    EXPECT_EQ(store().load<int>(keys::gold), 10);
    // The record changes while the question is still open. The second try must read the balance
    // again, and so succeeds: 10 + 5000 gives 5010 gold, and 100 - 100 leaves no diamonds.
    store().save(keys::diamonds, 100);
    shop->purchase();
    EXPECT_EQ(store().load<int>(keys::gold), 5010);
    EXPECT_EQ(store().load<int>(keys::diamonds), 0);
    EXPECT_EQ(shop->diamonds->text, "0");
    shop->closesucess();
    EXPECT_EQ(label(), "Purchase");  // the conversion is no attachment to fit
}

TEST_F(ShopTest, SightsExcludeOneAnotherAndTheBarsFollowTheFit) {
    open(2, 100000, 1000);
    weaponsPage(kAK47);
    // Taken before anything is fitted; the bar values below are counted from it.
    const gunstats base = shop->Gunsstats[kAK47];
    for (int a : {kHolo, kLazer, kX6, kFgrip}) buy(a);
    press(kHolo);
    press(kLazer);
    EXPECT_TRUE(saved(kAK47).isequppedholo);
    // The holographic sight and the laser add one point of accuracy each.
    EXPECT_EQ(bar(shop->acc), base.accuracy + 1 + 1);
    // The 6x previews its gain over the holographic sight, then takes its place.
    shop->selectAttachment(kX6);
    EXPECT_EQ(label(), "Equip");
    // Accuracy now stands at base + 2. The 6x adds 3 but pushes out the holographic sight's 1, a
    // net gain of 2, so the preview shows base + 4. After fitting, the bar reads the same: laser 1
    // and 6x 3.
    EXPECT_EQ(bar(shop->accpos), base.accuracy + 2 + 2);
    shop->purchaseBtn();
    Gundata g = saved(kAK47);
    EXPECT_TRUE(g.isequppedx6);
    EXPECT_FALSE(g.isequppedholo);
    EXPECT_TRUE(g.isequppedlazer);
    EXPECT_EQ(bar(shop->acc), base.accuracy + 1 + 3);
    EXPECT_TRUE(active(shop->Attachments[kAK47].x6));
    EXPECT_FALSE(active(shop->Attachments[kAK47].holo));
    // The iron sight stays hidden because another sight is still fitted after the swap.
    EXPECT_FALSE(active(shop->Attachments[kAK47].ironSight));
    // The foregrip: recoil base - 2; selected again, the gain bar shows what removal gives.
    press(kFgrip);
    EXPECT_EQ(bar(shop->recoil), base.recoil - 2);
    shop->selectAttachment(kFgrip);
    EXPECT_EQ(label(), "Unequip");
    EXPECT_EQ(bar(shop->recoilpos), base.recoil - 2 + 2);
    shop->purchaseBtn();
    EXPECT_FALSE(saved(kAK47).isequppedfgrip);
    EXPECT_TRUE(saved(kAK47).isfgrip);  // removed, still owned
    EXPECT_EQ(bar(shop->recoil), base.recoil);
    EXPECT_FALSE(active(shop->Attachments[kAK47].fgrip));
}

TEST_F(ShopTest, LossBarsSitAtTheEndOfTheirStat) {
    open(2, 100000, 0);
    weaponsPage(kAK47);
    buy(kSilencer);
    press(kSilencer);
    // With the silencer already fitted, selecting it previews its removal, which costs one point
    // of damage.
    shop->selectAttachment(kSilencer);
    ASSERT_TRUE(active(&shop->dmgneg->gameObject()));
    EXPECT_EQ(bar(shop->dmgneg), 1);
    const float v = shop->dmg->value();
    const auto* rect = shop->dmgneg->gameObject().getComponent<ui::RectTransform>();
    // The stat bar runs to 10, so its unfilled part is 10 - v steps wide. The loss bar is moved
    // left by that width and the margin to meet the end of the filled part: with v at 6 the offset
    // is -(4 * barStep + lossBarMargin).
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -((10 - v) * shop->barStep + shop->lossBarMargin));
    shop->selectAttachment(kLazer);  // a new selection clears the old preview
    EXPECT_FALSE(shop->dmgneg->gameObject().activeSelf());
}

TEST_F(ShopTest, TheSavedPageChoosesWhereTheShopOpens) {
    // The saved number picks the page, and one beyond the known pages, such as 7, opens the same
    // page as 2.
    struct Case {
        int damn, page;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damn);
        shop = nullptr;
        open(c.damn, 0, 0);
        // Exactly one page is open, and the shadows are the reverse: the three closed pages have
        // theirs on.
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(active(shop->menus[p]), p == c.page);
            EXPECT_EQ(active(shop->shadows[p]), p != c.page);
        }
        if (c.page != kWeaponsPage) continue;
        // No gun is selected when the weapons page opens by itself, so the name is empty, the bars
        // are at 0 and no model is shown.
        EXPECT_EQ(shop->weaponname->text, "");
        for (const auto* s : {&shop->dmg, &shop->frate, &shop->acc, &shop->recoil})
            EXPECT_EQ(bar(*s), 0);
        for (const attachments& a : shop->Attachments) EXPECT_FALSE(active(a.model));
    }
}

TEST_F(ShopTest, PageThreeMakesGunSevenCurrent) {
    open(0);
    // Opening this page also changes the current gun without a gun button being pressed, and hides
    // the purchase button.
    shop->openmenu(3);
    EXPECT_EQ(shop->curgun, 7);
    EXPECT_FALSE(active(shop->purbtn));
}

TEST_F(ShopTest, EachWatchedVideoPaysTwentyDiamondsAndASkippedOneNothing) {
    open(1, 0, 5);
    shop->selectobj(kFreeDiamondsItem);
    ads::Ads& ads = ads::Ads::of(*engine);
    auto watch = [&](bool toTheEnd) {
        seconds(0.2);  // the advertisement loads
        shop->purchaseBtn();
        ASSERT_NE(ads.showing(), nullptr);
        // Longer than the 0.2 second video set in open(), so it has ended before it is closed.
        // Without this wait the close counts as a skip.
        if (toTheEnd) seconds(0.3);
        ads.closeShowing();
        frames(2);
    };
    watch(true);
    // Needs a second video to have loaded after the first was closed. The balance goes from 5 to
    // 25 to 45.
    watch(true);
    EXPECT_EQ(store().load<int>(keys::diamonds), 45);
    watch(false);
    EXPECT_EQ(store().load<int>(keys::diamonds), 45);
    EXPECT_EQ(shop->diamonds->text, "45");
    // The second network pays only for a video watched to the end.
    shop->onFinish("Rewarded_Android", ads::ShowResult::skipped);
    shop->onFinish("Rewarded_Android", ads::ShowResult::finished);
    EXPECT_EQ(store().load<int>(keys::diamonds), 65);
}

TEST_F(ShopTest, WithNoVideoAvailableTheFreeDiamondsDoNothing) {
    // Set before open(), which keeps it, so that no video can load while the shop is starting.
    ads::Settings failing;
    failing.failLoads = true;
    ads::Ads::of(*engine).configure(failing);
    open(1, 0, 5);
    // Longer than the loading delay, so a load has had time to fail before the button is pressed.
    seconds(0.3);
    shop->selectobj(kFreeDiamondsItem);
    shop->purchaseBtn();
    EXPECT_EQ(ads::Ads::of(*engine).showing(), nullptr);
    EXPECT_EQ(store().load<int>(keys::diamonds), 5);
}

TEST_F(ShopTest, PacksAreCreditedOnlyWhenThePurchaseCompletes) {
    open(0, 0, 0);
    purchases::Store& service = purchases::Store::of(*engine);
    // Buys a pack by its own button, which takes the place of the shared purchase button: item 1
    // is the gold pack, and any other item is taken as the diamond pack. The purchase stays
    // pending until it is confirmed, and a frame then lets the shop show the result.
    auto buyPack = [&](int item) {
        shop->selectobj(item);
        GameObject* button = item == 1 ? shop->purbtng10.get() : shop->purbtnd100.get();
        ASSERT_TRUE(button && button->activeSelf());
        EXPECT_FALSE(active(shop->purbtn));
        button->getComponent<purchases::PurchaseButton>()->press();
        ASSERT_TRUE(service.pending());
        service.confirm(true);
        frames(1);
    };
    purchases::Settings declined;
    // The purchase is confirmed in this case too; the setting alone makes it fail, so nothing may
    // be credited.
    declined.failWith = purchases::FailureReason::paymentDeclined;
    service.configure(declined);
    buyPack(1);
    EXPECT_EQ(store().load<int>(keys::gold), 0);
    EXPECT_TRUE(active(shop->failedpopup));
    EXPECT_EQ(shop->failpouptext->text, "Reason: PaymentDeclined");
    shop->closefail();
    service.configure(purchases::Settings{});
    buyPack(1);
    EXPECT_EQ(store().load<int>(keys::gold), 10000);
    buyPack(5);
    EXPECT_EQ(store().load<int>(keys::diamonds), 1000);
    EXPECT_TRUE(active(shop->sucesspopup));
    EXPECT_EQ(shop->diamonds->text, "1000");
    // The other credits, straight from the service's report.
    shop->purchasesuccess(1);
    EXPECT_FALSE(store().load<bool>(keys::ads));
    // Pays 40000 gold on top of the 10000 from the pack.
    shop->purchasesuccess(3);
    EXPECT_EQ(store().load<int>(keys::gold), 50000);
    // A number that stands for no pack must leave the balance as it is.
    shop->purchasesuccess(9);
    EXPECT_EQ(store().load<int>(keys::gold), 50000);
}

#ifdef OB_SAVE_TOOL
// The save tool's XML of `key`, without its layout's white space.
std::string saveToolGet(const std::string& key) {
    // The tool runs as a process of its own on the same data directory, so it sees only what has
    // reached the disk. Its error output is folded into the text.
    const std::string cmd = std::string(OB_SAVE_TOOL) + " --data-dir " + DataDir::path().string() +
                            " get " + key + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    // Takes out every space and line break, also inside values, so the tests can search for tags
    // and values written without gaps.
    std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
    return out;
}

// One gun's record as the save tool prints it.
std::string savedGun(const std::string& name) {
    // Cuts from the gun's name to the end of its record, so a match in another gun's record does
    // not count. The result is empty if the gun is not found.
    const std::string all = saveToolGet("gundata");
    const std::size_t from = all.find("<gunname>" + name + "</gunname>");
    if (from == std::string::npos) return "";
    return all.substr(from, all.find("</Gundata>", from) - from);
}

TEST_F(ShopTest, TheSaveToolReadsEveryFitAndRemoval) {
    open(2, 100000, 0);
    weaponsPage(kAK47);
    buy(kSilencer);
    const std::string owned = "<issilencer>true</issilencer>";
    const std::string fitted = "<isequppedsilencer>true</isequppedsilencer>";
    EXPECT_NE(savedGun("AK47").find(owned), std::string::npos) << savedGun("AK47");
    EXPECT_EQ(savedGun("AK47").find(fitted), std::string::npos);
    press(kSilencer);
    EXPECT_NE(savedGun("AK47").find(fitted), std::string::npos);
    // Fitting one gun must not touch another gun's record.
    EXPECT_EQ(savedGun("Pistol").find(fitted), std::string::npos);
    press(kSilencer);
    EXPECT_EQ(savedGun("AK47").find(fitted), std::string::npos);
    EXPECT_NE(savedGun("AK47").find(owned), std::string::npos);
    // The silencer costs 2000 gold, and only the purchase is charged: 100000 - 2000 leaves 98000
    // after fitting and removing it.
    EXPECT_NE(saveToolGet("gold").find("<int>98000</int>"), std::string::npos);
}
#endif

// What the shop fits is what the player carries into the next mission.
TEST_F(ShopTest, AGunFittedInTheShopCarriesItsAttachmentsIntoAMission) {
    open(2, 100000, 1000);
    weaponsPage(kAK47);
    // Holds just one sight, since fitting a second would remove the first. The gold and diamonds
    // given to open() cover all four.
    for (int a : {kSilencer, kFgrip, kX6, kLazer}) {
        buy(a);
        press(a);
    }
    GunInventory& inventory = armedPlayer();
    GunScript& ak = *inventory.guntemps[kAK47]->getComponent<GunScript>();
    GunScript& pistol = *inventory.guntemps[0]->getComponent<GunScript>();
    EXPECT_TRUE(ak.silencer);
    EXPECT_TRUE(ak.foregrip);
    EXPECT_TRUE(ak.laser);
    EXPECT_EQ(ak.scope, scopetype::x6);
    // The guns differ by 2 without attachments, so anything above that has to come from the
    // silencer.
    EXPECT_GT(ak.damage, pistol.damage + 2);  // 32 + the silencer against the pistol's 30
    EXPECT_FALSE(pistol.silencer);
    EXPECT_EQ(pistol.scope, scopetype::def);
}

// The bars agree with the guns as a mission creates them: a gun that hits
// harder, fires faster or kicks more never shows less of it than one that does not.
TEST_F(ShopTest, TheBarsRankTheGunsAsTheirMissionNumbersDo) {
    // The default weapon list has nothing fitted, so the guns are compared by their own numbers.
    open(2);
    GunInventory& inventory = armedPlayer();
    auto gun = [&](std::size_t i) -> GunScript& {
        return *inventory.guntemps[i]->getComponent<GunScript>();
    };
    // Goes through the pairs in both orders, so each check only has to look at a being greater
    // than b. Two guns with different numbers may share a bar value, since the bars have whole
    // steps; only a reversed order fails. A gun against itself cannot fail a strict comparison.
    for (std::size_t a = 0; a < shopGunNames.size(); ++a)
        for (std::size_t b = 0; b < shopGunNames.size(); ++b) {
            SCOPED_TRACE(std::string(shopGunNames[a]) + " against " + std::string(shopGunNames[b]));
            const gunstats sa = arsenalStats(a), sb = arsenalStats(b);
            // More of a number never shows as less of its bar.
            EXPECT_FALSE(gun(a).damage > gun(b).damage && sa.Damage < sb.Damage);
            EXPECT_FALSE(gun(a).roundsPerSecond > gun(b).roundsPerSecond &&
                         sa.firerate < sb.firerate);
            // The bar stands for both directions of the kick together, so their sum is compared.
            const float kickA = gun(a).recoilAmount_z_ + gun(a).recoilAmount_y_;
            const float kickB = gun(b).recoilAmount_z_ + gun(b).recoilAmount_y_;
            EXPECT_FALSE(kickA > kickB && sa.recoil < sb.recoil);
            // A tighter aimed spread never shows as less accuracy.
            EXPECT_FALSE(gun(a).gunPrecision_aiming < gun(b).gunPrecision_aiming &&
                         sa.accuracy < sb.accuracy);
        }
    for (std::size_t a = 0; a < shopGunNames.size(); ++a) {
        const gunstats s = arsenalStats(a);
        // No bar may be empty or overflow, and attachments need room as well. The laser's 1 and
        // the 6x's 3 keep plain accuracy at 6 or less, the silencer keeps damage at 9 or less, and
        // the foregrip keeps recoil at 2 or more.
        for (int v : {s.Damage, s.firerate, s.accuracy, s.recoil}) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 10);
        }
        EXPECT_LE(s.Damage + 1, 10);    // a silencer's step still shows
        EXPECT_LE(s.accuracy + 4, 10);  // laser and 6x
        EXPECT_GE(s.recoil - 2, 0);     // a foregrip
    }
    // An index just past the last gun gives zeros, which no real gun has, since their values start
    // at 1.
    EXPECT_EQ(arsenalStats(shopGunNames.size()).Damage, 0);
}

}  // namespace
}  // namespace ob::game
