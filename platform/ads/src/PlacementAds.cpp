/*
 * Walks each full-screen placement through absent, loading and ready, and back to absent once it
 * is shown. Loads finish through timers on the shared Ads service, which also owns the one
 * full-screen slot that show() competes for. The banner lives apart from that map in its own name
 * and flags, which the service reads through a registered source. Outcomes reach listeners through
 * notify(), and alive_ guards the delayed callbacks that capture this object. initialize() with a
 * game identifier has to come before a load can succeed.
 */
#include "platform/ads/PlacementAds.h"

#include <algorithm>

#include "platform/ads/Ads.h"
#include "platform/core/Log.h"

namespace ob::ads {
namespace {

constexpr float kInitializeSeconds = 0.1f;

}  // namespace

std::string_view name(ShowResult result) {
    switch (result) {
        case ShowResult::failed:
            return "FAILED";
        case ShowResult::skipped:
            return "SKIPPED";
        case ShowResult::finished:
            return "FINISHED";
    }
    return "FAILED";
}

std::string_view name(LoadError error) {
    switch (error) {
        case LoadError::initializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::internalError:
            return "INTERNAL_ERROR";
        case LoadError::invalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::noFill:
            return "NO_FILL";
        case LoadError::timeout:
            return "TIMEOUT";
    }
    return "INTERNAL_ERROR";
}

PlacementAds::PlacementAds(Ads& ads) : ads_(ads) {
    // Visible and loaded are separate conditions: replacing a loaded banner clears only the
    // second, so the old one leaves the screen while the wish to show a banner survives.
    ads_.addBannerSource(alive_, [this](VisibleBanner& out) {
        if (!bannerVisible_ || !bannerLoaded_) return false;
        out = {Network::placement, bannerPlacement_, AdSize::banner(), bannerPosition_};
        return true;
    });
}

// Drops listeners whose token has expired, then calls the rest. A listener added during a round
// first hears the next one.
template <class Fn>
void PlacementAds::notify(Fn&& fn) {
    std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    // A copy: listeners may add or remove listeners while being told.
    std::vector<Listener> now = listeners_;
    // Checked again for each entry, because an earlier listener in this round may have destroyed a
    // later one.
    for (const Listener& l : now)
        if (!l.alive.expired()) fn(*l.listener);
}

void PlacementAds::initialize(std::string gameId, bool testMode) {
    testMode_ = testMode;
    if (gameId.empty()) {
        log::warning("Ads", "no game identifier for the placement network; it stays off");
        ads_.after(kInitializeSeconds, alive_, [this] {
            notify([](PlacementListener& l) { l.onError("initialization failed: no game id"); });
        });
        return;
    }
    initialized_ = true;
}

void PlacementAds::addListener(PlacementListener& listener, std::weak_ptr<void> alive) {
    // An expired entry with the same address does not count as a duplicate, since a new object may
    // occupy the memory of a destroyed one.
    for (const Listener& l : listeners_)
        if (l.listener == &listener && !l.alive.expired()) return;
    listeners_.push_back({&listener, std::move(alive)});
}

void PlacementAds::removeListener(PlacementListener& listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == &listener; });
}

// Returns true when a load must fail and fills both outputs; on false they are left untouched. The
// first matching reason wins, so an empty name before initialisation reports initializeFailed, not
// invalidArgument.
bool PlacementAds::failLoad(const std::string& placement, LoadError& error,
                            std::string& message) const {
    if (!initialized_) {
        error = LoadError::initializeFailed;
        message = "the network is not initialised";
    } else if (placement.empty()) {
        error = LoadError::invalidArgument;
        message = "no placement name";
    } else if (ads_.settings().failLoads) {
        error = LoadError::noFill;
        message = "the sandbox was told to fail every load (OUTBREAK_ADS_FAIL)";
    } else {
        return false;
    }
    return true;
}

