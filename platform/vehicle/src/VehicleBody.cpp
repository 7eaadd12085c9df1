/*
 * Connects a scene object to the Bullet vehicle that moves it. start() builds the action from the
 * setup and registers it with the physics world; the setters store clamped controls, and
 * pushControls copies them to the action for the next physics step. lateUpdate carries the wheel
 * poses back to the visible models. Without an action the queries return fallback values, and
 * controls set early are kept until start() delivers them.
 */
#include "platform/vehicle/VehicleBody.h"

#include <algorithm>

#include "RaycastVehicleAction.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletHook.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ob {

using vehicle_detail::RaycastVehicleAction;

namespace {
constexpr const char* kTag = "VehicleBody";
}

VehicleBody::VehicleBody() = default;
VehicleBody::~VehicleBody() {
    // Does nothing if onDestroy has already removed the action.
    removeFromWorld();
}

void VehicleBody::setThrottle(float throttle) {
    throttle_ = std::clamp(throttle, -1.0f, 1.0f);
    pushControls();
}
void VehicleBody::setBrake(float brake) {
    brake_ = std::clamp(brake, 0.0f, 1.0f);
    pushControls();
}
void VehicleBody::setSteer(float steer) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    pushControls();
}

void VehicleBody::pushControls() {
    if (!action_) return;
    // Sends the whole set each time, in the field order of Controls. While the component is
    // disabled the setters still store their values, but the car stays parked.
    action_->controls = {throttle_, brake_, steer_, !isActiveAndEnabled()};
}

float VehicleBody::speedKmh() const {
    return action_ ? action_->vehicle().getCurrentSpeedKmHour() : 0.0f;
}

int VehicleBody::wheelCount() const {
    return action_ ? action_->vehicle().getNumWheels() : static_cast<int>(setup.wheels.size());
}

VehicleBody::WheelPose VehicleBody::wheelPose(int wheel) const {
    if (!action_ || wheel < 0 || wheel >= action_->vehicle().getNumWheels()) return {};
    btRaycastVehicle& v = const_cast<btRaycastVehicle&>(action_->vehicle());
    // Bullet's pose update forgets the contact that the last step found.
    bool onGround = v.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
    // True asks for the chassis' interpolated pose, so the wheels match the drawn body rather than
    // the last physics step.
    v.updateWheelTransform(wheel, true);
    v.getWheelInfo(wheel).m_raycastInfo.m_isInContact = onGround;
    const btTransform& t = v.getWheelTransformWS(wheel);
    btQuaternion q = t.getRotation();
    const btVector3& o = t.getOrigin();
    // Quat takes w first.
    return {{o.x(), o.y(), o.z()}, Quat{q.w(), q.x(), q.y(), q.z()}, onGround};
}

int VehicleBody::wheelsOnGround() const {
    if (!action_) return 0;
    int count = 0;
    for (int i = 0; i < action_->vehicle().getNumWheels(); ++i)
        if (action_->vehicle().getWheelInfo(i).m_raycastInfo.m_isInContact) ++count;
    return count;
}

// Bullet's own reset covers the springs but not the wheel spin, so the loop clears that too.
void VehicleBody::resetSuspension() {
    if (!action_) return;
    action_->vehicle().resetSuspension();
    for (int i = 0; i < action_->vehicle().getNumWheels(); ++i) {
        btWheelInfo& w = action_->vehicle().getWheelInfo(i);
        w.m_rotation = 0;
        w.m_deltaRotation = 0;
    }
}

void VehicleBody::start() {
    auto* world = engine().system<PhysicsWorld>();
    auto* chassis = gameObject().getComponent<Rigidbody>();
    // Leaving early keeps action_ null, which the other methods check for.
    if (!world || !chassis) {
        log::warning(kTag, gameObject().name() + " has no " + (world ? "Rigidbody" : "physics") +
                               ": it cannot drive.");
        return;
    }
    if (setup.wheels.empty()) log::warning(kTag, gameObject().name() + " has no wheels.");
    btDiscreteDynamicsWorld& dynamics = bullet_hook::dynamicsWorld(*world);
    // The action keeps its own copy of setup, so later changes to the component's setup do not
    // reach the running vehicle.
    action_ = std::make_unique<RaycastVehicleAction>(dynamics, *chassis, setup);
    // The world holds a plain pointer while action_ owns the object, so removeFromWorld must
    // unregister it before freeing it.
    dynamics.addAction(action_.get());
    pushControls();
}

void VehicleBody::onEnable() {
    // Lifts the parked state and restores the stored controls. Before start() there is no action
    // and this does nothing.
    pushControls();
}

void VehicleBody::onDisable() {
    pushControls();  // parked
}

void VehicleBody::onDestroy() {
    removeFromWorld();
}

void VehicleBody::removeFromWorld() {
    if (!action_) return;
    // The world outlives the scene's components (the engine tears scenes down first).
    action_->world().removeAction(action_.get());
    action_.reset();
}

void VehicleBody::lateUpdate() {
    if (!action_) return;
    // Model i follows wheel i, so wheelModels must be in the same order as setup.wheels; empty
    // entries are skipped.
    for (std::size_t i = 0; i < wheelModels.size(); ++i) {
        GameObject* model = wheelModels[i].get();
        if (!model) continue;
        WheelPose pose = wheelPose(static_cast<int>(i));
        model->transform().setPositionAndRotation(pose.position, pose.rotation);
    }
}

}  // namespace ob
