// CrabMonster: creation, the chase and the stages.
#include "game/enemies/CrabMonster.h"

#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Slider.h"

namespace ob::game {

namespace {
constexpr char kTag[] = "CrabMonster";
}  // namespace

int CrabMonster::healthFor(Difficulty difficulty) {
    return difficultyRules(difficulty).crabHealth;
}

// Integer division comes first, so a pool of 5000 gives t = 1650: health 3300 is still stage 1,
// 3299 is stage 2 and 1649 is stage 3. One large hit can skip stage 2. Taking the larger of the
// wanted and current stage keeps it from going back.
int CrabMonster::stageFor(int health, int maxhealth, int stage) {
    const int t = (maxhealth / 100) * 33;
    int wanted = health < t ? 3 : health < 2 * t ? 2 : 1;
    return wanted > stage ? wanted : stage;
}

CrabMonster::CrabMonster() {
    bindAnimationEvent("attack", [this](const AnimationEvent&) { attack(); });
    // canrunn stores the negated flag, so a non-zero parameter clears canrun and zero sets it. The
    // roar states send 1 near their start and 0 near their end.
    bindAnimationEvent("canrunn",
                       [this](const AnimationEvent& e) { canrunn(e.intParameter != 0); });
    bindAnimationEvent("footstep", [this](const AnimationEvent&) { footstep(); });
    bindAnimationEvent("playScreech",
                       [this](const AnimationEvent& e) { playScreech(e.intParameter); });
}

void CrabMonster::start() {
    // The level's music gives way to the fight's own sounds.
    if (BGMPlayer* music = BGMPlayer::thisone.get(); music && music->thisAud)
        music->thisAud->setClip(nullptr);
    anm = gameObject().getComponent<Animator>();
    ads = gameObject().getComponent<AudioSource>();
    agent = gameObject().getComponent<NavMeshAgent>();
    if (!player) player = enemy::findPlayer(kTag);
    if (player) pms = player->getComponent<PlayerMovementScript>();
    // The saved difficulty replaces the default health; maxhealth must copy it, because the stage
    // thresholds are computed from maxhealth.
    health = healthFor(save::store().load<Difficulty>(keys::difficulty));
    maxhealth = health;
    if (healthBar) {
        healthBar->setMaxValue(static_cast<float>(health));
        healthBar->setValue(static_cast<float>(health));
    } else {
        log::warning(kTag, "Missing health bar.");
    }
}

void CrabMonster::startit() {
    if (deadd) return;
    fightStarted_ = true;
    canStart = true;
    canrun = true;
    if (anm) anm->setTrigger("start");
}

void CrabMonster::update() {
    if (canStart && health >= 1 && !deadd) {
        chase();
        updateStage();
    }
    // Checked outside the canStart block so that damage taken before the fight or during a stagger
    // still kills. Hits only lower health; death begins here, and once, because die sets deadd.
    if (health <= 0 && !deadd) die();
}

void CrabMonster::chase() {
    if (anm) anm->setInteger("stage", stage);
    if (!agent || !player) return;
    Vec3 target = player->transform().position();
    agent->setDestination(target);
    if (agent->remainingDistance() > agent->stoppingDistance() + kStrikeMargin) {
        if (anm) anm->setBool("attack", false);
        // While canrun is false the agent keeps the speed it was last given. The bounds check
        // covers a speeds list shorter than the number of stages.
        if (canrun && stage >= 1 && stage <= static_cast<int>(speeds.size()))
            agent->setSpeed(speeds[stage - 1]);
        return;
    }
    // At striking range: turn to face the player (flat, so the body never tilts).
    Vec3 to = target - transform().position();
    to.y = 0;
    // A player straight above or below leaves no flat direction, and normalising a zero vector
    // would give NaN. At 60 frames a second the slerp factor is about 0.083, a twelfth of the
    // remaining turn per frame.
    if (glm::length(to) > 1e-3f)
        transform().setRotation(slerp(transform().rotation(), lookRotation(glm::normalize(to)),
                                      Time::deltaTime() * kTurnRate));
    if (anm) anm->setBool("attack", true);
    agent->setSpeed(0);
}

void CrabMonster::updateStage() {
    stage = stageFor(health, maxhealth, stage);
}

void CrabMonster::showHealth() {
    if (healthBar) healthBar->setValue(static_cast<float>(health));
}

void CrabMonster::footstep() {
    enemy::playRandom(ads.get(), footsteps);
}

void CrabMonster::playScreech(int no) {
    if (no >= 0 && no < static_cast<int>(screeches.size()))
        enemy::playOnce(ads.get(), screeches[no]);
}

void CrabMonster::timezero() {
    Time::setTimeScale(0);
}

void CrabMonster::lvlUpgrade() {
    raiseUnlockedLevels(save::store(), kUnlockedAfterWin);
}

}  // namespace ob::game
