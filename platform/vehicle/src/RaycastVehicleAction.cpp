/*
 * Runs a Bullet raycast vehicle from inside the physics step. The constructor turns the setup into
 * Bullet's tuning and adds the wheels in setup order. Each updateAction then turns the current
 * controls into steering, engine force and brake for the wheels, and lets Bullet cast the wheel
 * rays and push the body. Wheel index i means the same wheel in the setup and in Bullet, which the
 * loop in applyControls depends on.
 */
#include "RaycastVehicleAction.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletHook.h"

namespace ob::vehicle_detail {

namespace {

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject& self,
              LayerMask mask)
        : ClosestRayResultCallback(from, to), self(self), mask(mask) {}
    // Replaces Bullet's own group and mask test, so this is the whole filter. Without the self
    // check, a ray that meets the car's own collider would take it for ground.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self && bullet_hook::isSolidOnLayers(*o, mask);
    }
    const btCollisionObject& self;
    LayerMask mask;
};

constexpr float kDegToRad = 3.14159265f / 180.0f;

}  // namespace

void* GroundRaycaster::castRay(const btVector3& from, const btVector3& to,
                               btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, chassis_, mask_);
    world_.rayTest(from, to, ray);
    // A null return tells Bullet that the wheel is in the air; result stays untouched.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet's vehicle only asks whether something was hit (it treats the ground as fixed).
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

// Members initialise in the header's declaration order, and vehicle_ is built from body_,
// raycaster_ and tuning_, so it must stay declared after them.
RaycastVehicleAction::RaycastVehicleAction(btDynamicsWorld& world, Rigidbody& chassis,
                                           const VehicleSetup& setup)
    : world_(world),
      owner_(chassis),
      body_(bullet_hook::bodyOf(chassis)),
      setup_(setup),
      raycaster_(world, body_, setup.groundMask),
      tuning_([&] {
          btRaycastVehicle::btVehicleTuning t;
          t.m_suspensionStiffness = setup.suspensionStiffness;
          t.m_suspensionCompression = setup.dampingCompression;
          t.m_suspensionDamping = setup.dampingRelaxation;
          t.m_frictionSlip = setup.frictionSlip;
          // Bullet wants centimetres here: a travel of 0.3 becomes 30.
          t.m_maxSuspensionTravelCm = setup.maxSuspensionTravel * 100;
          t.m_maxSuspensionForce = setup.maxSuspensionForce;
          return t;
      }()),
      vehicle_(tuning_, &body_, &raycaster_) {
    vehicle_.setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (const WheelSetup& w : setup.wheels) {
        btWheelInfo& info =
            vehicle_.addWheel(btVector3(w.connection.x, w.connection.y, w.connection.z), down, axle,
                              setup.suspensionRestLength, setup.wheelRadius, tuning_, w.steers);
        // btVehicleTuning has no roll influence field, so it has to be set on the wheel itself.
        info.m_rollInfluence = setup.rollInfluence;
        info.m_wheelsDampingRelaxation = setup.dampingRelaxation;
        info.m_wheelsDampingCompression = setup.dampingCompression;
    }
    body_.forceActivationState(DISABLE_DEACTIVATION);  // a car at rest still answers the throttle
}

void RaycastVehicleAction::applyControls(float dt) {
    const Controls& c = controls;
    float targetSteer = (c.parked ? 0 : c.steer) * setup_.maxSteerDegrees * kDegToRad;
    float maxTurn = setup_.steerRateDegrees * kDegToRad * dt;
    // Turns toward the target at a limited rate, both out and back. At 90 degrees per second and a
    // step of 1/60 s, the wheels move at most 1.5 degrees.
    steerAngle_ += std::clamp(targetSteer - steerAngle_, -maxTurn, maxTurn);

    float speed = vehicle_.getCurrentSpeedKmHour();
    float throttle = c.parked ? 0 : c.throttle;
    // The cap applies only in the direction of travel, so opposite throttle still works above top
    // speed.
    if ((throttle > 0 && speed > setup_.topSpeedKmh) ||
        (throttle < 0 && speed < -setup_.topSpeedKmh))
        throttle = 0;
    float brake = c.parked ? 1 : c.brake;
    // Bullet brakes a wheel only while it has no engine force: braking lifts the throttle.
    if (brake > 0) throttle = 0;
    float brakeImpulse = brake * setup_.maxBrakeImpulse;
    // Must follow both places that zero the throttle, so that a released pedal, braking and the
    // speed cap all get the coasting brake. It is a minimum, not an addition.
    if (throttle == 0) brakeImpulse = std::max(brakeImpulse, setup_.coastBrakeImpulse);

    for (int i = 0; i < vehicle_.getNumWheels(); ++i) {
        const WheelSetup& w = setup_.wheels[static_cast<std::size_t>(i)];
        vehicle_.setSteeringValue(w.steers ? steerAngle_ : 0, i);
        vehicle_.applyEngineForce(w.driven ? throttle * setup_.maxEngineForce : 0, i);
        vehicle_.setBrake(brakeImpulse, i);
    }
}

void RaycastVehicleAction::updateAction(btCollisionWorld*, btScalar dt) {
    // A destroyed or switched-off Rigidbody: nothing to carry.
    if (!owner_ || !bullet_hook::isInWorld(body_)) return;
    // Rebuilding the chassis (a collider added under it) resets its activation.
    if (body_.getActivationState() != DISABLE_DEACTIVATION)
        body_.forceActivationState(DISABLE_DEACTIVATION);
    // updateVehicle uses the values set here; swapped, the car would drive on the previous step's
    // controls.
    applyControls(dt);
    vehicle_.updateVehicle(dt);
}

}  // namespace ob::vehicle_detail
