#pragma once
// A zombie of the car chase: it runs at the turret car over the navmesh once the
// car is within 100 m of path, strikes it from within 8 m, and dies on the hit
// after the one that took its health to 0 or below, thrown backwards; its
// corpse goes 3 s later. Bullets (the hit routing's "CarZombie" row) and the
// car's rammings hurt it.
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace ob

namespace ob::game {

class zombieCarChase : public Component, public CarChaseZombieTarget {
  public:
    // ---- settings (the scene assigns them) ----
    Ref<GameObject> Player;  // the car it chases (its transform)
    AudioClipPtr walksound1, walksound2, deadsound, hurt, att;
    Ref<AudioSource> walk;  // footsteps; its transform is also where the strike ray starts
    Ref<AudioSource> norm;  // the voice
    float speed = 5;        // m/s while running

    // ---- state ----
    int health = 100;  // replaced at start by the difficulty's
    bool death = false;
    Ref<Rigidbody> rb;
    Ref<Animator> anm;
    Ref<NavMeshAgent> nm;

    // ---- the mission's numbers ----
    static constexpr float kChaseRange = 100;    // metres of path
    static constexpr float kAttackRange = 8;     // metres
    static constexpr float kAttackSpeed = 0.5f;  // m/s while striking
    static constexpr float kStrikeReach = 3;     // metres of the strike ray
    static constexpr int kHitMin = 20, kHitMaxExclusive = 40;
    static constexpr int kRamExtra = 120;
    static constexpr int kKillReward = 100;
    static constexpr float kThrowFactor = 150;  // impulse = forward × −speed × this
    static constexpr float kCorpseSeconds = 3;
    // Health at start: easy 40, med 70, anything else (hard) 100.
    static int startHealth(int difficulty);

    // One hit: inst is true for a ramming by the car, false for a bullet.
    void decHealth(bool inst) override;
    // Animation events.
    void attack();
    void playfootstep();

    void awake() override;
    void start() override;
    void update() override;

  private:
    void chase();
    void die();
};

}  // namespace ob::game
