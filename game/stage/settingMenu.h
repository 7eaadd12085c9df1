#pragma once
// The full settings screen: the shared settings page plus the difficulty chooser
// and, in a mission, a banner advertisement shown while the screen is open (when
// advertisements are on) and the player's vibration and joystick choice updated
// after each save. Closing it in a mission leaves the game paused: the pause
// toggle resumes it.
#include <memory>

#include "game/stage/SettingsScreen.h"
#include "platform/ads/UnitAds.h"

namespace ob::game {

class PlayerMovementScript;

class settingMenu : public SettingsScreen {
  public:
    Ref<ui::Dropdown> difficulty;  // may be absent

    Ref<PlayerMovementScript> player;
    std::shared_ptr<ads::BannerView> banner;
    bool bannerloaded = false;

    // Hides and destroys the banner (the main-menu button, the game-over screen).
    void destad();

  protected:
    void fillDifficulty() override;
    void saveDifficulty() override;
    void findPlayer(GameObject& playerObject) override;
    void updatePlayer() override;
    void createBanner() override;
    void showBanner(bool shown) override;
    void destroyBanner() override { destad(); }

  private:
    bool bannerUsable() const;
};

}  // namespace ob::game