void PlacementAds::load(const std::string& placement) {
    auto it = placements_.find(placement);
    if (it != placements_.end()) return;  // loading or ready already
    LoadError error{};
    std::string message;
    bool fail = failLoad(placement, error, message);
    // A failing load leaves no entry, so the same placement can be loaded again at once.
    if (!fail) placements_[placement] = State::loading;
    // The outcome is fixed at the call, and the lambda holds copies because the caller's string
    // may be gone when the timer fires.
    ads_.after(ads_.settings().loadDelaySeconds, alive_, [=, this] {
        if (fail) {
            notify([&](PlacementListener& l) { l.onFailedToLoad(placement, error, message); });
            return;
        }
        auto found = placements_.find(placement);
        if (found == placements_.end() || found->second != State::loading) return;
        // Ready is set before anyone is told, so a listener may call show() from onLoaded; onReady
        // still follows.
        found->second = State::ready;
        notify([&](PlacementListener& l) { l.onLoaded(placement); });
        notify([&](PlacementListener& l) { l.onReady(placement); });
    });
}

bool PlacementAds::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second == State::ready;
}

void PlacementAds::show(const std::string& placement) {
    if (!isReady(placement)) {
        std::string message = "placement \"" + placement + "\" is not ready";
        log::warning("Ads", message);
        notify([&](PlacementListener& l) { l.onError(message); });
        return;
    }
    ShowingAd ad;
    ad.network = Network::placement;
    ad.format = AdFormat::interstitial;
    // Only the name set as rewardedPlacement counts as rewarded; other names show as
    // interstitials.
    if (placement == ads_.settings().rewardedPlacement) ad.format = AdFormat::rewarded;
    ad.id = placement;
    // present() takes no liveness token, so the closing callback carries its own and checks it
    // before touching this object.
    std::weak_ptr<char> alive = alive_;
    bool shown = ads_.present(std::move(ad), [this, alive, placement](bool watchedToEnd) {
        if (alive.expired()) return;
        ShowResult result = watchedToEnd ? ShowResult::finished : ShowResult::skipped;
        notify([&](PlacementListener& l) { l.onFinish(placement, result); });
    });
    if (!shown) {
        std::string message = "another advertisement is on screen; \"" + placement + "\" waits";
        log::warning("Ads", message);
        notify([&](PlacementListener& l) { l.onError(message); });
        return;
    }
    // Erased only after present() accepts, so a refused placement stays ready. Erasing before
    // onStart lets a listener load it again from there.
    placements_.erase(placement);  // shown once; load again for the next showing
    notify([&](PlacementListener& l) { l.onStart(placement); });
}

void PlacementAds::loadBanner(const std::string& placement) {
    // While one banner loads, a request for any other is ignored too. Once loaded, a different
    // name replaces it.
    if (bannerLoading_ || (bannerLoaded_ && placement == bannerPlacement_)) return;
    LoadError error{};
    std::string message;
    bool fail = failLoad(placement, error, message);
    bannerPlacement_ = placement;
    bannerLoaded_ = false;
    bannerLoading_ = !fail;
    ads_.after(ads_.settings().loadDelaySeconds, alive_, [=, this] {
        if (fail) {
            notify([&](PlacementListener& l) { l.onFailedToLoad(placement, error, message); });
            return;
        }
        if (!bannerLoading_ || bannerPlacement_ != placement) return;
        bannerLoading_ = false;
        bannerLoaded_ = true;
        notify([&](PlacementListener& l) { l.onLoaded(placement); });
    });
}

void PlacementAds::showBanner(const std::string& placement) {
    if (!bannerLoaded_ || placement != bannerPlacement_) {
        log::warning("Ads", "banner placement \"" + placement + "\" is not loaded");
        return;
    }
    bannerVisible_ = true;
}

void PlacementAds::hideBanner() {
    // The banner stays loaded, so showBanner() can bring it back without another load.
    bannerVisible_ = false;
}

}  // namespace ob::ads
