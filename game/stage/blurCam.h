#pragma once
// The game-over screen: when the end of a mission shows it, the scene behind the
// summary blurs (a depth-of-field sweep) and, unless the player bought the ad
// removal, one interstitial from one of the two networks may show. Its buttons
// leave for the menu, replay the mission or continue to the next one.
#include <functional>
#include <memory>

#include "platform/ads/UnitAds.h"
#include "platform/core/Component.h"
#include "platform/render/PostProcessVolume.h"

namespace ob::game {

class blurCam : public Component {
  public:
    Ref<PostProcessVolume> vol;
    // The in-mission settings screen's destad, bound by the scene when it has one: it
    // takes its banner down before the mission is left.
    std::function<void()> setmenu;
    DepthOfField* blur = nullptr;             // in vol's profile
    std::shared_ptr<ads::InterstitialAd> ad;  // only while ads are on
    bool first = false;

    static constexpr float kStartFocus = 10;  // metres
    static constexpr float kEndFocus = 0.1f;
    static constexpr float kFocusStepsPerFrame = 4;  // x the physics step, per frame
    static constexpr float kAdDelaySeconds = 0.3f;   // game time

    // Buttons.
    void menu();
    void restart();
    void cont();

    void awake() override;
    void onEnable() override;
    void start() override;

  private:
    void takeBlur();
    Sequence sweep();
    Sequence interstitial();
    void leave();
    std::shared_ptr<PostProcessProfile> profile_;  // keeps `blur` valid
};

}  // namespace ob::game
