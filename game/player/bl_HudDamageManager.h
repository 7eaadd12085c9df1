#pragma once
// The in-mission HUD: owns the player's health, the red damage overlay, the
// mission's gold and the kill and headshot counts, and at the end of a mission
// fills in the summary, deposits the earned gold and diamonds into the saved
// records and hands over to the game-over screen.
//
// It listens to bl_DamageDelegate's damage, death and coin events while enabled.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/Object.h"

namespace ob::ui {
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace ob::ui

namespace ob::game {

struct bl_DamageInfo;
class PlayerMovementScript;

class bl_HudDamageManager : public Component {
  public:
    // ---- settings ----
    float DelayFade = 1.0f;  // seconds after the last hit before fading and recovery
    float FadeSpeed = 0.4f;  // rate factor of the overlay fade and the recovery
    float MinAlpha = 0.4f;   // lowest overlay opacity right after a hit
    // Maps the decaying overlay target to the shown target (identity by default).
    std::function<float(float)> CurveFade = [](float a) { return a; };
    bool recoverable = true;

    // ---- scene references ----
    Ref<ui::CanvasGroup> m_canvasGroup;  // the red damage overlay
    Ref<ui::Image> healthDisp;           // health bar (fill amount)
    Ref<ui::RawImage> blood;             // overlay image, hidden when the mission is won
    Ref<ui::Text> HealthText;            // optional health number
    Ref<ui::Text> goldtext;
    Ref<ui::Text> gearn, kill, hshot, gdep, ddep;  // summary lines
    Ref<ui::Text> gameovrtxt;                      // summary title
    Ref<GameObject> helicopter;                    // optional, shown when the mission is won
    Ref<GameObject> contbtn;                       // the summary's continue button
    // Shown directly at the mission's end when the player carries no weapon
    // inventory to show the game-over screen (development scenes).
    Ref<GameObject> gameOverScreen;

    // ---- state ----
    int gold = 100;  // gold earned and held in this mission
    Ref<PlayerMovementScript> movementScript;
    float Alpha = 0;  // target opacity of the overlay
    float Health = 100;
    float MaxHealth = 100;
    double NextDelay = 0;  // game time before which nothing fades or recovers
    int HealthValue = 0;
    int totalkill = 0;
    int headkill = 0;
    bool damaged = false;  // the low-health state has been signalled

    float FadeDelay() const { return DelayFade; }
    float BloodFadeSpeed() const { return FadeSpeed; }

    // ---- operations ----
    void incCoin(int amt);
    void decGold(int amt);
    void OnDamage(const bl_DamageInfo& info);
    void OnDie();
    // Ends the mission: die true for a death, false for a won mission. Only the
    // first call counts: the rewards are deposited once and a death stays a death.
    void gameOver(bool die);
    // Whether gameOver has run (the mission is over, won or lost).
    bool ended() const { return ended_; }
    void SetUp(float _health, float _maxHealth);

    // ---- engine callbacks ----
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    void fadeOverlayAndRecover(float dt);
    void recover(float dt);
    void showHealth();
    void showGold();
    void fillSummary();
    void depositRewards();
    void showWin();
    void endCarRun();
    void handOverToGameOverScreen();

    EventHub<>::ListenerId damageId_ = 0, dieId_ = 0, coinId_ = 0;
    bool ended_ = false;  // gameOver has run
};

}  // namespace ob::game
