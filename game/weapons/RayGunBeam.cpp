/*
 * Casts one ray per frame to set the visible length of the beam, and on a slower countdown passes
 * that same hit to the shot routing as a bullet strike.
 */
#include "game/weapons/RayGunBeam.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace ob::game {

void RayGunBeam::awake() {
    line = gameObject().getComponent<LineRenderer>();
    engine().destroy(gameObject(), lifetime);
}

void RayGunBeam::update() {
    const Vec3 from = transform().position();
    const bool touches =
        Physics::raycast(from, transform().forward(), hit, reach, layers::kAll & ~ignoreLayer);
    if (line) {
        if (line->points.size() < 2) line->points.resize(2, Vec3{0});
        line->setPosition(1, Vec3{0, 0, touches ? hit.distance : reach});
    }
    // Keeps running while nothing is touched and may go below zero, so the next contact strikes at
    // once.
    untilStrike_ -= Time::deltaTime();
    if (!touches || untilStrike_ > 0) return;
    untilStrike_ = strikeEvery;
    resolveShotHit(hit, ProjectileKind::bullet, dmg, *this, 0, transform().forward());
}

}  // namespace ob::game
