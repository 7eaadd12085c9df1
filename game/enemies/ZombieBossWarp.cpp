// ZombieBoss: the teleports toward the player.
#include "game/enemies/ZombieBoss.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace ob::game {

namespace {
// Tries per far warp; the last one also rolls for the boss's own next waypoint.
constexpr int kFarTries = 201;
constexpr int kNearTries = 301;
// Metres between a candidate point and the navmesh for it to count.
constexpr float kFarMeshTolerance = 1.0f;
constexpr float kNearMeshTolerance = 0.01f;
// Seconds between warps while far; the pause after a near attempt or a failed far one.
constexpr float kFarWarpGap = 0.5f;
constexpr float kRetryGapMin = 1, kRetryGapMax = 2;
}  // namespace

bool ZombieBoss::tryTarget(float radius, float meshTolerance) {
    targetloc = player->transform().position() + Random::insideUnitSphere() * radius;
    NavMeshHit onMesh;
    if (!NavMesh::samplePosition(targetloc, meshTolerance, onMesh)) return false;
    NavPath path;
    return NavMesh::calculatePath(targetloc, player->transform().position(), path) &&
           path.status == NavPathStatus::complete;
}

void ZombieBoss::farWarp(float dt) {
    if (warpwait > 0) {
        warpwait -= dt;
        return;
    }
    if (!player) return;
    const float D = static_cast<float>(distancetorun);
    for (int attempt = 1; attempt < kFarTries; ++attempt) {
        if (tryTarget(ai->remainingDistance() + D, kFarMeshTolerance)) {
            warpToTarget();
            return;
        }
    }
    bool lastFound = tryTarget(ai->remainingDistance() + D, kFarMeshTolerance);
    if (Random::range(0, 3) == 1) {
        // Now and then the boss just jumps ahead along its own path.
        NavPath own;
        ai->calculatePath(player->transform().position(), own);
        if (own.corners.size() < 2) return;  // nothing ahead: try again next step
        targetloc = own.corners[1];
        warpToTarget();
    } else if (lastFound) {
        warpToTarget();
    } else {
        warpwait = Random::range(kRetryGapMin, kRetryGapMax);
    }
}

void ZombieBoss::nearWarp(float dt) {
    if (warpwait > 0) {
        warpwait -= dt;
        return;
    }
    if (!player) return;
    for (int attempt = 0; attempt < kNearTries; ++attempt) {
        if (tryTarget(ai->remainingDistance(), kNearMeshTolerance)) {
            warpToTarget();
            break;
        }
    }
    warpwait = Random::range(kRetryGapMin, kRetryGapMax);
}

void ZombieBoss::warpToTarget() {
    ai->warp(targetloc);
    if (voice && teleportsound) voice->playOneShot(teleportsound);
    warpwait = kFarWarpGap;
}

}  // namespace ob::game
