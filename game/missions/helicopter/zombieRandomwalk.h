#pragma once
// The walker of the helicopter mission: shuffles between its wander points on
// the navmesh, groans now and then, takes bullet hits (the hit routing pays 10
// gold each) and, dying once, pays 100 gold, counts down the helicopter's tally
// when it is a counted one, falls and is removed 10 s later. It never attacks:
// the gunner is out of reach in the air.
#include <vector>

#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {

class Helicopter;

class zombieRandomwalk : public Component, public WanderingZombieTarget {
  public:
    static constexpr int kDeadMark = -500;
    static constexpr int kKillGold = 100;
    static constexpr float kCorpseSeconds = 10;

    // ---- scene data ----
    AudioClipPtr die, growl, hurt;
    std::vector<Ref<GameObject>> points;  // wander targets: two or more distinct places
    Ref<Helicopter> heli;
    bool count = true;  // a counted walker holds the helicopter's landing back
    int health = 50;

    // ---- state ----
    Ref<NavMeshAgent> nav;
    Ref<AudioSource> ads;
    Ref<Animator> anm;
    Vec3 curtarget{0};

    bool dead() const { return dead_; }

    void hit(int dmg) override;
    // A new wander target, another place than the current one.
    void ChangeTarget();

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;

  private:
    void wander();
    void dieOnce();

    bool dead_ = false;
};

}  // namespace ob::game
