#pragma once
// The in-mission controls' pause toggle. The first press stops the game's time,
// shows the pause screen (the in-mission settings screen) and switches the
// on-screen controls off; the settings screen switches them back on when it
// closes, and a second press resumes the game. Escape on a keyboard presses it too.
//
// When something else already holds the game still (a dialogue message), the
// toggle opens the pause screen but leaves the time alone: resuming is that
// message's business, and a second press does not run the game under it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ob::game {

class controlsSet : public Component {
  public:
    Ref<GameObject> menu;  // the pause screen
    Ref<ui::Image>
        pauseIcon;  // the button's face: bars while running, a play triangle while paused

    // The pause button.
    void pause();
    // Whether the last pause came from this toggle and has not been resumed.
    bool pausedByToggle() const { return pausedHere_; }

    void update() override;

  private:
    ui::Canvas* controlsCanvas();
    bool pausedHere_ = false;
    bool escapeHeld_ = false;
};

}  // namespace ob::game
