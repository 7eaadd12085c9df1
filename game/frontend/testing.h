#pragma once
// The developer advertising test screen: loads every kind of advertisement of both
// networks with their test identifiers, shows them from its buttons (true: the
// first network, false: the second) and writes every failure and reward on screen.
#include <memory>

#include "platform/ads/PlacementAds.h"
#include "platform/ads/UnitAds.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace ob::game {

class testing : public Component, public ads::PlacementListener {
  public:
    Ref<ui::Text> debug;       // the failure log
    Ref<ui::Text> rewardgave;  // the reward notice
    std::shared_ptr<ads::RewardedAd> rewarded;
    std::shared_ptr<ads::BannerView> banner;
    std::shared_ptr<ads::InterstitialAd> inter;

    // Buttons: `first` picks the first network, otherwise the second.
    void loadadinst(bool first);
    void loadreward(bool first);
    void loadbanner(bool first);

    void awake() override;
    void start() override;

    void onFinish(const std::string& placement, ads::ShowResult result) override;
    void onFailedToLoad(const std::string& placement, ads::LoadError error,
                        const std::string& message) override;

  private:
    void report(const std::string& line);
};

}  // namespace ob::game
