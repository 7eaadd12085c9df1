#pragma once
// Rules every enemy kind shares: the wake-up pause, the corpse rule, turning to
// strike, the groan timer, the strike ray and the chance rolls of their sounds.
// Free functions so the walking zombie, the dog and the boss read the same.
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace ob {
class AudioSource;
class Transform;
class GameObject;
class LodGroup;
}  // namespace ob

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

// Turns `self` toward the player (a spherical step of twice the step length) and
// points the strike origin at the player's feet level, as long as the player is
// within 89 degrees either side of the enemy's facing; otherwise the origin
// looks straight ahead.
void turnAndAim(Transform& self, GameObject* hitpoint, Vec3 playerPosition, float dt);

// The groan timer while `voice` is idle: plays `groan` and waits 1.1 to 3 s for
// the next, else counts down. `asClip` plays it as the source's clip (the dog)
// rather than as a one-shot.
void groanTimer(AudioSource* voice, const AudioClipPtr& groan, float& waittime, float dt,
                bool asClip = false);

// Three times in four, and only while `voice` is idle, plays `clip` once.
void mostlyPlayWhenIdle(AudioSource* voice, const AudioClipPtr& clip);
// Plays `clip` once on `source` when both are there.
void playOnce(AudioSource* source, const AudioClipPtr& clip);
// Plays one clip of `clips`, chosen uniformly, once.
void playRandom(AudioSource* source, const ClipList& clips);

// The blow: a ray of kStrikeReach metres from the strike origin along its
// forward against every ray-cast layer. True when the first thing it meets is
// the player (a wall in between stops the blow).
bool strikeReachesPlayer(const GameObject& hitpoint);

// True when the player stands in front of `self` (the enemy's forward and the
// direction toward the player make a dot product of at least 0).
bool playerInFront(const Transform& self, Vec3 playerPosition);

// The walking speeds drawn at creation: walkspeed rises by 0.4 to 0.6; the
// running speed rises by 0.6 to 1.4 and the returned multiplier of the running
// animation is 1 + that rise / 5.
float randomiseSpeeds(float& walkspeed, float& runspeed);

// Activates a head-burst effect where it is and lets it go from its enemy: it
// stays in the world for kHeadBurstSeconds, then removes itself.
void burstHead(GameObject* effect);

// Adds stress to the shake receiver on the main camera (`camera`, else the
// object tagged "MainCamera"), 0.2 to 0.4 for a landed blow.
void shakeAfterBlow(GameObject* camera);

// The object tagged "Player" (nullptr, logged once per `who`, when missing).
GameObject* findPlayer(std::string_view who);

// Whether the full-detail model of a level-of-detail group (the first renderer of
// its level 0) is drawn by the main camera right now. A zombie whose full model
// is not drawn takes its animation events from the lower-detail model instead.
bool fullDetailVisible(const LodGroup* lod);

}  // namespace ob::game::enemy
