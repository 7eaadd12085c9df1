#pragma once
// What the advertising networks need to know: the publisher's identifiers and how
// the offline sandbox behaves. Every identifier is a setting, never a literal in
// game code.
#include <string>

namespace ob::ads {

struct Settings {
    // First network (ad units). The publisher's units, used by the game's screens.
    std::string interstitialUnitId = "sandbox-unit/interstitial";
    std::string rewardedUnitId = "sandbox-unit/rewarded";
    std::string bannerUnitId = "sandbox-unit/banner";
    // The network's published test units, used by the developer test screen.
    std::string testInterstitialUnitId = "sandbox-test-unit/interstitial";
    std::string testRewardedUnitId = "sandbox-test-unit/rewarded";
    std::string testBannerUnitId = "sandbox-test-unit/banner";

    // Second network (placements).
    std::string gameId = "sandbox-game";
    std::string interstitialPlacement = "Interstitial_Android";
    std::string rewardedPlacement = "Rewarded_Android";
    std::string bannerPlacement = "Banner_Android";

    // Sandbox behaviour, in real seconds (ads keep time while the game is paused).
    float loadDelaySeconds = 0.5f;
    float adLengthSeconds = 5.0f;  // the countdown a viewer must sit through for a reward
    // Every load fails (no fill), so the game's failure paths can be exercised.
    bool failLoads = false;

    // The defaults with the environment applied: OUTBREAK_ADS_FAIL=1 (or "true",
    // "yes") makes loads fail; OUTBREAK_ADS_FAIL=0 forces them to succeed.
    static Settings fromEnvironment(Settings base);
    static Settings fromEnvironment() { return fromEnvironment(Settings{}); }
};

}  // namespace ob::ads
