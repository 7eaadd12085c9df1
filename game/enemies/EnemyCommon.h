#pragma once
// Rules every enemy kind shares: the wake-up pause, the corpse rule, the chase,
// turning to strike, the blow, hits and falls, the groan timer, the strike ray
// and the chance rolls of their sounds. Free functions so the walking zombie, the
// dog and the boss read the same and cannot drift apart.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
class AudioSource;
class Component;
class Transform;
class GameObject;
class LodGroup;
class NavMeshAgent;
}  // namespace ob

namespace ob::game {
class PlayerMovementScript;
}  // namespace ob::game

namespace ob::game::enemy {

using ClipList = std::vector<AudioClipPtr>;

// Metres: how far a blow reaches from the strike origin.
inline constexpr float kStrikeReach = 2.5f;
// Seconds a corpse lies before the corpse rule may remove it.
inline constexpr float kCorpseSeconds = 3;
// Gold raised for every enemy kill (a separate constant keeps the event's amount
// readable where it is raised).
inline constexpr int kKillReward = 100;
// Seconds a head burst lingers in the world once the enemy has left it behind.
inline constexpr float kHeadBurstSeconds = 4;

// The corpse timer of a dead enemy for one physics step of `dt` seconds. True
// when the corpse may go now: its timer ran out and the player is facing away
// from it (the player's forward and the direction from the player to the corpse
// point into opposite half-spaces), or there is no player left to see it.
bool corpseMayGo(float& startwait, float dt, const GameObject* player, Vec3 corpsePosition);

// The corpse goes: the zombie-died event is raised and the enemy's object destroyed.
void removeCorpse(Component& enemy);

// The start of every kind's physics step. Dead: the corpse timer runs and the
// corpse goes when the corpse rule allows. Waking: the pause counts down and
// holds the agent still. True when the step ends there; false when the enemy is
// awake and alive and chases.
bool pausedOrDead(Component& enemy, bool death, float& startwait, float dt, NavMeshAgent* ai,
                  const GameObject* player);

// Sends the agent after the player and returns the path distance left to run;
// nothing when the agent or the player is missing.
std::optional<float> chasePlayer(NavMeshAgent* ai, const GameObject* player);

// Turns `self` toward the player (a spherical step of twice the step length) and
// points the strike origin at the player's feet level, as long as the player is
// within 89 degrees either side of the enemy's facing; otherwise the origin
// looks straight ahead. Without a player nothing turns.
void turnAndAim(Transform& self, GameObject* hitpoint, const GameObject* player, float dt);

// The groan timer while `voice` is idle: plays `groan` and waits 1.1 to 3 s for
// the next, else counts down. `asClip` plays it as the source's clip (the dog)
// rather than as a one-shot.
void groanTimer(AudioSource* voice, const AudioClipPtr& groan, float& waittime, float dt,
                bool asClip = false);

// One time in six, when its voice is idle, a freshly made enemy groans at once.
void maybeGroanAtCreation(AudioSource* voice, const AudioClipPtr& groan);

// Three times in four, and only while `voice` is idle, plays `clip` once.
void mostlyPlayWhenIdle(AudioSource* voice, const AudioClipPtr& clip);
// Plays `clip` once on `source` when both are there.
void playOnce(AudioSource* source, const AudioClipPtr& clip);
// Plays one clip of `clips`, chosen uniformly, once.
void playRandom(AudioSource* source, const ClipList& clips);

// The blow: a ray of `reach` metres from the strike origin along its forward
// against every ray-cast layer. True when the first thing it meets is the
// player (a wall in between stops the blow).
bool strikeReachesPlayer(const GameObject& hitpoint, float reach = kStrikeReach);

// The blow of `damage` from `attacker`: when the strike ray of `reach` metres
// from `hitpoint` reaches the player, the player's controller (if any) takes
// it. True when it landed, so the caller shakes the camera and starts its pause.
bool landBlow(GameObject* hitpoint, PlayerMovementScript* player, float damage,
              GameObject& attacker, float reach = kStrikeReach);

// A hit of `amount` (already doubled for a headshot): three times in four the
// idle voice plays `hurt`, and the health drops. True when the hit kills.
bool takeHit(AudioSource* voice, const AudioClipPtr& hurt, int& health, int amount);

// True when the player stands in front of `self` (the enemy's forward and the
// direction toward the player make a dot product of at least 0).
bool playerInFront(const Transform& self, Vec3 playerPosition);

// The death trigger of a humanoid: a player in front knocks it back ("dieback"),
// otherwise, or with no player, it falls on its face ("diefront").
const char* fallTrigger(const Transform& self, const GameObject* player);

// A headshot kill without a head renderer to hide: the head bones shrink to nothing.
void shrinkHead(GameObject* headbone, GameObject* headbonelod);

// The chase state of a humanoid: standing, walking, running or striking. The
// animator's bools "walk", "run" and "attack" hold it, at most one of them true.
enum class Gait { still, walk, run, strike };
void setGait(Animator* animator, Gait gait);

// The walking speeds drawn at creation: walkspeed rises by 0.4 to 0.6; the
// running speed rises by 0.6 to 1.4 and the returned multiplier of the running
// animation is 1 + that rise / 5.
float randomiseSpeeds(float& walkspeed, float& runspeed);

// Hands the drawn speeds to a humanoid's animator: the walking speed and the
// running animation's multiplier from randomiseSpeeds.
void setGaitSpeeds(Animator* animator, float walkspeed, float runMultiplier);

// Activates a head-burst effect where it is and lets it go from its enemy: it
// stays in the world for kHeadBurstSeconds, then removes itself.
void burstHead(GameObject* effect);

// Adds stress to the shake receiver on the main camera (`camera`, else the
// object tagged "MainCamera"), 0.2 to 0.4 for a landed blow.
void shakeAfterBlow(GameObject* camera);

// The object tagged "Player" (nullptr, logged once per `who`, when missing).
GameObject* findPlayer(std::string_view who);

// The player and its controller, when the object tagged "Player" is there; both
// are left as they are otherwise.
void findPlayer(std::string_view who, Ref<GameObject>& player,
                Ref<PlayerMovementScript>& controller);

// The parts every kind finds on itself at creation: its voice, animator and
// agent, and the footstep source on its strike origin.
template <class Enemy>
void findOwnParts(Enemy& e) {
    auto& self = e.gameObject();
    e.voice = self.template getComponent<AudioSource>();
    e.anm = self.template getComponent<Animator>();
    e.ai = self.template getComponent<NavMeshAgent>();
    if (e.hitpoint) e.legs = e.hitpoint->template getComponent<AudioSource>();
}

// Whether the full-detail model of a level-of-detail group (the first renderer of
// its level 0) is drawn by the main camera right now. A zombie whose full model
// is not drawn takes its animation events from the lower-detail model instead.
bool fullDetailVisible(const LodGroup* lod);

}  // namespace ob::game::enemy
