#pragma once
// The reduced settings screen: the shared settings page without the difficulty
// chooser, the banner or the player updates. Closing it in a mission resumes the
// game's time.
#include "game/stage/SettingsScreen.h"

namespace ob::game {

class settingOtherControl : public SettingsScreen {
  public:
    Ref<GameObject> player;  // the object tagged "Player"

  protected:
    void findPlayer(GameObject& playerObject) override { player = &playerObject; }
    void closedInMission() override;
};

}  // namespace ob::game
