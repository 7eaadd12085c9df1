#include "game/player/bl_HudDamageManager.h"

#include <algorithm>
#include <string>

#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/Rewards.h"
#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {
// The last mission's scene: winning it offers no continue.
constexpr int kLastMissionScene = 10;
// Health below this share of the maximum signals low health.
constexpr float kLowHealthShare = 0.4f;
// Recovery snaps to full within this much of the maximum, in health points.
constexpr float kFullHealthMargin = 1;
// Per-step nudge that finishes the recovery once the overlay has faded.
constexpr float kRecoveryNudge = 0.05f;

void setText(const Ref<ui::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void bl_HudDamageManager::start() {
    if (gold == 0) gold = 100;
    movementScript = engine().findObjectOfType<PlayerMovementScript>();
    HealthValue = static_cast<int>(Health);
    showGold();
}

void bl_HudDamageManager::onEnable() {
    damageId_ =
        bl_DamageDelegate::OnDamageEvent.add([this](const bl_DamageInfo& info) { OnDamage(info); });
    dieId_ = bl_DamageDelegate::OnDieEvent.add([this] { OnDie(); });
    coinId_ = bl_DamageDelegate::increaseCoin.add([this](int amt) { incCoin(amt); });
}

void bl_HudDamageManager::onDisable() {
    bl_DamageDelegate::OnDamageEvent.remove(damageId_);
    bl_DamageDelegate::OnDieEvent.remove(dieId_);
    bl_DamageDelegate::increaseCoin.remove(coinId_);
}

void bl_HudDamageManager::showGold() {
    setText(goldtext, std::to_string(gold));
}

void bl_HudDamageManager::incCoin(int amt) {
    gold += amt;
    showGold();
    // Every reward of a kill or more counts a kill; exactly a head reward counts a
    // headshot, whether or not it killed (a landed melee blow pays the same).
    if (rewards::countsAsKill(amt))
        totalkill += 1;
    else if (rewards::countsAsHeadshot(amt))
        headkill += 1;
}

void bl_HudDamageManager::decGold(int amt) {
    gold -= amt;
    showGold();
}

void bl_HudDamageManager::SetUp(float _health, float _maxHealth) {
    Health = _health;
    MaxHealth = _maxHealth;
}

void bl_HudDamageManager::OnDamage(const bl_DamageInfo& info) {
    bool wasAlive = Health > 0;
    Health -= info.Damage;
    // The divisor is a fixed 100 health points, not the maximum: a raised maximum
    // makes the same hit look just as red.
    Alpha = std::clamp((MaxHealth - Health) / 100.0f, MinAlpha, 1.0f);
    NextDelay = Time::time() + DelayFade;
    // Only the hit that empties the health ends the mission: later reports (a
    // stand-alone damageable, the car) must not deposit the rewards again.
    if (wasAlive && Health <= 0) gameOver(true);
}

void bl_HudDamageManager::OnDie() {
    // A death report after the mission already ended must not deposit again.
    if (!ended_) gameOver(true);
}

void bl_HudDamageManager::fixedUpdate() {
    float dt = Time::deltaTime();
    fadeOverlayAndRecover(dt);
    showHealth();
}

void bl_HudDamageManager::fadeOverlayAndRecover(float dt) {
    bool pastDelay = Time::time() > NextDelay;
    // The target decays even without an overlay to show it, or recovery would
    // never finish.
    if (!m_canvasGroup || m_canvasGroup->alpha != Alpha) {
        if (pastDelay && Alpha > 0) Alpha = CurveFade(lerp(Alpha, 0, dt));
        if (m_canvasGroup) m_canvasGroup->alpha = lerp(m_canvasGroup->alpha, Alpha, dt * FadeSpeed);
    }
    if (Health == MaxHealth) return;
    if (Health < MaxHealth * kLowHealthShare && !damaged) {
        if (movementScript) movementScript->lowhealth(true);
        damaged = true;
    }
    if (pastDelay && Health < MaxHealth) recover(dt);
}

void bl_HudDamageManager::recover(float dt) {
    // The dead do not heal: the bar would fill up again behind the summary.
    if (!recoverable || Health <= 0) return;
    Health = lerp(Health, MaxHealth, dt * FadeSpeed);
    if (Alpha > 0.05f) return;
    if (Health < MaxHealth - kFullHealthMargin) {
        Health += kRecoveryNudge;
        return;
    }
    Health = MaxHealth;
    if (damaged) {
        if (movementScript) movementScript->lowhealth(false);
        damaged = false;
    }
}

void bl_HudDamageManager::showHealth() {
    if (HealthText) {
        HealthValue = static_cast<int>(Health);
        HealthText->text = Health > 0 ? std::to_string(HealthValue) : "Dead";
    }
    if (healthDisp) healthDisp->fillAmount = MaxHealth > 0 ? Health / MaxHealth : 0;
}

void bl_HudDamageManager::fillSummary() {
    setText(hshot, std::to_string(headkill));
    setText(kill, std::to_string(totalkill));
    // Shown deposit is a tenth; the saved deposit (below) is a fifth.
    setText(gdep, std::to_string((gold + totalkill) / 10));
    setText(gearn, std::to_string(gold));
    setText(ddep, std::to_string(headkill / 10));
}

void bl_HudDamageManager::depositRewards() {
    const save::SaveStore& store = save::store();
    addToKey(store, "gold", (gold + totalkill) / 5);
    addToKey(store, "diamonds", headkill / 10);
}

void bl_HudDamageManager::gameOver(bool die) {
    // A mission ends once: a blow or a death report after a win (or a second end
    // in the same frame) must neither deposit the rewards again nor turn the win.
    if (ended_) return;
    ended_ = true;
    fillSummary();
    depositRewards();
    if (movementScript) movementScript->dead = true;
    if (die) {
        if (!movementScript) endCarRun();
    } else {
        showWin();
    }
    if (movementScript) handOverToGameOverScreen();
}

void bl_HudDamageManager::endCarRun() {
    GameObject* player = engine().findWithTag("Player");
    if (!player) return;
    if (auto* car = player->getComponentInChildren<CarRunEnd>()) car->GameOver(true);
}

void bl_HudDamageManager::showWin() {
    if (engine().prefs().getInt("curlvl") != kLastMissionScene && contbtn) contbtn->setActive(true);
    setText(gameovrtxt, "Mission Completed!");
    if (blood) blood->setEnabled(false);
    if (helicopter) helicopter->setActive(true);
    if (movementScript && movementScript->cameraMain)
        movementScript->cameraMain->gameObject().setActive(false);
    transform().root().gameObject().setActive(false);
}

void bl_HudDamageManager::handOverToGameOverScreen() {
    if (auto* weapons = movementScript->gameObject().getComponent<PlayerWeapons>()) {
        weapons->DeadMethod();
        return;
    }
    log::warning("bl_HudDamageManager", "Missing weapon inventory.");
    if (gameOverScreen) gameOverScreen->setActive(true);
}

}  // namespace ob::game
