#pragma once
// The advertising service of one engine: both networks and the offline sandbox
// that stands in for their servers.
//
//   ads::Ads& ads = ads::Ads::of(engine);        // created on first use
//   ads.placement().initialize(ads.settings().gameId, false);
//   auto inter = ads.unit().createInterstitial(ads.settings().interstitialUnitId);
//   inter->load(ads::AdRequest{});
//
// The sandbox behaves like the networks' test modes: a load completes (or fails,
// with Settings::failLoads) after Settings::loadDelaySeconds of real time; a shown
// advertisement covers the screen with a placeholder that counts down
// Settings::adLengthSeconds and has a close button. Closing before the countdown
// ends counts as skipped: no reward. Only one full-screen advertisement shows at a
// time. Banners stay on screen, at their corner, until hidden or destroyed.
//
// The sandbox draws nothing itself: the game's overlay reads showing() and
// banners() every frame and calls closeShowing() from its close button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Engine.h"

namespace ob::ads {

class UnitAds;
class PlacementAds;

enum class Network { unit, placement };
enum class AdFormat { interstitial, rewarded, banner };

// The full-screen placeholder on screen now.
struct ShowingAd {
    Network network = Network::unit;
    AdFormat format = AdFormat::interstitial;
    std::string id;         // the ad unit or placement shown
    float secondsLeft = 0;  // countdown, real seconds; 0 once watched to the end
    bool watchedToEnd() const { return secondsLeft <= 0; }
};

// A banner on screen now.
struct VisibleBanner {
    Network network = Network::unit;
    std::string id;
    AdSize size;
    AdPosition position = AdPosition::bottom;
};

class Ads : public EngineSystem {
  public:
    // The engine's service, created with Settings::fromEnvironment() on first use.
    static Ads& of(Engine& engine);

    Ads(Engine& engine, Settings settings);
    ~Ads() override;

    const Settings& settings() const { return settings_; }
    // Replaces the settings; loads already under way keep their outcome.
    void configure(Settings settings) { settings_ = std::move(settings); }

    UnitAds& unit() { return *unit_; }
    PlacementAds& placement() { return *placement_; }

    // ---- what is on screen (the game's overlay draws it) ----
    const ShowingAd* showing() const { return showing_ ? &showing_->ad : nullptr; }
    // The placeholder's close button. Does nothing when no advertisement shows.
    void closeShowing();
    std::vector<VisibleBanner> banners() const;

    // ---- used by the networks ----
    // Calls `fn` after `realSeconds`, unless `alive` has expired by then.
    void after(float realSeconds, std::weak_ptr<void> alive, std::function<void()> fn);
    // Puts a full-screen placeholder up; `closed` receives whether it was watched
    // to the end. False (nothing shown) when another advertisement is on screen.
    bool present(ShowingAd ad, std::function<void(bool watchedToEnd)> closed);
    // Banners register a source of their on-screen state; it is asked every frame.
    using BannerSource = std::function<bool(VisibleBanner&)>;
    void addBannerSource(std::weak_ptr<void> alive, BannerSource source);

    void onBeforeUpdate(float dt) override;

  private:
    struct Timer {
        double at;  // real seconds since start
        std::weak_ptr<void> alive;
        std::function<void()> fn;
    };
    struct Showing {
        ShowingAd ad;
        std::function<void(bool)> closed;
    };
    struct Banner {
        std::weak_ptr<void> alive;
        BannerSource source;
    };

    Engine& engine_;
    Settings settings_;
    std::vector<Timer> timers_;
    std::unique_ptr<Showing> showing_;
    std::vector<Banner> bannerSources_;
    // Last: the networks register with the members above when they are made.
    std::unique_ptr<UnitAds> unit_;
    std::unique_ptr<PlacementAds> placement_;
};

}  // namespace ob::ads
