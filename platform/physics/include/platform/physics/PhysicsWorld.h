#pragma once
// The physics service: a Bullet world stepped at the engine's fixed step.
//
// Add it once, before scenes load: engine.addSystem<PhysicsWorld>(). Every
// physics step (after the components' fixedUpdate) it
//   1. builds shapes for colliders and bodies that changed,
//   2. takes poses of transforms that code moved (teleports, kinematic bodies),
//   3. advances the simulation by exactly one fixed step,
//   4. writes the poses of moving bodies back to their transforms,
//   5. delivers trigger and contact enter / stay / exit.
// No step runs while the time scale is 0. Before each rendered frame's update
// it also takes transforms moved since the step, so queries in update see them.
//
// Layers: 32 (see Tags.h). Two colliders meet unless their layers were told to
// ignore each other. Queries take a LayerMask of the layers they see and never
// report triggers. Game code usually calls the static facade in Physics.h.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Tags.h"
#include "platform/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace ob {

class Collider;
class Rigidbody;
class PhysicsWorld;
namespace bullet_hook {
btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world);  // BulletHook.h
}

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // m/s²; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Whether colliders on layers a and b pass through each other (no contacts,
    // no triggers). Symmetric. Out-of-range layers are logged and ignored.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    // The closest non-trigger hit along the ray within maxDistance on the layers
    // of `mask`. The direction need not be unit length; a zero one hits nothing.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance, LayerMask mask = layers::kDefaultRaycast);
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                 LayerMask mask = layers::kDefaultRaycast);
    // Every hit along the ray (one per collider), nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMask mask = layers::kDefaultRaycast);
    // Colliders (not triggers) that overlap the sphere, each once, in a stable order.
    // Pointers stay valid until the end of the frame.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = layers::kAll);

    // Takes transforms moved since the last step now (for a query right after a move).
    void syncTransforms();

    // Counts for tests and tools.
    int bodyCount() const;
    int colliderCount() const;

    // ---- engine hooks ----
    void onPhysicsStep(float dt) override;
    void onBeforeUpdate(float dt) override;
    void onSceneUnloading(Scene&) override;
    void onSceneActivated(Scene&) override;

    // ---- called by the components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);

    struct Impl;

  private:
    friend btDiscreteDynamicsWorld& bullet_hook::dynamicsWorld(PhysicsWorld&);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ob
