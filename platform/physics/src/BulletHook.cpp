/*
 * Gives other code the Bullet world and rigid bodies behind the engine's physics types, and
 * answers simple questions about raw Bullet objects.
 */
#include "platform/physics/BulletHook.h"

#include "PhysicsInternal.h"
#include "PhysicsWorldImpl.h"

namespace ob::bullet_hook {

using namespace physics_detail;

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world) {
    return world.impl_->world;
}

btRigidBody& bodyOf(Rigidbody& rb) {
    return *Access::body(rb).rb;
}

bool isInWorld(const btRigidBody& body) {
    return body.getBroadphaseHandle() != nullptr;
}

// An object without an entry in its user pointer counts as not solid.
bool isSolidOnLayers(const btCollisionObject& object, LayerMask mask) {
    const auto* entry = static_cast<const Entry*>(object.getUserPointer());
    return entry && !entry->trigger && (entry->layers & mask) != 0;
}

}  // namespace ob::bullet_hook
