/*
 * Casts one ray per frame until it hits or its time runs out.
 */
#include "game/weapons/BulletScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace ob::game {

void BulletScript::update() {
    if (gameObject().destroyRequested()) return;  // hit already this frame
    if (!removalScheduled_) {
        // Scheduled once and before the cast, so a bullet that misses is still removed.
        engine().destroy(gameObject(), kShotLifetime);
        removalScheduled_ = true;
    }
    if (!Physics::raycast(transform().position(), transform().forward(), hit, maxDistance,
                          layers::kAll & ~ignoreLayer))
        return;
    resolveShotHit(hit, ProjectileKind::bullet, dmg, *this, 0, transform().forward());
    engine().destroy(gameObject());
}

}  // namespace ob::game
