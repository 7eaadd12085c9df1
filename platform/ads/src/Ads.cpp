/*
 * Keeps what both ad networks share: the one full-screen advertisement, the queue of delayed calls
 * and the list of banner sources. The networks queue work with after() and claim the screen with
 * present(); onBeforeUpdate() counts the showing down and runs what is due, and closeShowing()
 * hands the outcome back to whoever presented. Timers and banner sources carry a weak token, so
 * one whose owner has gone is skipped.
 */
#include "platform/ads/Ads.h"

#include <algorithm>

#include "platform/ads/PlacementAds.h"
#include "platform/ads/UnitAds.h"

namespace ob::ads {

Ads& Ads::of(Engine& engine) {
    if (Ads* existing = engine.system<Ads>()) return *existing;
    return engine.addSystem<Ads>(engine, Settings::fromEnvironment());
}

// PlacementAds registers its banner source while it is being constructed, so bannerSources_ must
// be declared before placement_.
Ads::Ads(Engine& engine, Settings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      unit_(std::make_unique<UnitAds>(*this)),
      placement_(std::make_unique<PlacementAds>(*this)) {}

Ads::~Ads() = default;

void Ads::after(float realSeconds, std::weak_ptr<void> alive, std::function<void()> fn) {
    timers_.push_back({engine_.time().realTime + realSeconds, std::move(alive), std::move(fn)});
}

bool Ads::present(ShowingAd ad, std::function<void(bool)> closed) {
    if (showing_) return false;
    ad.secondsLeft = std::max(0.0f, settings_.adLengthSeconds);
    showing_ = std::make_unique<Showing>(Showing{std::move(ad), std::move(closed)});
    return true;
}

void Ads::closeShowing() {
    if (!showing_) return;
    // Taken down first, so a report that shows another advertisement can do so.
    std::unique_ptr<Showing> done = std::move(showing_);
    if (done->closed) done->closed(done->ad.watchedToEnd());
}

void Ads::addBannerSource(std::weak_ptr<void> alive, BannerSource source) {
    bannerSources_.push_back({std::move(alive), std::move(source)});
}

std::vector<VisibleBanner> Ads::banners() const {
    std::vector<VisibleBanner> out;
    for (const Banner& b : bannerSources_) {
        if (b.alive.expired()) continue;
        VisibleBanner v;
        if (b.source(v)) out.push_back(std::move(v));
    }
    return out;
}

void Ads::onBeforeUpdate(float) {
    if (showing_)
        showing_->ad.secondsLeft =
            std::max(0.0f, showing_->ad.secondsLeft - engine_.time().unscaledDeltaTime);

    std::erase_if(bannerSources_, [](const Banner& b) { return b.alive.expired(); });

    // Due timers are taken out before any runs: a report may start new loads.
    double now = engine_.time().realTime;
    std::vector<Timer> due;
    // Waiting timers move to the front and due ones keep their queue order: with times 2.0, 1.0,
    // 1.5 and now at 1.5, 2.0 stays while 1.0 and then 1.5 run.
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [now](const Timer& t) { return t.at > now; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    // The token is tested just before each call, since an earlier call in this batch may have
    // released a later timer's owner.
    for (Timer& t : due)
        if (!t.alive.expired()) t.fn();
}

}  // namespace ob::ads
