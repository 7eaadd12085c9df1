#pragma once
// The zombie boss: a tall humanoid whose blow deals 80 and who teleports. While
// it is away from the player it warps to random reachable points around the
// player, every half second while it stays beyond `distancetorun` and every 1 to
// 2 s once nearer, showing its trail; at striking range the trail hides. Body
// tagged "zombieboss", head "ZombieHead"; a headshot counts double. Wake-up
// pause, kill reward and corpse rule as for the walking zombie.
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {
class Animator;
class AudioSource;
class Camera;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {

namespace enemy {
enum class Gait;  // EnemyCommon.h
}

class PlayerMovementScript;

class ZombieBoss : public Component, public ZombieBossTarget, public MeleeTarget {
  public:
    // ---- found at creation ----
    Ref<AudioSource> voice, legs;
    Ref<Animator> anm;
    Ref<NavMeshAgent> ai;
    Ref<GameObject> player;
    Ref<PlayerMovementScript> PlayerController;
    Ref<Camera> maincam;

    // ---- scene data ----
    AudioClipPtr groan, attackaud, hit, die, fallsound;
    AudioClipPtr teleportsound;  // at each warp
    std::vector<AudioClipPtr> footsteps;
    bool walkinplace = true, runinplace = true;  // false: crawls at 0.2 m/s
    Ref<GameObject> hitpoint;
    Ref<GameObject> headshoteff;
    Ref<GameObject> trails;  // the trail effect; leaves the boss's hierarchy at creation
    Ref<GameObject> headbone, headbonelod;
    float walkspeed = 1, runspeed = 3;  // m/s, randomised at creation
    float blowDamage = 80;              // taken from the player's health per landed blow

    // ---- state ----
    Vec3 targetloc{0};  // the warp target being tried
    int health = 100;
    int distancetorun = 25;  // metres of path below which the boss runs
    bool death = false;
    float startwait = 2;
    float warpwait = 2;  // seconds until the next warp attempt
    float waittime = 1;

    ZombieBoss();

    // ---- operations ----
    void damage(int amount, bool headshot) override;
    void dead(bool headshot);
    void attack();
    void playfootstep();
    void playfallsound();
    void meleeDamage(int amount) override { damage(amount, false); }

    // The movement bands for a path distance of `d` metres to the player.
    void moveByPathDistance(float d);

    void awake() override;
    void fixedUpdate() override;

  private:
    void setGait(enemy::Gait gait);
    void showTrails(bool on);
    // Far from the player: up to 201 tries for a reachable point within d + D.
    void farWarp(float dt);
    // Nearer: up to 301 tries for a point within d, then a pause of 1 to 2 s.
    void nearWarp(float dt);
    bool tryTarget(float radius, float meshTolerance);
    void warpToTarget();
};

}  // namespace ob::game
