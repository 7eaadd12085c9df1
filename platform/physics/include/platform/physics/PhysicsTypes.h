#pragma once
// Plain values the physics service hands to game code: force modes, body
// constraints, contacts and ray hits.
//
// Units: metres, seconds, kilograms; velocities in m/s, angular ones in rad/s.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {

class Collider;
class Rigidbody;
class GameObject;

// How addForce and friends read their vector.
enum class ForceMode {
    force,           // newtons, applied over the next physics step (depends on mass)
    acceleration,    // m/s², applied over the next physics step (ignores mass)
    impulse,         // N·s, changes the velocity at once (depends on mass)
    velocityChange,  // m/s, changes the velocity at once (ignores mass)
};

// Axes a body may not move along or turn about (bit flags, combine with |).
enum RigidbodyConstraints : std::uint32_t {
    kConstraintNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// One point where two colliders touch, seen from the object that receives it.
struct ContactPoint {
    Vec3 point{0};         // world position, midway between the two surfaces
    Vec3 normal{0};        // unit, pointing from the other collider toward this one
    float separation = 0;  // metres; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What onCollisionEnter/Stay/Exit receive. It describes the OTHER side of the
// contact. Pointers are valid during the callback (and, as destruction is
// deferred, until the end of the frame); keep Refs to hold on longer.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body, nullptr when static
    GameObject* gameObject = nullptr;    // the other's body object, or the collider's own
    Collider* thisCollider = nullptr;    // the receiving side's collider of this pair
    std::vector<ContactPoint> contacts;  // empty on exit
    // Velocity of this side relative to the other at the moment of impact
    // (taken before the step's solver separated them), m/s.
    Vec3 relativeVelocity{0};
};

// The result of a ray cast. The hit object is the object of the body that owns
// the collider, or the collider's own object when it belongs to no body.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;    // empty when the collider belongs to no body
    Ref<GameObject> gameObject;  // the hit object
    Vec3 point{0};               // world
    Vec3 normal{0};              // unit, the surface normal facing the ray
    float distance = 0;          // metres from the ray's origin
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace ob
