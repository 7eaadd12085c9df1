/*
 * Drives the game-over screen by switching its own object on and off. The object begins active so
 * that start() can load the advertisements, then it hides itself. The next enabling starts the
 * blur sweep and the delayed interstitial side by side. The three buttons all pass through leave()
 * before they request a scene.
 */
#include "game/stage/blurCam.h"

#include "game/records/SaveKeys.h"
#include "game/scenes/SceneIndex.h"
#include "platform/ads/Ads.h"
#include "platform/ads/PlacementAds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

void blurCam::takeBlur() {
    // A blur already set is kept, so the second call from start() matters only when awake() found
    // none.
    if (blur || !vol) return;
    profile_ = vol->sharedProfile();
    if (profile_) blur = &profile_->depthOfField;
}

void blurCam::awake() {
    takeBlur();
}

void blurCam::onEnable() {
    // The enabling at scene start finds `first` false and only sets it; each later one runs both
    // sequences.
    if (first) {
        startSequence("sweep", sweep());
        startSequence("interstitial", interstitial());
    }
    first = true;
}

void blurCam::start() {
    if (save::store().load<bool>(keys::ads)) {
        ads::Ads& ads = ads::Ads::of(engine());
        ads.placement().load(ads.settings().interstitialPlacement);
        ad = ads.unit().createInterstitial(ads.settings().interstitialUnitId);
        ad->load(ads::AdRequest{});
    }
    takeBlur();
    // Hides the screen last, once the advertisements are requested.
    gameObject().setActive(false);
}

Sequence blurCam::sweep() {
    if (!blur) co_return;
    blur->focusDistance = kStartFocus;
    blur->active = true;
    while (blur->focusDistance > kEndFocus) {
        co_await endOfFrame();
        // The step is per frame, not per second: with a physics step of 0.02 s it is 0.08, so 10
        // falls below 0.1 after about 124 frames.
        blur->focusDistance -= kFocusStepsPerFrame * Time::fixedDeltaTime();
    }
}

Sequence blurCam::interstitial() {
    co_await wait(kAdDelaySeconds);
    // Checked after the wait, since the screen may have closed or the setting changed meanwhile.
    if (!gameObject().activeInHierarchy() || !save::store().load<bool>(keys::ads)) co_return;
    ads::Ads& ads = ads::Ads::of(engine());
    const std::string& placement = ads.settings().interstitialPlacement;
    bool unitReady = ad && ad->isLoaded();
    bool placementReady = ads.placement().isReady(placement);
    // One time in three the first network gets the first chance.
    if (Random::range(0, 3) == 1) {
        if (unitReady)
            ad->show();
        else if (placementReady)
            ads.placement().show(placement);
    } else {
        if (placementReady)
            ads.placement().show(placement);
        else if (unitReady)
            ad->show();
    }
}

void blurCam::leave() {
    // Calling an empty std::function throws, hence the test.
    if (setmenu) setmenu();
    if (ad) {
        ad->destroy();
        ad.reset();
    }
}

void blurCam::menu() {
    leave();
    engine().loadScene(kMainMenuScene);
}

void blurCam::restart() {
    leave();
    engine().loadScene(engine().activeSceneIndex());
}

void blurCam::cont() {
    leave();
    Prefs& prefs = engine().prefs();
    prefs.setInt(keys::curlvl, prefs.getInt(keys::curlvl) + 1);
    engine().loadScene(kLoadingSceneName);
}

}  // namespace ob::game
