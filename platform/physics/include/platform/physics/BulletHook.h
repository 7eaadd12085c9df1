#pragma once
// The Bullet world under a PhysicsWorld, for platform libraries that put their
// own Bullet objects into it (the vehicle package's raycast vehicles). It names
// Bullet types, so game code never includes it; the physics service's public
// headers stay free of them.
//
// Bullet objects added through this hook are owned by their adder, which
// removes them before the PhysicsWorld or the Rigidbody they lean on goes away.
#include "platform/core/Tags.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace ob {

class PhysicsWorld;
class Rigidbody;

namespace bullet_hook {

// The dynamics world that PhysicsWorld steps (one fixed step per physics step;
// actions added to it run inside that step, after the components' fixedUpdate).
btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world);

// The simulated body of a Rigidbody component: one object for the component's
// whole life, in the world only while the component is enabled and registered
// (see isInWorld).
btRigidBody& bodyOf(Rigidbody& rb);
bool isInWorld(const btRigidBody& body);

// Whether a ray of another library should see the object: a solid (no trigger)
// belonging to a collider on one of the layers of `mask`.
bool isSolidOnLayers(const btCollisionObject& object, LayerMask mask);

}  // namespace bullet_hook
}  // namespace ob
