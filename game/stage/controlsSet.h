#pragma once
// The in-mission controls' pause toggle. The first press stops the game's time,
// shows the pause screen (the in-mission settings screen) and switches the
// on-screen controls off; the settings screen switches them back on when it
// closes, and a second press resumes the game. Escape on a keyboard presses it too.
//
// When something else already holds the game still (a dialogue message), the
// toggle opens the pause screen but leaves the time alone: resuming is that
// message's business, and a second press does not run the game under it.
//
// It also applies the saved control layout to the real controls on its canvas:
// at the mission's start and after every save from the in-mission settings
// screen. While Aim, Run or crouching is held its button turns amber. While a
// gamepad is played the on-screen controls are hidden; a touch brings them back.
#include "game/records/controls.h"
#include "game/records/controlsExtra.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ob::game {

class controlsSet : public Component {
  public:
    Ref<GameObject> menu;  // the pause screen
    Ref<ui::Image>
        pauseIcon;  // the button's face: bars while running, a play triangle while paused

    // The controls on this canvas; found by their names at creation when unset.
    Ref<GameObject> dynamicJstick;  // the floating joystick's touch zone
    Ref<ui::Image> dynamicRing;     // its ring, sized as the fixed joystick
    Ref<ui::Image> jstick, jstick2, jump, crouch, shoot, shoot2, aim, change, reload, action, run,
        melee;
    Ref<ui::Image> touchfield;

    // State.
    controls control;
    controlsExtra extra;     // the left hand and gyro aim
    Ref<GameObject> player;  // the object tagged "Player"

    static constexpr Vec3 kHeldTint{0.95f, 0.8f, 0};

    // Applies the saved layout: sizes, places (mirrored for the left hand),
    // opacities, which joystick and whether the second fire button shows, the
    // look sensitivity and gyro aim.
    void refreshControls();
    // The pause button.
    void pause();
    // Whether the last pause came from this toggle and has not been resumed.
    bool pausedByToggle() const { return pausedHere_; }

    void awake() override;
    void update() override;

  private:
    ui::Canvas* controlsCanvas();
    void findControls();
    void tintHeld();
    void hideWhileOnGamepad();
    Ref<ui::CanvasGroup> padCover_;
    bool pausedHere_ = false;
    bool escapeHeld_ = false;
};

}  // namespace ob::game
