#pragma once
// Static physics queries for game code, on the current engine's PhysicsWorld
// (see PhysicsWorld.h for the rules). Without a PhysicsWorld they log once and
// report nothing.
#include <vector>

#include "platform/core/Tags.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {

class Collider;
class PhysicsWorld;

class Physics {
  public:
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance,
                        LayerMask mask = layers::kDefaultRaycast);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                        LayerMask mask = layers::kDefaultRaycast);
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfiniteDistance,
                                              LayerMask mask = layers::kDefaultRaycast);
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                                LayerMask mask = layers::kAll);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void setGravity(Vec3 g);
    static void syncTransforms();

    // The current engine's world, or nullptr (logged once).
    static PhysicsWorld* world();
};

}  // namespace ob
