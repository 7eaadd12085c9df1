/*
 * Requests ads from both networks at start and shows them on a button press. The unit network
 * reports through handlers attached to its ad objects, the placement network through this class as
 * its listener, and both write to the same two text fields. The networks are initialized in awake,
 * so they are set up before start requests anything.
 */
#include "game/frontend/testing.h"

#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"

namespace ob::game {

void testing::awake() {
    ads::Ads& ads = ads::Ads::of(engine());
    ads.placement().initialize(ads.settings().gameId, true);
    ads.unit().initialize();
}

void testing::start() {
    ads::Ads& ads = ads::Ads::of(engine());
    const ads::Settings& s = ads.settings();
    // Registered before the loads, so an early failure is not lost.
    ads.placement().addListener(*this, token());
    ads.placement().load(s.interstitialPlacement);
    ads.placement().load(s.rewardedPlacement);
    ads.placement().loadBanner(s.bannerPlacement);

    Ref<testing> self = this;
    // Builds one failure handler per kind of ad. The label is copied into the returned handler,
    // which can run long after start has returned; the Ref is tested because this screen may be
    // gone by then.
    auto failed = [self](std::string what) {
        return [self, what](const ads::LoadAdError& e) {
            if (self) self->report(" load failed " + what + " marlin : " + e.cause.message);
        };
    };
    rewarded = ads.unit().createRewarded(s.testRewardedUnitId);
    rewarded->onUserEarnedReward.add([self](const ads::Reward&) {
        if (self && self->rewardgave) self->rewardgave->text = "Reward Given marlin";
    });
    rewarded->onAdFailedToLoad.add(failed("reward"));
    banner = ads.unit().createBanner(s.testBannerUnitId, ads::AdSize::banner(),
                                     ads::AdPosition::bottomLeft);
    banner->onAdFailedToLoad.add(failed("banner"));
    inter = ads.unit().createInterstitial(s.testInterstitialUnitId);
    inter->onAdFailedToLoad.add(failed("inters"));
    // Loading begins only after the handlers are attached, so a failure reported at once still
    // reaches the log.
    rewarded->load(ads::AdRequest{});
    banner->load(ads::AdRequest{});
    inter->load(ads::AdRequest{});
}

void testing::report(const std::string& line) {
    // Lines are appended, so earlier failures stay readable; without the text field they are
    // dropped.
    if (debug) debug->text += "\n" + line;
}

void testing::loadadinst(bool first) {
    ads::Ads& ads = ads::Ads::of(engine());
    if (first) {
        // A press before the ad is loaded does nothing, and no new load is requested here.
        if (inter && inter->isLoaded()) inter->show();
    } else if (ads.placement().isReady(ads.settings().interstitialPlacement)) {
        ads.placement().show(ads.settings().interstitialPlacement);
    }
}

void testing::loadreward(bool first) {
    ads::Ads& ads = ads::Ads::of(engine());
    if (first) {
        if (rewarded && rewarded->isLoaded()) rewarded->show();
    } else if (ads.placement().isReady(ads.settings().rewardedPlacement)) {
        ads.placement().show(ads.settings().rewardedPlacement);
    }
}

void testing::loadbanner(bool first) {
    ads::Ads& ads = ads::Ads::of(engine());
    if (first) {
        // The unit banner needs only to exist, while the placement banner below must have finished
        // loading.
        if (banner) banner->show();
    } else if (ads.placement().isBannerLoaded()) {
        ads.placement().showBanner(ads.settings().bannerPlacement);
    }
}

void testing::onFinish(const std::string& placement, ads::ShowResult result) {
    const ads::Settings& s = ads::Ads::of(engine()).settings();
    // Results for other placements, and rewarded ads that were not watched to the end, give no
    // notice.
    if (placement == s.rewardedPlacement && result == ads::ShowResult::finished && rewardgave)
        rewardgave->text = "Reward Given Tarpon";
}

void testing::onFailedToLoad(const std::string& placement, ads::LoadError error,
                             const std::string&) {
    const ads::Settings& s = ads::Ads::of(engine()).settings();
    std::string kind(ads::name(error));
    // The placement tells which kind of ad failed; one outside these three writes nothing.
    if (placement == s.rewardedPlacement)
        report(" load failed reward tarpon : " + kind);
    else if (placement == s.interstitialPlacement)
        report(" load failed inters tarpon : " + kind);
    else if (placement == s.bannerPlacement)
        report(" load failed banner tarpon : " + kind);
}

}  // namespace ob::game
