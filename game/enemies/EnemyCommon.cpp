/*
 * Carries out the shared steps of an enemy's life as free functions; health, timers and speeds
 * belong to the caller and are changed through references. A physics step starts with
 * pausedOrDead, and the chase, turnAndAim and strike belong after it has returned false. landBlow
 * casts its ray along the strike origin's forward, so the aim left by turnAndAim decides what the
 * blow meets. A kill runs from takeHit to fallTrigger, and later pausedOrDead calls then time the
 * corpse and remove it.
 */
#include "game/enemies/EnemyCommon.h"

#include <set>
#include <string>

#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/records/ZombieRecord.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game::enemy {

namespace {
// Degrees either side of the enemy's facing within which the strike origin follows the player.
constexpr float kAimArc = 89;
// Seconds between groans, drawn after each one.
constexpr float kGroanGapMin = 1.1f, kGroanGapMax = 3;
// Camera stress of a landed blow.
constexpr float kBlowStressMin = 0.2f, kBlowStressMax = 0.4f;
}  // namespace

bool corpseMayGo(float& startwait, float dt, const GameObject* player, Vec3 corpsePosition) {
    if (startwait > 0) {
        // The call that takes the timer to zero or below still answers false, so the view test
        // first runs on the next step.
        startwait -= dt;
        return false;
    }
    if (!player) return true;
    Vec3 toCorpse = corpsePosition - player->transform().position();
    float len = glm::length(toCorpse);
    if (len < 1e-6f) return false;  // lying under the player's feet: in plain view
    // A corpse exactly to the player's side gives 0 and stays. With the player at the origin
    // facing (0, 0, 1), a corpse at (0, 0, -5) gives -1 and may go.
    return glm::dot(player->transform().forward(), toCorpse / len) < 0;
}

void removeCorpse(Component& enemy) {
    ZombieRecord::ZombieDie();
    enemy.engine().destroy(enemy.gameObject());
}

bool pausedOrDead(Component& enemy, bool death, float& startwait, float dt, NavMeshAgent* ai,
                  const GameObject* player) {
    // Death is tested first because startwait serves both phases: the waking pause of a living
    // enemy and the corpse timer of a dead one.
    if (death) {
        if (corpseMayGo(startwait, dt, player, enemy.transform().position())) removeCorpse(enemy);
        return true;
    }
    if (startwait > 0) {
        startwait -= dt;
        // Repeated on each paused step; the speed is not restored here when the pause ends.
        if (ai) ai->setSpeed(0);
        return true;
    }
    return false;
}

std::optional<float> chasePlayer(NavMeshAgent* ai, const GameObject* player) {
    if (!ai || !player) return std::nullopt;
    ai->setDestination(player->transform().position());
    return ai->remainingDistance();
}

void turnAndAim(Transform& self, GameObject* hitpointObject, const GameObject* player, float dt) {
    if (!player) return;
    const Vec3 playerPosition = player->transform().position();
    Vec3 toPlayer = playerPosition - self.position();
    // An enemy standing on the player's position has no direction to turn to and keeps its
    // rotation. Otherwise each step covers a fraction of the angle left: 4 percent when dt is
    // 0.02, so the turn slows as it closes in.
    if (glm::length(toPlayer) > 1e-6f)
        self.setRotation(slerp(self.rotation(), lookRotation(toPlayer), 2 * dt));
    if (!hitpointObject) return;
    Transform* hitpoint = &hitpointObject->transform();
    // This is the yaw left by the previous aim, relative to the body just turned. Angles wrap at
    // 360, so 350 means 10 degrees to one side and passes the second test, while 120 fails both
    // and resets the origin to straight ahead.
    float yaw = hitpoint->localEulerAngles().y;
    if (yaw < kAimArc || yaw > 360 - kAimArc)
        hitpoint->lookAt({playerPosition.x, self.position().y, playerPosition.z});
    else
        hitpoint->setLocalRotation(kIdentity);
}

void groanTimer(AudioSource* voice, const AudioClipPtr& groan, float& waittime, float dt,
                bool asClip) {
    // The countdown stands still while the voice is busy, so the gap is measured in idle time, not
    // from the start of the last groan.
    if (!voice || voice->isPlaying()) return;
    if (waittime > 0) {
        waittime -= dt;
        return;
    }
    if (asClip) {
        voice->setClip(groan);
        if (groan) voice->play();
    } else if (groan) {
        voice->playOneShot(groan);
    }
    waittime = Random::range(kGroanGapMin, kGroanGapMax);
}

void maybeGroanAtCreation(AudioSource* voice, const AudioClipPtr& groan) {
    // The integer range leaves out its upper end, so the draw is 0 to 5 and one value in six
    // matches.
    if (voice && !voice->isPlaying() && Random::range(0, 6) == 3) playOnce(voice, groan);
}

void mostlyPlayWhenIdle(AudioSource* voice, const AudioClipPtr& clip) {
    if (!voice || voice->isPlaying()) return;
    if (Random::range(0, 4) <= 2 && clip) voice->playOneShot(clip);
}

