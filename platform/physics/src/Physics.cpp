/*
 * Forwards static query calls to the PhysicsWorld of the engine that is current at the time of the
 * call. Each call looks the world up again through one shared function, so no pointer is kept when
 * engines change. With no world, queries give false, an empty list or zero, and setters do
 * nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace ob {

PhysicsWorld* Physics::world() {
    // hasCurrent comes first so that current is asked only when there is an engine.
    PhysicsWorld* w = Engine::hasCurrent() ? Engine::current().system<PhysicsWorld>() : nullptr;
    static bool warned = false;
    if (!w && !warned) {
        log::error("Physics", "no PhysicsWorld in the current engine; queries report nothing");
        warned = true;
    }
    return w;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    PhysicsWorld* w = world();
    return w && w->raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    PhysicsWorld* w = world();
    return w && w->raycast(origin, direction, maxDistance, mask);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask) {
    PhysicsWorld* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, mask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask) {
    PhysicsWorld* w = world();
    return w ? w->overlapSphere(center, radius, mask) : std::vector<Collider*>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = world()) w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = world();
    // No world reads as "not ignored".
    return w && w->getIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = world();
    // Zero here means no world was found, which a caller cannot tell from gravity that was set to
    // zero.
    return w ? w->gravity() : Vec3(0);
}

void Physics::setGravity(Vec3 g) {
    if (PhysicsWorld* w = world()) w->setGravity(g);
}

void Physics::syncTransforms() {
    if (PhysicsWorld* w = world()) w->syncTransforms();
}

}  // namespace ob
