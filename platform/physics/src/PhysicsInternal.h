#pragma once
// Bullet-side records of bodies and colliders, shared by the physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ob::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toOb(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toOb(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}

struct Body;
struct ColliderRec;

// What a btCollisionObject's user pointer leads to: either one body (its
// colliders are the children of its shape) or one collider standing alone
// (static, a trigger, or a mesh).
struct Entry {
    btCollisionObject* object = nullptr;
    Body* body = nullptr;         // the owning body, also for solo colliders attached to one
    ColliderRec* solo = nullptr;  // set for a collider with its own collision object
    LayerMask layers = 0;         // layers of the colliders in it
    LayerMask collidesWith = 0;   // layers any of them may meet
    bool trigger = false;
    bool moving = false;   // belongs to a body, dynamic or kinematic
    bool dynamic = false;  // is the simulated object of a dynamic body

    ColliderRec* colliderAt(int childIndex) const;
};

struct Body {
    Rigidbody* component = nullptr;
    std::unique_ptr<btCompoundShape> compound;  // used when a single shape will not do
    std::unique_ptr<btCompoundShape> empty;     // a body without colliders
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderRec*> members;  // index = child index of the compound
    Entry entry;
    bool inWorld = false;
    bool dirty = true;
    std::uint64_t seenVersion = 0;  // transform version last written or read
    Vec3 velocityBeforeStep{0};
    std::size_t index = 0;  // in the world's body list
};

struct ColliderRec {
    Collider* component = nullptr;
    Ref<Collider> ref;
    std::uint32_t id = 0;
    std::unique_ptr<btTriangleMesh> triangles;  // mesh colliders own their copy
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> solo;  // own collision object, when not a body child
    Entry entry;                              // of `solo`
    Body* owner = nullptr;
    btTransform offset = btTransform::getIdentity();  // in the owner's frame
    bool offsetIsIdentity = true;
    std::uint64_t seenVersion = 0;
    int layer = 0;
    Vec3 scale{1};
    std::vector<const Transform*> chain;  // ancestors when the owner was resolved
    bool dirty = true;
    std::size_t index = 0;  // in the world's collider list
};

inline ColliderRec* Entry::colliderAt(int childIndex) const {
    if (solo) return solo;
    if (!body || body->members.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->members.size()))
        return body->members.front();
    return body->members[static_cast<std::size_t>(childIndex)];
}

// Private state of the components, reached by the world only.
struct Access {
    static ColliderRec*& rec(Collider& c) { return c.rec_; }
    static PhysicsWorld*& world(Collider& c) { return c.world_; }
    static Body& body(Rigidbody& rb) { return *rb.body_; }
    static PhysicsWorld*& world(Rigidbody& rb) { return rb.world_; }
    static void applyMassAndFlags(Rigidbody& rb) { rb.applyMassAndFlags(); }
};

}  // namespace ob::physics_detail
