#pragma once
// The second advertising network: placements named by the publisher
// ("Interstitial_Android", "Rewarded_Android", "Banner_Android"). The network is
// initialised once with the game identifier; placements are loaded, asked whether
// they are ready and shown by name, and every outcome reaches the listeners.
//
//   ads.placement().initialize(ads.settings().gameId, /*testMode=*/false);
//   ads.placement().addListener(*this, token());   // a component: its liveness token
//   ads.placement().load("Rewarded_Android");
//   if (ads.placement().isReady("Rewarded_Android")) ads.placement().show("Rewarded_Android");
//
// Reports come on a later frame than the call that caused them, except onStart
// (inside show()) and onFinish (from the placeholder's close button).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace ob::ads {

class Ads;

enum class ShowResult { failed, skipped, finished };
enum class LoadError { initializeFailed, internalError, invalidArgument, noFill, timeout };

// The network's names of the results and load errors ("FINISHED", "NO_FILL", ...).
std::string_view name(ShowResult result);
std::string_view name(LoadError error);

class PlacementListener {
  public:
    virtual ~PlacementListener() = default;
    virtual void onReady(const std::string& /*placement*/) {}
    virtual void onError(const std::string& /*message*/) {}
    virtual void onStart(const std::string& /*placement*/) {}
    virtual void onFinish(const std::string& /*placement*/, ShowResult /*result*/) {}
    virtual void onLoaded(const std::string& /*placement*/) {}
    virtual void onFailedToLoad(const std::string& /*placement*/, LoadError /*error*/,
                                const std::string& /*message*/) {}
};

class PlacementAds {
  public:
    explicit PlacementAds(Ads& ads);

    // An empty game identifier fails (logged, onError); loads then fail with
    // initializeFailed. Test mode marks the placeholder as a test advertisement.
    void initialize(std::string gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }

    // `alive` is the listener's liveness token: once it expires the listener is
    // forgotten, so a destroyed screen is never called. Adding twice does nothing.
    void addListener(PlacementListener& listener, std::weak_ptr<void> alive);
    void removeListener(PlacementListener& listener);

    void load(const std::string& placement);
    bool isReady(const std::string& placement) const;
    // Shows a ready placement; it must be loaded again afterwards. Not ready: onError.
    void show(const std::string& placement);

    // The banner placement: loaded once, then shown and hidden at its position.
    void loadBanner(const std::string& placement);
    bool isBannerLoaded() const { return bannerLoaded_; }
    void showBanner(const std::string& placement);
    void hideBanner();
    void setBannerPosition(AdPosition position) { bannerPosition_ = position; }

  private:
    struct Listener {
        PlacementListener* listener;
        std::weak_ptr<void> alive;
    };
    enum class State { loading, ready };
    template <class Fn>
    void notify(Fn&& fn);
    bool failLoad(const std::string& placement, LoadError& error, std::string& message) const;

    Ads& ads_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::vector<Listener> listeners_;
    std::map<std::string, State, std::less<>> placements_;
    std::string bannerPlacement_;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    AdPosition bannerPosition_ = AdPosition::bottom;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace ob::ads
