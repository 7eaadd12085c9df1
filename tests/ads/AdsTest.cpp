/*
 * Drives the ad service through simulated seconds and checks what its two front ends, unit() and
 * placement(), report. Both share one Ads system, so a full-screen ad started from either is seen
 * through showing() and closed with closeShowing(), and banners from either are listed by
 * banners(). The tests follow the same path: load, let the delay pass, show, then look at the
 * callbacks and the service's state.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads/Ads.h"
#include "platform/ads/PlacementAds.h"
#include "platform/ads/UnitAds.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace ob::ads {
namespace {

// Every load takes 0.5 s here, so the seconds(1) used after load() is enough for it to finish or
// fail, and a full-screen ad counts as watched after 5 s.
class AdsTest : public test::EngineFixture {
  protected:
    AdsTest() {
        Settings s;
        s.loadDelaySeconds = 0.5f;
        s.adLengthSeconds = 5.0f;
        ads = &engine->addSystem<Ads>(*engine, s);
    }
    void failLoads() {
        // Starts from the current settings, so the short delay and ad length set above stay in
        // force.
        Settings s = ads->settings();
        s.failLoads = true;
        ads->configure(s);
    }
    Ads* ads;
};

// Remembers every report of the placement network, in order.
struct Recorder : PlacementListener {
    std::vector<std::string> lines;
    void onReady(const std::string& p) override { lines.push_back("ready " + p); }
    void onError(const std::string&) override { lines.push_back("error"); }
    void onStart(const std::string& p) override { lines.push_back("start " + p); }
    void onFinish(const std::string& p, ShowResult r) override {
        lines.push_back("finish " + p + " " + std::string(name(r)));
    }
    void onLoaded(const std::string& p) override { lines.push_back("loaded " + p); }
    void onFailedToLoad(const std::string& p, LoadError e, const std::string&) override {
        lines.push_back("failed " + p + " " + std::string(name(e)));
    }
    // Handed over with the listener as its sign of life; resetting it stands for the listener
    // going away.
    std::shared_ptr<char> alive = std::make_shared<char>(0);
};

TEST_F(AdsTest, InterstitialLoadsAfterTheDelayAndShowsOnce) {
    auto inter = ads->unit().createInterstitial("unit/i");
    int loaded = 0, closed = 0;
    inter->onAdLoaded.add([&] { ++loaded; });
    inter->onAdClosed.add([&] { ++closed; });
    inter->load(AdRequest{});
    seconds(0.3);
    // 0.3 s is short of the 0.5 s delay; the next step brings the total to 0.6 s, past it.
    EXPECT_FALSE(inter->isLoaded());
    seconds(0.3);
    EXPECT_TRUE(inter->isLoaded());
    EXPECT_EQ(loaded, 1);

    inter->show();
    ASSERT_NE(ads->showing(), nullptr);
    EXPECT_EQ(ads->showing()->id, "unit/i");
    EXPECT_EQ(ads->showing()->format, AdFormat::interstitial);
    // The loaded ad is used up as soon as it is shown, not when it is closed.
    EXPECT_FALSE(inter->isLoaded());
    ads->closeShowing();
    EXPECT_EQ(ads->showing(), nullptr);
    EXPECT_EQ(closed, 1);

    inter->show();  // shown once: a new load is needed
    EXPECT_EQ(ads->showing(), nullptr);
}

TEST_F(AdsTest, RewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watchSeconds;
        int rewards;
    };
    // The cases lie on both sides of the 5 s ad length: 4.9 s earns nothing, 5.1 s earns one
    // reward, and 9.0 s still earns just one.
    for (Case c : {Case{0, 0}, Case{2.0, 0}, Case{4.9, 0}, Case{5.1, 1}, Case{9.0, 1}}) {
        SCOPED_TRACE(c.watchSeconds);
        auto rewarded = ads->unit().createRewarded("unit/r");
        int rewards = 0, closed = 0;
        rewarded->onUserEarnedReward.add([&](const Reward&) { ++rewards; });
        // The check inside the handler makes a second close report fail at the moment it arrives.
        rewarded->onAdClosed.add([&] {
            EXPECT_EQ(closed, 0);
            ++closed;
        });
        rewarded->load(AdRequest{});
        seconds(1);
        rewarded->show();
        seconds(c.watchSeconds);
        ads->closeShowing();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(AdsTest, CountdownRunsWhileTheGameIsPaused) {
    auto rewarded = ads->unit().createRewarded("unit/r");
    int rewards = 0;
    rewarded->onUserEarnedReward.add([&](const Reward&) { ++rewards; });
    // Set before the load, so both the load delay and the countdown have to run on time that
    // ignores the scale.
    Time::setTimeScale(0);
    rewarded->load(AdRequest{});
    seconds(1);
    ASSERT_TRUE(rewarded->isLoaded());
    rewarded->show();
    seconds(5.5);
    // Has to be read before closeShowing(), after which showing() is null.
    EXPECT_TRUE(ads->showing()->watchedToEnd());
    ads->closeShowing();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, FailedLoadsReportTheCause) {
    failLoads();
    auto inter = ads->unit().createInterstitial("unit/i");
    auto banner = ads->unit().createBanner("unit/b", AdSize::banner(), AdPosition::bottomLeft);
    std::vector<std::string> causes;
    // The casts give both elements the same pointer type; a braced list of two different types
    // could not be deduced.
    for (UnitAd* ad : {static_cast<UnitAd*>(inter.get()), static_cast<UnitAd*>(banner.get())}) {
        ad->onAdFailedToLoad.add([&](const LoadAdError& e) { causes.push_back(e.cause.message); });
        ad->load(AdRequest{});
    }
    seconds(1);
    ASSERT_EQ(causes.size(), 2u);
    EXPECT_FALSE(causes[0].empty());
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_TRUE(ads->banners().empty());
    inter->show();
    EXPECT_EQ(ads->showing(), nullptr);
}

TEST(AdSettingsTest, EnvironmentMakesLoadsFail) {
    struct Case {
        const char* value;
        bool fails;
    };
    // The value decides, not the mere presence of the variable: "maybe" leaves loads working.
    for (Case c : {Case{"1", true}, Case{"true", true}, Case{"0", false}, Case{"maybe", false}}) {
        SCOPED_TRACE(c.value);
        setenv("OUTBREAK_ADS_FAIL", c.value, 1);
        EXPECT_EQ(Settings::fromEnvironment().failLoads, c.fails);
    }
    // Covers the unset case and keeps the variable from leaking into later tests of the same
    // process.
    unsetenv("OUTBREAK_ADS_FAIL");
    EXPECT_FALSE(Settings::fromEnvironment().failLoads);
    Settings failing;
    failing.failLoads = true;
    // With the variable unset, the flag in the settings passed in is kept.
    EXPECT_TRUE(Settings::fromEnvironment(failing).failLoads);
}

TEST_F(AdsTest, DestroyedAdsReportNothing) {
    auto inter = ads->unit().createInterstitial("unit/i");
    int loaded = 0;
    inter->onAdLoaded.add([&] { ++loaded; });
    inter->load(AdRequest{});
    // Destroyed inside the 0.5 s delay, so the load is still pending and must end without a
    // report.
    inter->destroy();
    seconds(1);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(inter->isLoaded());

    auto dropped = ads->unit().createRewarded("unit/r");
    dropped->load(AdRequest{});
    // No expectation follows: the test is that the pending load gets through the next second
    // although its ad has no owner.
    dropped.reset();  // the last holder lets go while the load is under way
    seconds(1);
}

TEST_F(AdsTest, OneFullScreenAdvertisementAtATime) {
    auto a = ads->unit().createInterstitial("unit/a");
    auto b = ads->unit().createInterstitial("unit/b");
    a->load(AdRequest{});
    b->load(AdRequest{});
    seconds(1);
    a->show();
    // Refused while the first ad is up, and neither queued nor used up: after the close it takes
    // another show() to bring this one up.
    b->show();
    EXPECT_EQ(ads->showing()->id, "unit/a");
    EXPECT_TRUE(b->isLoaded());  // still there for later
    ads->closeShowing();
    b->show();
    EXPECT_EQ(ads->showing()->id, "unit/b");
}

TEST_F(AdsTest, UnitBannerAppearsOnLoadAtItsCorner) {
    auto banner = ads->unit().createBanner("unit/b", AdSize::banner(), AdPosition::bottomRight);
    banner->load(AdRequest{});
    seconds(1);
    // A unit banner appears from load() alone, whereas a placement banner waits for showBanner().
    auto shown = ads->banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, AdPosition::bottomRight);
    EXPECT_EQ(shown[0].size.width, 320);
    // Hiding keeps the banner loaded, so show() brings it back without another load; destroy()
    // removes it for good.
    banner->hide();
    EXPECT_TRUE(ads->banners().empty());
    banner->show();
    EXPECT_EQ(ads->banners().size(), 1u);
    banner->destroy();
    EXPECT_TRUE(ads->banners().empty());
}

TEST_F(AdsTest, PlacementsNeedTheNetworkInitialised) {
    Recorder rec;
    ads->placement().addListener(rec, rec.alive);
    // initialize() is left out on purpose, so the load must end in a failure report rather than
    // silence.
    ads->placement().load("Interstitial_Android");
    seconds(1);
    EXPECT_EQ(rec.lines, std::vector<std::string>{"failed Interstitial_Android INITIALIZE_FAILED"});
    EXPECT_FALSE(ads->placement().isReady("Interstitial_Android"));
}

TEST_F(AdsTest, PlacementShowingReportsStartAndResult) {
    Recorder rec;
    ads->placement().initialize("game", false);
    ads->placement().addListener(rec, rec.alive);
    ads->placement().load("Rewarded_Android");
    seconds(1);
    ASSERT_TRUE(ads->placement().isReady("Rewarded_Android"));
    ads->placement().show("Rewarded_Android");
    EXPECT_EQ(ads->showing()->format, AdFormat::rewarded);
    EXPECT_FALSE(ads->placement().isReady("Rewarded_Android"));
    // One second of the 5 s ad, so closing it now reports SKIPPED; the second round waits 6 s and
    // reports FINISHED.
    seconds(1);
    ads->closeShowing();

    ads->placement().load("Rewarded_Android");
    seconds(1);
    ads->placement().show("Rewarded_Android");
    seconds(6);
    ads->closeShowing();
    // Comparing the whole list checks the order as well: each load gives "loaded" before "ready",
    // and each showing gives "start" before its result.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{
                             "loaded Rewarded_Android", "ready Rewarded_Android",
                             "start Rewarded_Android", "finish Rewarded_Android SKIPPED",
                             "loaded Rewarded_Android", "ready Rewarded_Android",
                             "start Rewarded_Android", "finish Rewarded_Android FINISHED"}));
}

TEST_F(AdsTest, PlacementFailuresAndForgottenListeners) {
    failLoads();
    Recorder rec, gone;
    ads->placement().initialize("game", true);
    ads->placement().addListener(rec, rec.alive);
    ads->placement().addListener(gone, gone.alive);
    // Only the token goes; the recorder itself still exists, so a stray report would show up in
    // gone.lines.
    gone.alive.reset();  // its screen was destroyed
    ads->placement().load("Interstitial_Android");
    ads->placement().loadBanner("Banner_Android");
    seconds(1);
    // Interstitial and banner failures reach the same listener, in the order the loads were asked
    // for.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"failed Interstitial_Android NO_FILL",
                                                   "failed Banner_Android NO_FILL"}));
    EXPECT_TRUE(gone.lines.empty());
    ads->placement().show("Interstitial_Android");
    EXPECT_EQ(ads->showing(), nullptr);
    EXPECT_FALSE(ads->placement().isBannerLoaded());
}

TEST_F(AdsTest, PlacementBannerLoadsThenShowsAndHides) {
    ads->placement().initialize("game", true);
    // Asked for before any load, so nothing appears, and the request is not remembered: the banner
    // stays hidden after loading too.
    ads->placement().showBanner("Banner_Android");
    EXPECT_TRUE(ads->banners().empty());
    ads->placement().loadBanner("Banner_Android");
    seconds(1);
    ASSERT_TRUE(ads->placement().isBannerLoaded());
    EXPECT_TRUE(ads->banners().empty());  // loaded, not yet shown
    // Set after loading but before showing, and still applied to the banner when it appears.
    ads->placement().setBannerPosition(AdPosition::bottomLeft);
    ads->placement().showBanner("Banner_Android");
    ASSERT_EQ(ads->banners().size(), 1u);
    EXPECT_EQ(ads->banners()[0].position, AdPosition::bottomLeft);
    ads->placement().hideBanner();
    EXPECT_TRUE(ads->banners().empty());
}

TEST_F(AdsTest, ServiceIsCreatedOncePerEngine) {
    // The fixture has already added the system, so of() must find that one instead of making a
    // second.
    EXPECT_EQ(&Ads::of(*engine), ads);
}

}  // namespace
}  // namespace ob::ads
