/*
 * Runs ad units through a small state machine, with a liveness token guarding delayed work. load()
 * schedules a callback that ends in loaded or back in idle, and a full-screen show() needs loaded
 * and falls back to idle on closing. A banner instead registers a callback that describes it while
 * it is loaded and visible. Callbacks are tied to alive_, so replacing that token in destroy()
 * cuts them off.
 */
#include "platform/ads/UnitAds.h"

#include "platform/ads/Ads.h"
#include "platform/core/Log.h"

namespace ob::ads {
namespace {

constexpr int kNoFill = 3;
constexpr float kInitializeSeconds = 0.1f;

LoadAdError noFill() {
    LoadAdError e;
    e.code = kNoFill;
    e.domain = "sandbox.ads";
    e.message = "No fill.";
    e.cause.code = kNoFill;
    e.cause.domain = "sandbox.ads";
    e.cause.message = "The sandbox was told to fail every load (OUTBREAK_ADS_FAIL).";
    return e;
}

}  // namespace

UnitAd::~UnitAd() = default;

void UnitAd::load(const AdRequest&) {
    // A loaded unit may load again; it drops to loading, so show() refuses it until the delay
    // ends.
    if (state_ == AdState::loading || state_ == AdState::destroyed || state_ == AdState::showing)
        return;
    state_ = AdState::loading;
    // Read at the request, so changing the setting during the delay affects only later loads.
    bool fail = ads_.settings().failLoads;
    ads_.after(ads_.settings().loadDelaySeconds, alive_, [this, fail] {
        if (state_ != AdState::loading) return;
        if (fail) {
            // The state changes before the handlers run, because load() returns early while
            // loading and a handler could not retry.
            state_ = AdState::idle;
            onAdFailedToLoad.raise(noFill());
            return;
        }
        state_ = AdState::loaded;
        loaded();
        onAdLoaded.raise();
    });
}

void UnitAd::destroy() {
    state_ = AdState::destroyed;
    // Dropping the token cancels pending loads and takes a banner off screen.
    alive_ = std::make_shared<char>(0);
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
}

void FullScreenUnitAd::show() {
    if (state_ != AdState::loaded) {
        log::warning("Ads", "ad unit \"" + unitId_ + "\" is not loaded; nothing shown");
        return;
    }
    ShowingAd ad;
    ad.network = Network::unit;
    ad.format = rewarded_ ? AdFormat::rewarded : AdFormat::interstitial;
    ad.id = unitId_;
    std::weak_ptr<char> alive = alive_;
    bool shown = ads_.present(std::move(ad), [this, alive](bool watchedToEnd) {
        if (alive.expired()) return;
        state_ = AdState::idle;  // shown once; a new load is needed
        closed(watchedToEnd);
        // closed() can run a reward handler that destroys this unit, so the token is tested again
        // before touching members.
        if (alive.expired()) return;
        onAdClosed.raise();
    });
    // A refusal leaves the unit loaded, so show() can be tried again without a new load.
    if (!shown) {
        log::warning("Ads", "another advertisement is on screen; \"" + unitId_ + "\" waits");
        return;
    }
    state_ = AdState::showing;
    onAdOpening.raise();
}

void RewardedAd::closed(bool watchedToEnd) {
    if (watchedToEnd) onUserEarnedReward.raise(Reward{});
}

BannerView::BannerView(Ads& ads, std::string unitId, AdSize size, AdPosition position)
    : UnitAd(ads, std::move(unitId)), size_(size), position_(position) {
    ads_.addBannerSource(alive_, [this](VisibleBanner& out) {
        if (!visible_ || state_ != AdState::loaded) return false;
        out = {Network::unit, unitId_, size_, position_};
        return true;
    });
}

void BannerView::show() {
    // A call before loading finishes is dropped, not remembered.
    if (state_ == AdState::loaded) visible_ = true;
}

void BannerView::hide() {
    visible_ = false;
}

void UnitAds::initialize(std::function<void()> done) {
    ads_.after(kInitializeSeconds, alive_, [this, done = std::move(done)] {
        // Set before done runs, so the callback already sees the service as initialized.
        initialized_ = true;
        if (done) done();
    });
}

std::shared_ptr<InterstitialAd> UnitAds::createInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(ads_, std::move(unitId));
}

std::shared_ptr<RewardedAd> UnitAds::createRewarded(std::string unitId) {
    return std::make_shared<RewardedAd>(ads_, std::move(unitId));
}

std::shared_ptr<BannerView> UnitAds::createBanner(std::string unitId, AdSize size,
                                                  AdPosition position) {
    return std::make_shared<BannerView>(ads_, std::move(unitId), size, position);
}

}  // namespace ob::ads
