#pragma once
// The training mission's stage keeper, on the player object. It walks a new
// player through seven stages, each with its instruction panel and the next
// on-screen control revealed:
//
//   0  use the joystick and the look field (two opening hints)
//   1  walk into the first checkpoint
//   2  walk into the second checkpoint
//   3  run forward (sprint held, stick pushed up past 0.4)
//   4  spend gold until less than 2000 is left
//   5  shoot or strike a practice target
//   6  hit a practice target again
//   7  press the menu button (unlocks the night city)
//
// Events that do not match the current stage are ignored. Waits are game time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
class Collider;
}  // namespace ob
namespace ob::ui {
class Image;
class Joystick;
}  // namespace ob::ui

namespace ob::game {

class bl_HudDamageManager;

class tutorial : public Component, public TutorialProgress {
  public:
    // ---- scene references ----
    Ref<ui::Image> jstick, tfield;           // hint marks over the stick and the look field
    Ref<ui::Image> crouch, run, aim;         // tinted amber while their control is held
    Ref<GameObject> t1, t2;                  // the opening hints: move, look
    Ref<Collider> colid1, colid2;            // the checkpoint triggers (objects tagged "Water")
    std::vector<Ref<GameObject>> buttons;    // controls revealed stage by stage (7 or more)
    std::vector<Ref<GameObject>> tutorials;  // instruction panels, one per stage (7 or more)
    Ref<ui::Joystick> fj;                    // the movement stick the player uses
    Ref<bl_HudDamageManager> mgr;            // the HUD: its gold is read
    Ref<Animator> anm1, anm2;                // the practice targets, driven by the int "state"

    // ---- state ----
    int curtut = 0;  // the stage reached; only grows

    static constexpr float kRunStickThreshold = 0.4f;  // stick deflection, 0..1
    static constexpr int kGoldToSpendBelow = 2000;
    static constexpr int kTargetUp = 1;  // values of the targets' "state"
    static constexpr int kUnlocksLevel = 1;

    // ---- operations ----
    // The stick (jsti true) or the look field (false) was used.
    void tut1done(bool jsti);
    // A practice target was hit (bullets, pellets, melee); the caller has already
    // set the target's "state" to 2.
    void nextlvl() override;
    // The menu button of the last panel: unlocks mission 1, back to the main menu.
    void menu();
    // Starts the timed stage advance: the stage moves on at once, its panel shows
    // after a delay.
    void tutdone();

    // ---- engine callbacks ----
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

  private:
    // Runs row `row` of the stage advance table (tutorial.cpp).
    Sequence advance(std::size_t row);
    void highlightHeldButtons();
    bool runningForward() const;
    static bool isExpected(const Collider& entered, const Ref<Collider>& checkpoint);
    void passCheckpoint(int toStage, int panel, int button, Ref<Collider>& checkpoint);
    void showPanel(int index);
    void setButtonShown(int index, bool shown);
    void raiseTarget(int which);
    void releaseFireControls();
    bool hintsShowing() const;
    void reachStage(int stage);

    std::uint64_t lastHitFrame_ = 0;  // the frame of the last target hit counted
};

}  // namespace ob::game