void playOnce(AudioSource* source, const AudioClipPtr& clip) {
    if (source && clip) source->playOneShot(clip);
}

void playRandom(AudioSource* source, const ClipList& clips) {
    if (!source || clips.empty()) return;
    // The excluded upper end keeps the index at size - 1 or less; an empty list has no valid index
    // and has already returned.
    playOnce(source, clips[Random::range(0, static_cast<int>(clips.size()))]);
}

bool strikeReachesPlayer(const GameObject& origin, float reach) {
    const Transform& hitpoint = origin.transform();
    RaycastHit hit;
    if (!Physics::raycast(hitpoint.position(), hitpoint.forward(), hit, reach,
                          layers::kDefaultRaycast))
        return false;
    GameObject* struck = hit.gameObject.get();
    return struck && struck->compareTag("Player");
}

bool landBlow(GameObject* hitpoint, PlayerMovementScript* player, float damage,
              GameObject& attacker, float reach) {
    if (!hitpoint || !strikeReachesPlayer(*hitpoint, reach)) return false;
    if (player) player->takeDamage(damage, &attacker);
    // A blow that reaches a player without a controller still counts as landed, though no damage
    // is dealt.
    return true;
}

bool takeHit(AudioSource* voice, const AudioClipPtr& hurt, int& health, int amount) {
    mostlyPlayWhenIdle(voice, hurt);
    // Health is not clamped: 40 taken from 30 leaves -10, and a further hit returns true again, so
    // callers must handle a death once themselves.
    health -= amount;
    return health <= 0;
}

bool playerInFront(const Transform& self, Vec3 playerPosition) {
    Vec3 toPlayer = playerPosition - self.position();
    float len = glm::length(toPlayer);
    if (len < 1e-6f) return true;
    return glm::dot(self.forward(), toPlayer / len) >= 0;
}

const char* fallTrigger(const Transform& self, const GameObject* player) {
    bool facingPlayer = player && playerInFront(self, player->transform().position());
    return facingPlayer ? "dieback" : "diefront";
}

void shrinkHead(GameObject* headbone, GameObject* headbonelod) {
    if (!headbone) return;
    headbone->transform().setLocalScale(Vec3{0});
    if (headbonelod) headbonelod->transform().setLocalScale(Vec3{0});
}

void setGait(Animator* animator, Gait gait) {
    if (!animator) return;
    animator->setBool("walk", gait == Gait::walk);
    animator->setBool("run", gait == Gait::run);
    animator->setBool("attack", gait == Gait::strike);
}

float randomiseSpeeds(float& walkspeed, float& runspeed) {
    walkspeed = Random::range(walkspeed + 0.2f, walkspeed + 0.4f) + 0.2f;
    float drawn = Random::range(runspeed + 0.6f, runspeed + 1.4f);
    // The multiplier needs the old runspeed, so it is computed before the overwrite. From 3, a
    // draw of 4 gives 1 + 1 / 5 = 1.2. Both speeds change in place, so a second call would raise
    // them again.
    float multiplier = 1 + (drawn - runspeed) / 5;
    runspeed = drawn;
    return multiplier;
}

void setGaitSpeeds(Animator* animator, float walkspeed, float runMultiplier) {
    if (!animator) return;
    animator->setFloat("walkspeed", walkspeed);
    animator->setFloat("runspeed", runMultiplier);
}

void burstHead(GameObject* effect) {
    if (!effect) return;
    // Detached before it is activated, keeping its world placement, so that destroying the enemy
    // does not take the effect with it.
    effect->setParent(nullptr, true);
    effect->setActive(true);
    Engine::current().destroy(*effect, kHeadBurstSeconds);
}

void shakeAfterBlow(GameObject* camera) {
    if (!camera && Engine::hasCurrent()) camera = Engine::current().findWithTag("MainCamera");
    if (!camera) return;
    if (auto* shake = camera->getComponent<StressReceiver>())
        shake->InduceStress(Random::range(kBlowStressMin, kBlowStressMax));
}

GameObject* findPlayer(std::string_view who) {
    if (!Engine::hasCurrent()) return nullptr;
    GameObject* p = Engine::current().findWithTag("Player");
    // One line per kind: a wave spawned without a player would repeat it hundreds of times.
    static std::set<std::string, std::less<>> reported;
    // insert reports true just for a name not yet in the set, which limits the warning to the
    // first failure of each kind.
    if (!p && reported.insert(std::string(who)).second)
        log::warning(who, "No object tagged Player to chase.");
    return p;
}

void findPlayer(std::string_view who, Ref<GameObject>& player,
                Ref<PlayerMovementScript>& controller) {
    if (GameObject* p = findPlayer(who)) {
        player = p;
        controller = p->getComponent<PlayerMovementScript>();
    }
}

bool fullDetailVisible(const LodGroup* lod) {
    if (!lod || lod->levels.empty() || lod->levels[0].renderers.empty()) return false;
    const MeshRenderer* full = lod->levels[0].renderers[0].get();
    return full && full->isVisible() && !full->lodHidden;
}

}  // namespace ob::game::enemy
