#pragma once
// The first advertising network: ad units. Each advertisement is an object made
// for an ad unit identifier, loaded with a request, shown once, then destroyed.
//
//   auto rewarded = ads.unit().createRewarded(ads.settings().rewardedUnitId);
//   rewarded->onUserEarnedReward.add([](const ads::Reward&) { ... });
//   rewarded->onAdFailedToLoad.add([](const ads::LoadAdError& e) { log(e.cause.message); });
//   rewarded->load(ads::AdRequest{});
//   if (rewarded->isLoaded()) rewarded->show();
//
// Reports are raised on the main thread during the frame (never inside load() or
// show()), except the closing reports, raised from the placeholder's close button.
// Whoever holds the shared pointer owns the advertisement; once the last holder
// lets go or destroy() is called, nothing more is reported.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/core/EventHub.h"

namespace ob::ads {

class Ads;

// Targeting of one load. The sandbox ignores its contents.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
};

// Why a load failed: the network's own error and its underlying cause.
struct LoadAdError : AdError {
    AdError cause;
};

struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

enum class AdState { idle, loading, loaded, showing, destroyed };

// What the three kinds share.
class UnitAd {
  public:
    virtual ~UnitAd();
    UnitAd(const UnitAd&) = delete;
    UnitAd& operator=(const UnitAd&) = delete;

    const std::string& adUnitId() const { return unitId_; }
    AdState state() const { return state_; }
    bool isLoaded() const { return state_ == AdState::loaded; }
    // Starts a load; a second load while one runs, or after destroy(), does nothing.
    void load(const AdRequest& request);
    // Frees the advertisement: pending loads are dropped, a banner leaves the screen.
    void destroy();

    EventHub<> onAdLoaded;
    EventHub<const LoadAdError&> onAdFailedToLoad;

  protected:
    UnitAd(Ads& ads, std::string unitId) : ads_(ads), unitId_(std::move(unitId)) {}
    virtual void loaded() {}
    Ads& ads_;
    std::string unitId_;
    AdState state_ = AdState::idle;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class FullScreenUnitAd : public UnitAd {
  public:
    // Shows the loaded advertisement; does nothing (logged) when it is not loaded or
    // another advertisement is on screen. An advertisement shows once: load again.
    void show();

    EventHub<> onAdOpening;
    EventHub<> onAdClosed;

  protected:
    FullScreenUnitAd(Ads& ads, std::string unitId, bool rewarded)
        : UnitAd(ads, std::move(unitId)), rewarded_(rewarded) {}
    virtual void closed(bool /*watchedToEnd*/) {}
    bool rewarded_;
};

class InterstitialAd : public FullScreenUnitAd {
  public:
    InterstitialAd(Ads& ads, std::string unitId)
        : FullScreenUnitAd(ads, std::move(unitId), false) {}
};

class RewardedAd : public FullScreenUnitAd {
  public:
    RewardedAd(Ads& ads, std::string unitId) : FullScreenUnitAd(ads, std::move(unitId), true) {}
    // Raised once per showing watched to the end, before onAdClosed.
    EventHub<const Reward&> onUserEarnedReward;

  protected:
    void closed(bool watchedToEnd) override;
};

class BannerView : public UnitAd {
  public:
    BannerView(Ads& ads, std::string unitId, AdSize size, AdPosition position);
    // A banner appears as soon as it has loaded; hide() and show() toggle it then.
    void show();
    void hide();
    bool visible() const { return visible_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

  protected:
    void loaded() override { visible_ = true; }

  private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
};

class UnitAds {
  public:
    explicit UnitAds(Ads& ads) : ads_(ads) {}
    // Starts the network; `done` is called on a later frame. Loads work without it.
    void initialize(std::function<void()> done = {});
    bool initialized() const { return initialized_; }

    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId);
    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);

  private:
    Ads& ads_;
    bool initialized_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace ob::ads
