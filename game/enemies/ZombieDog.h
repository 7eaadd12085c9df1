#pragma once
// The zombie dog: a fast four-legged chaser with two bites of 30 damage. It
// shares the walking zombie's life: a wake-up pause (3 s), the chase over the
// navmesh in speed bands by path distance, bites at the stopping distance whose
// variant ("attackno") is drawn anew every physics step, a kill that pays 100
// gold, and the corpse rule. Its colliders are tagged "zombiedog"; it takes no
// headshots. A `doginit` inside its template keeps it hidden for 2 s first.
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ob {
class Animator;
class AudioSource;
class Camera;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {

class PlayerMovementScript;

class ZombieDog : public Component, public ZombieDogTarget, public MeleeTarget {
  public:
    ZombieDog();

    // ---- found at start ----
    Ref<Animator> anm;
    Ref<NavMeshAgent> ai;
    Ref<AudioSource> voice;
    Ref<AudioSource> legs;  // on `hitpoint`
    Ref<GameObject> player;
    Ref<PlayerMovementScript> PlayerController;
    Ref<Camera> maincam;

    // ---- scene data ----
    Ref<GameObject> hitpoint;  // strike ray origin and footstep source
    std::vector<AudioClipPtr> footsteps;
    AudioClipPtr attack1, attack2;  // the two bites' sounds
    AudioClipPtr hit, die, groan;

    // ---- state ----
    bool death = false;
    float startwait = 3;  // seconds of the wake-up pause, then the corpse timer
    int health = 100;
    float waittime = 1;  // groan timer, seconds

    // ---- operations ----
    void damage(int amount) override;
    // A bite of variant `num` (0 or 1 sound; any other number bites silently).
    void attack(int num);
    void dead();
    void playfootstep();
    void meleeDamage(int amount) override { damage(amount); }

    // The speed bands for a path distance of `d` metres to the player.
    void moveByPathDistance(float d);

    void start() override;
    void fixedUpdate() override;

  private:
    void setMotion(float animSpeed, float agentSpeed, bool biting);
};

}  // namespace ob::game
