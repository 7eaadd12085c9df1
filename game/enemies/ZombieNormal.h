#pragma once
// The walking zombie: stands still for a moment after it is spawned, then
// chases the player over the navmesh, running or walking by path distance,
// strikes at close range (the strike animation's event lands the blow), takes
// body and head hits, and dies with a fall forward or backward. A kill pays 100
// gold; the corpse goes once it has lain 3 s and the player faces away, and only
// then is the zombie-died event raised.
//
// The template carries the voice source, the animator, the agent, the body
// capsule (tag "Zombie"), the strike origin `hitpoint` with the footstep source,
// optionally a head bone with its own capsule (tag "ZombieHead") and a hidden
// head-burst effect. A second, lower-detail model may carry a second animator
// (`anm1`) that mirrors every parameter and relays its events through `sounds`.
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/weapons/HitTargets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {
class Animator;
class AudioSource;
class CapsuleCollider;
class LodGroup;
class MeshRenderer;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {

namespace enemy {
enum class Gait;  // EnemyCommon.h
}

class PlayerMovementScript;
class StressReceiver;

class ZombieNormal : public Component, public WalkingZombieTarget, public MeleeTarget {
  public:
    ZombieNormal();

    // ---- found at creation ----
    Ref<AudioSource> voice;  // the zombie's own source
    Ref<AudioSource> legs;   // footsteps, on `hitpoint`
    Ref<Animator> anm;       // the zombie's own animator
    Ref<Animator> anm1;      // optional: the lower-detail model's animator, mirrored
    Ref<NavMeshAgent> ai;
    Ref<GameObject> player;  // the object tagged "Player"
    Ref<PlayerMovementScript> PlayerController;
    Ref<CapsuleCollider> colid;      // the body capsule
    Ref<CapsuleCollider> headcolid;  // the capsule on `headbone`, when it has one
    Ref<StressReceiver> shake;       // on the object tagged "MainCamera"

    // ---- scene data ----
    AudioClipPtr groan, attackaud, hit, die, fallsound;
    std::vector<AudioClipPtr> footsteps;
    bool agressive = false;       // always runs, and strikes with no pause between blows
    bool walkinplace = true;      // false: crawls at 0.2 m/s instead of walking
    bool runinplace = true;       // false: crawls at 0.2 m/s instead of running
    Ref<GameObject> hitpoint;     // origin and direction of the strike ray
    Ref<GameObject> headshoteff;  // head burst, hidden until a headshot kill
    Ref<MeshRenderer> head;       // optional head renderers, hidden on a headshot kill
    Ref<MeshRenderer> headlod;
    Ref<GameObject> headbone;     // optional head bones, shrunk on a headshot kill when
    Ref<GameObject> headbonelod;  //   there is no head renderer
    float walkspeed = 1;          // m/s, randomised at creation
    float runspeed = 3;           // m/s, randomised at creation

    // ---- state ----
    int health = 100;
    float blowDamage = 40;   // taken from the player's health per landed blow
    float blowPause = 2;     // seconds before an ordinary zombie may strike again
    int distancetorun = 25;  // metres of path: nearer it runs, up to 50 it walks
    bool death = false;
    float startwait = 2;   // seconds of standing at first; after death the corpse timer
    float waitattack = 1;  // seconds until the next strike may start
    Vec3 coliddef{0};      // the body capsule's authored centre
    Vec3 colidnew{0};      // its centre while not striking
    float waittime = 1;    // seconds until the next groan may play

    // ---- operations ----
    // A hit; a headshot counts double.
    void damage(int amount, bool headshot) override;
    // The death sequence; runs once.
    void dead(bool headshot);
    // The blow, at the strike animation's mark.
    void attack();
    void playfootstep();
    void playfallsound();
    void meleeDamage(int amount) override { damage(amount, false); }

    // The movement selection for a path distance of `d` metres to the player.
    // The physics step runs it with the agent's remaining distance.
    void moveByPathDistance(float d);

    void awake() override;
    void fixedUpdate() override;

  private:
    void setGait(enemy::Gait gait);
    void setTrigger(const char* name);
    void matchColliderToPosture();
    void chase();
    void moveAggressive(float d, float s);
    void moveOrdinary(float d, float s, float dt);
    void strikeStance();
    void hideHead();
    // Events of the full-detail animator count only while that model is drawn;
    // otherwise the lower-detail model's relay raises them.
    void onOwnModelEvent(void (ZombieNormal::*op)());

    Ref<LodGroup> lod_;
};

}  // namespace ob::game
