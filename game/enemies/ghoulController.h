#pragma once
// The ghoul: a hulking, slow enemy with 3000 health whose blow deals 100 and
// whose footsteps shake the player's view when it is near. Its animations carry
// it: the navigation agent plans the path with its own position updates off,
// and every physics step the ghoul copies the agent's planned horizontal
// position, keeping its own height. Animation events land the blow, play its
// sounds, set the agent's speed (a speed of 0 is a 1.5 s scream) and let agent
// and ghoul meet again after a move the animation made.
//
// Body colliders carry the tag "zombieboss", the head "ZombieHead"; a head hit
// counts double. A kill pays 100 gold; the corpse goes 2 s later once the
// player faces away, raising the zombie-died event.
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {

class PlayerMovementScript;
class StressReceiver;

class ghoulController : public Component, public GhoulTarget, public MeleeTarget {
  public:
    ghoulController();

    // ---- scene data ----
    AudioClipPtr scream, die, attacksfx, fallsfx;
    std::vector<AudioClipPtr> footsteps;
    Ref<GameObject> hitpoint;  // strike ray origin; carries the footstep source
    float runspeed = 2.2f;     // m/s of the agent when near
    float walkspeed = 1.2f;    // m/s of the agent when far

    // ---- found at creation ----
    Ref<AudioSource> voice;
    Ref<AudioSource> legs;  // on `hitpoint`
    Ref<NavMeshAgent> ai;
    Ref<StressReceiver> shake;  // on the object tagged "MainCamera"
    Ref<GameObject> player;
    Ref<Animator> anm;
    Ref<PlayerMovementScript> PlayerController;

    // ---- state ----
    float waittime = 5;  // seconds: the pause while alive, the corpse timer after death
    bool deade = false;
    int health = 3000;

    // ---- the ghoul's numbers ----
    static constexpr float kBlowDamage = 100;
    static constexpr float kBlowReach = 4;        // metres of the strike ray
    static constexpr float kNearBand = 60;        // metres past the stopping distance: runs, shakes
    static constexpr float kStrikeMargin = 0.2f;  // metres past the stopping distance: strikes
    static constexpr float kScreamSeconds = 1.5f;  // the pause of aistate(0)
    static constexpr float kCorpseSeconds = 2;
    static constexpr double kResyncSeconds = 0.1;

    // ---- operations ----
    void damage(int amt, bool head) override;
    void meleeDamage(int amount) override { damage(amount, false); }
    void dead();
    // Walking, running or striking for a path distance of `d` metres to the player.
    void moveByPathDistance(float d);

    // ---- animation events ----
    void attack();
    void attacksound();
    void footstep();
    void fallsound();
    void aistate(int state);
    void resety();

    // ---- engine callbacks ----
    void awake() override;
    void fixedUpdate() override;

  private:
    void chase();
    float pathDistance() const;
    Sequence resync();
};

}  // namespace ob::game
