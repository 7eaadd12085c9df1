// The bot against the crab monster: walk into the yard, keep out of the
// claws' reach while shooting, lead the crab past the barrels and set them off
// when it stands next to them, then leave through the gate once it is dead.
#include <algorithm>
#include <cmath>

#include "game/autoplay/AutoplayBot.h"
#include "game/enemies/CrabMonster.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunScript.h"
#include "platform/physics/Physics.h"

namespace ob::game {

namespace {

constexpr float kApproachMetres = 20;       // how near the bot walks to the waiting crab
constexpr float kRunFromMetres = 7.5f;      // closer than this: turn and run
constexpr float kStandMetres = 18;          // farther than this: stand and shoot
constexpr float kBarrelBlastMetres = 4.2f;  // crab's middle to a barrel that reaches its shell
constexpr float kBarrelSafeMetres = 5.5f;   // the player from a barrel it sets off
constexpr float kLureBeyondMetres = 6;      // where to stand behind a barrel group
constexpr float kBarrelAimHeight = 0.5f;
constexpr int kLowAmmoRounds = 60;
constexpr float kRefillMetres = 11;  // the crab at least this far: time to fetch rounds
constexpr float kOpenMetres = 9.5f;  // mean clear metres round a spot that is out in the open
constexpr int kDirections = 16;
constexpr float kStepMetres = 4;
constexpr float kLookMetres = 8;
constexpr float kCircleMetres = 14;  // radius the bot circles the yard's middle at
constexpr float kCircleWeight = 8;
constexpr LayerMask kWallMask = layers::bit(layers::Default) | layers::bit(layers::Environment) |
                                layers::bit(layers::Interactable);
constexpr LayerMask kSightMask = layers::kDefaultRaycast & ~layers::bit(layers::Player) &
                                 ~layers::bit(layers::Weapon) & ~layers::bit(layers::Projectile) &
                                 ~layers::bit(layers::Trigger);

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(flat(a - b));
}

// Metres of open floor round a point: a lane or a corner is where a kite ends.
float openness(Vec3 at) {
    constexpr int kRays = 6;
    constexpr float kReach = 12;
    float total = 0;
    for (int i = 0; i < kRays; ++i)
        total += clearMetres(at, compassDirection(i, kRays), kReach, kWallMask);
    return total / kRays;
}

bool clearShot(Vec3 eye, Vec3 point, Vec3 barrelAt) {
    Vec3 to = point - eye;
    float d = glm::length(to);
    RaycastHit hit;
    if (!Physics::raycast(eye, to / d, hit, d + 0.5f, kSightMask)) return false;
    return hit.gameObject && flatDistance(hit.gameObject->transform().position(), barrelAt) < 0.2f;
}

}  // namespace

void AutoplayBot::fightCrab(const BotView& v, Orders& o) {
    const CrabMonster& crab = *v.crab;
    Vec3 at = v.player->transform().position();
    if (crab.deadd) {
        // The gate opens: out through it.
        if (v.exitAt) {
            o.walkTo = *v.exitAt;
            o.arriveWithin = 0.3f;
            o.faceAt = *v.exitAt + Vec3{0, 1.5f, 0};
        }
        return;
    }
    reloadWhenEmpty(v, o);
    if (v.gun && v.ammoLeft() <= 0 && v.spareAmmoLeft() > 0) {
        o.tapControl = "Change";
        return;
    }
    Vec3 crabAt = crab.gameObject().transform().position();
    float d = flatDistance(at, crabAt);
    const Threat* target = v.threats.empty() ? nullptr : &v.threats.front();
    if (!crabHome_) crabHome_ = crabAt;
    if (crab.canStart) crabAwake_ = true;
    if (!crabAwake_) {
        // It waits in the yard: walk in, which starts the fight.
        o.walkTo = crabAt;
        o.arriveWithin = kApproachMetres;
        if (target) o.faceAt = target->aimPoint;
        return;
    }
    bool staggered = !crab.canStart;
    // A refill: at once when the gun is dry (running there), else while the crab is held off.
    bool dry = v.gun && v.ammoLeft() <= 0;
    bool low = v.gun && v.ammoLeft() < kLowAmmoRounds;
    if ((dry || (low && (d > kRefillMetres || staggered))) && shop(v, o, false)) {
        o.run = dry;
        return;
    }
    if (openness(at) < kOpenMetres && d > kRunFromMetres + 3) {
        // In the lane or a corner: out into the open yard first, shooting on the way.
        o.walkTo = crabAt;
        o.arriveWithin = kRunFromMetres + 3;
        if (target) {
            o.faceAt = target->aimPoint;
            o.fire = target->visible && aimedAt(v, target->aimPoint);
        }
        return;
    }
    if (d < kRunFromMetres && !staggered) {
        // Too close: turn and sprint away, then turn back to shoot.
        Vec3 away = kiteFromCrab(v, crabAt);
        o.walkAlong = away;
        o.faceAt = v.eye->position() + away * 10.0f;
        o.run = true;
        route_.forget();
        return;
    }
    if (!shootBarrelByCrab(v, crabAt, o) && target) {
        o.faceAt = target->aimPoint;
        o.fire = target->visible && aimedAt(v, target->aimPoint);
    }
    if (d < kStandMetres && !staggered) {
        o.walkAlong = kiteFromCrab(v, crabAt);
        route_.forget();
    }
}

