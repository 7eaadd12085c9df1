#pragma once
// The Bullet side of a VehicleBody: Bullet's raycast vehicle with a ground ray
// that sees only the physics service's solids on the ground layers, and the
// controls applied inside each physics step (so component order cannot delay them).
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBody.h"

namespace ob::vehicle_detail {

// Finds the ground under a wheel: solids of the service on `mask`, never the chassis.
class GroundRaycaster final : public btVehicleRaycaster {
  public:
    GroundRaycaster(btDynamicsWorld& world, const btRigidBody& chassis, LayerMask mask)
        : world_(world), chassis_(chassis), mask_(mask) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
    LayerMask mask_;
};

struct Controls {
    float throttle = 0, brake = 0, steer = 0;  // as VehicleBody's setters take them
    bool parked = false;
};

class RaycastVehicleAction final : public btActionInterface {
  public:
    // `chassis` is the Rigidbody component whose Bullet body the car rides on.
    RaycastVehicleAction(btDynamicsWorld& world, Rigidbody& chassis, const VehicleSetup& setup);

    // One physics step: controls, then Bullet's own vehicle update.
    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    btRaycastVehicle& vehicle() { return vehicle_; }
    const btRaycastVehicle& vehicle() const { return vehicle_; }
    btRigidBody& chassis() { return body_; }
    btDynamicsWorld& world() { return world_; }
    Controls controls;

  private:
    void applyControls(float dt);

    btDynamicsWorld& world_;
    Ref<Rigidbody> owner_;  // read before touching body_: a destroyed Rigidbody frees it
    btRigidBody& body_;
    VehicleSetup setup_;
    GroundRaycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    btRaycastVehicle vehicle_;
    float steerAngle_ = 0;  // radians, positive toward +x
};

}  // namespace ob::vehicle_detail
