/*
 * Casts four spread rays per frame and resolves each hit separately, until a frame with a hit or
 * the end of the shell's short life.
 */
#include "game/weapons/BulletShotGunScript.h"

#include "game/weapons/BulletScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace ob::game {

namespace {
constexpr float kSpreadMin = 0.005f;
constexpr float kSpreadMax = 0.1f;
}  // namespace

void BulletShotGunScript::awake() {
    // Drawn once, so a shell that misses repeats the same four directions next frame.
    for (float* r : {&randx, &randy, &randx1, &randy1, &randx2, &randy2, &randx3, &randy3})
        *r = Random::range(kSpreadMin, kSpreadMax);
}

std::array<Vec3, 4> BulletShotGunScript::pelletDirections(Vec3 forward) const {
    // Offsets are positive, so rays 1 and 3 lean to +x +y and the others to -x -y: forward (0, 0,
    // 1) with randx 0.05 and randy 0.02 gives (0.05, 0.02, 1).
    return {forward + Vec3{randx, randy, 0}, forward - Vec3{randx2, randy2, 0},
            forward + Vec3{randy1, randx1, 0}, forward - Vec3{randx3, randy3, 0}};
}

void BulletShotGunScript::update() {
    if (gameObject().destroyRequested()) return;
    if (!removalScheduled_) {
        engine().destroy(gameObject(), kShotLifetime);
        removalScheduled_ = true;
    }
    const Vec3 origin = transform().position();
    bool anyHit = false;
    int ray = 1;
    for (Vec3 dir : pelletDirections(transform().forward())) {
        if (Physics::raycast(origin, dir, hit, maxDistance, layers::kAll & ~ignoreLayer)) {
            // `hit` is shared by the rays, so it must be resolved before the next cast.
            resolveShotHit(hit, ProjectileKind::pellet, kPelletDamage, *this, ray, dir);
            anyHit = true;
        }
        ++ray;
    }
    if (anyHit) engine().destroy(gameObject());
}

}  // namespace ob::game