bool AutoplayBot::shootBarrelByCrab(const BotView& v, Vec3 crabAt, Orders& o) const {
    Vec3 at = v.player->transform().position();
    Vec3 eye = v.eye->position();
    for (Vec3 b : v.barrels) {
        if (flatDistance(b, crabAt) > kBarrelBlastMetres || flatDistance(b, at) < kBarrelSafeMetres)
            continue;
        Vec3 point = b + Vec3{0, kBarrelAimHeight, 0};
        if (!clearShot(eye, point, b)) continue;
        o.faceAt = point;
        o.fire = aimedAt(v, point);
        return true;
    }
    return false;
}

// Of the ways back, the one that keeps the crab farthest, has room before the
// next wall, and leads toward the far side of the nearest barrels, so the crab
// follows the player past them.
Vec3 AutoplayBot::kiteFromCrab(const BotView& v, Vec3 crabAt) {
    Vec3 at = v.player->transform().position();
    // Round the middle of the yard at a steady radius: the open floor, past the
    // barrels, never into a corner. The way round is the one away from the crab.
    Vec3 circle{0};
    if (crabHome_) {
        Vec3 out = flat(at - *crabHome_);
        float r = glm::length(out);
        if (r > 1e-3f) {
            out /= r;
            Vec3 tangent{out.z * circleSide_, 0, -out.x * circleSide_};
            if (glm::dot(tangent, flat(at - crabAt)) < -0.3f) {
                circleSide_ = -circleSide_;
                tangent = -tangent;
            }
            circle = tangent + out * ((kCircleMetres - r) / kCircleMetres);
        }
    }
    std::optional<Vec3> lure;
    float best = 1e9f;
    for (Vec3 b : v.barrels) {
        Vec3 fromCrab = flat(b - crabAt);
        float len = glm::length(fromCrab);
        if (len < 1e-3f) continue;
        Vec3 spot = b + fromCrab / len * kLureBeyondMetres;
        float cost = flatDistance(spot, at);
        if (cost < best) {
            best = cost;
            lure = spot;
        }
    }
    Vec3 bestDir{0};
    float bestScore = -1e9f;
    for (int i = 0; i < kDirections; ++i) {
        Vec3 dir = compassDirection(i, kDirections);
        Vec3 end = at + dir * kStepMetres;
        float room = clearMetres(at, dir, kLookMetres, kWallMask);
        if (room < 1.5f) continue;
        float score = flatDistance(end, crabAt) * 2 + room + 3 * openness(end);
        if (lure) score -= 0.6f * flatDistance(end, *lure);
        score += kCircleWeight * glm::dot(dir, circle);
        for (Vec3 b : v.barrels)
            if (flatDistance(end, b) < kBarrelSafeMetres - 1) score -= 6;  // not into the blast
        if (score > bestScore) {
            bestScore = score;
            bestDir = dir;
        }
    }
    if (glm::length(bestDir) < 1e-3f)
        bestDir = glm::normalize(flat(at - crabAt) + Vec3{1e-3f, 0, 0});
    return bestDir;
}

}  // namespace ob::game
