#pragma once
// The crab monster: the last mission's boss. A single armoured giant with a
// health pool by difficulty (5000 easy, 6000 medium, 8000 hard) shown on a
// boss bar; it waits until the scene calls startit, then chases the player over
// the navmesh and strikes with its claws at close range. Three stages make it
// faster and harder-hitting as its health falls (t = (maxhealth / 100) * 33:
// stage 2 below 2t, stage 3 below t; never back). An explosion (a rocket, a
// barrel nearby) staggers it for 3 s. Its death pays 200 gold, opens the
// arena's gate and, 2.7 s later, shows the victory message.
//
// Bullets and pellets reach it through instBlood, rockets and barrels through
// expl (HitTargets.h). The animator drives the strike and the sounds through
// the events "attack", "canrunn", "footstep" and "playScreech".
#include <string>
#include <vector>

#include "game/records/Difficulty.h"
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {
class Animator;
class AudioSource;
class NavMeshAgent;
namespace ui {
class Slider;
}
}  // namespace ob

namespace ob::game {

class PlayerMovementScript;

class CrabMonster : public Component, public CrabMonsterTarget {
  public:
    // ---- scene data ----
    Ref<GameObject> player;
    Ref<GameObject> hitpoint;   // origin and facing of the strike rays
    std::string metal, blood;   // impact templates: armour (stages 1-2), flesh (stage 3)
    std::vector<float> speeds;  // agent speed per stage, m/s (index stage - 1)
    std::vector<AudioClipPtr> footsteps;
    std::vector<AudioClipPtr> screeches;  // played by index
    std::vector<AudioClipPtr> attacks;    // per stage (index stage - 1)
    AudioClipPtr dead, hurt;
    Ref<GameObject> door;     // the exit: its box collider comes on at death
    Ref<GameObject> door2;    // activated at death
    Ref<GameObject> message;  // the victory message, 2.7 s after death
    Ref<ui::Slider> healthBar;

    // ---- found at creation ----
    Ref<PlayerMovementScript> pms;
    Ref<Animator> anm;
    Ref<AudioSource> ads;
    Ref<NavMeshAgent> agent;

    // ---- state ----
    bool canStart = false;  // acts: moves, strikes, changes stage
    bool canrun = false;    // may set its stage speed
    bool deadd = false;
    int health = 1000;
    int stage = 1;
    int maxhealth = 0;

    // ---- the boss's numbers ----
    static constexpr int kBulletCoins = 10;
    static constexpr int kDeathCoins = 200;
    static constexpr float kStrikeReach = 4;      // metres per ray
    static constexpr float kRaySpread = 0.25f;    // added to the ray's world x
    static constexpr int kBlowPerStage = 30;      // damage to the player per stage
    static constexpr float kSlowPlayback = 0.3f;  // animator speed after a landed blow ...
    static constexpr double kSlowSeconds = 0.8;   // ... for this long (game time)
    static constexpr double kStaggerRealSeconds = 0.3;
    static constexpr double kStaggerGameSeconds = 2.7;
    static constexpr double kMessageDelay = 2.7;   // game seconds from death to the message
    static constexpr float kTurnRate = 5;          // slerp factor per second at striking range
    static constexpr float kStrikeMargin = 0.05f;  // metres of path past the stopping distance
    static constexpr int kUnlockedAfterWin = 6;

    // Health at creation for the saved difficulty: easy 5000, med 6000, else 8000.
    static int healthFor(Difficulty difficulty);
    // The stage after a change of health: 3 below t, 2 below 2t, never lower than `stage`.
    static int stageFor(int health, int maxhealth, int stage);

    CrabMonster();

    // ---- operations ----
    void instBlood(Vec3 pos, Vec3 rot, int dmg) override;
    void expl(int dmg) override;
    void startit();
    void attack();
    void canrunn(bool can) { canrun = !can; }
    void footstep();
    void playScreech(int no);
    void timezero();
    void lvlUpgrade();
    void die();
    // The mission ended (the player walked out) before the victory message came
    // up: it never comes, so it can't open over the mission's summary.
    void dropMessage();

    void start() override;
    void update() override;

  private:
    void chase();
    void updateStage();
    void showHealth();
    Sequence stagger(int dmg);
    Sequence slowDown();
    Sequence showMessage();

    bool fightStarted_ = false;  // startit has run: a stagger ends back in the fight, not idle
};

}  // namespace ob::game
