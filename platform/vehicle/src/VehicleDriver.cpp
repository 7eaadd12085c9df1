#include "platform/vehicle/VehicleDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBody.h"

namespace ob {

namespace {

constexpr const char* kTag = "VehicleDriver";
constexpr float kKmhPerMs = 3.6f;
// Metres behind and ahead of the last place searched for the car each step: more
// than it can travel in a step, less than the gap between stretches of a course
// that loops back past itself.
constexpr float kSearchBack = 8;
constexpr float kSearchAhead = 25;
constexpr float kSpeedDeadBandKmh = 4;
constexpr float kFullSteerDegrees = 35;  // heading error that asks for full lock
constexpr float kUprightCos = 0.35f;     // the car's up this close to the world's, or it has rolled
constexpr float kResetLift = 0.8f;       // metres above the path when put back

float signedAngleXZ(Vec3 from, Vec3 to) {
    float a = std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
    return -a * 180.0f / 3.14159265f;  // positive: `to` lies to the right of `from`
}

}  // namespace

void VehicleDriver::start() {
    vehicle_ = Ref<VehicleBody>(gameObject().getComponent<VehicleBody>());
    body_ = Ref<Rigidbody>(gameObject().getComponent<Rigidbody>());
    if (!vehicle_) log::warning(kTag, gameObject().name() + " has no VehicleBody to drive.");
    if (path.empty()) log::warning(kTag, gameObject().name() + " has no path to follow.");
}

void VehicleDriver::onDisable() {
    if (VehicleBody* v = vehicle_.get()) {
        v->setThrottle(0);
        v->setSteer(0);
        v->setBrake(1);
    }
}

void VehicleDriver::locate(Vec3 position) {
    progress_ = located_ ? path.nearestDistance(position, progress_, kSearchBack, kSearchAhead)
                         : path.nearestDistance(position);
    located_ = true;
    offLine_ = path.lateralOffset(position, progress_);
}

void VehicleDriver::fixedUpdate() {
    VehicleBody* v = vehicle_.get();
    if (!v || path.empty()) return;
    float dt = engine().time().fixedDeltaTime;
    const Transform& t = transform();
    Vec3 position = t.position();
    locate(position);

    float speedKmh = v->speedKmh();
    float speed = std::abs(speedKmh) / kKmhPerMs;
    checkLost(t.up(), dt);

    if (!path.closed() && progress_ >= path.length() - finishStopDistance) {
        finished_ = true;
        v->setThrottle(0);
        v->setSteer(0);
        v->setBrake(1);
        return;
    }

    float brakingSpan = speed * speed / (2 * brakingDecel) + lookAheadMin;
    float wanted = path.minSpeedAhead(progress_, brakingSpan);
    if (offLine_ > offLineDistance) wanted = std::min(wanted, offLineSpeedKmh);
    if (!path.closed()) {
        // Arrive at the end slow enough to stop on it.
        float left = std::max(0.0f, path.length() - finishStopDistance - progress_);
        wanted = std::min(wanted, std::sqrt(2 * brakingDecel * left) * kKmhPerMs + 3);
    }

    if (reverseLeft_ > 0 || checkStuck(speedKmh, wanted, dt)) {
        reverseLeft_ -= dt;
        v->setBrake(0);
        v->setThrottle(-0.6f);
        v->setSteer(reverseSteer_);
        return;
    }
    steerToward(position, t.forward(), t.right(), speed);
    holdSpeed(speedKmh, wanted);
}

void VehicleDriver::steerToward(Vec3 position, Vec3 forward, Vec3, float speed) {
    // Back on the line first: the further off, the nearer the point it aims for.
    float ahead = lookAheadMin + lookAheadPerSpeed * speed;
    if (offLine_ > offLineDistance) ahead = std::max(lookAheadMin * 0.6f, ahead * 0.5f);
    target_ = path.positionAt(progress_ + ahead);
    float error = signedAngleXZ(forward, target_ - position);
    steer_ = std::clamp(error / kFullSteerDegrees, -1.0f, 1.0f);
    vehicle_->setSteer(steer_);
}

void VehicleDriver::holdSpeed(float speedKmh, float wanted) {
    VehicleBody& v = *vehicle_;
    float error = wanted - speedKmh;
    if (error >= -kSpeedDeadBandKmh) {
        v.setBrake(0);
        v.setThrottle(std::clamp(error * throttleGain, 0.0f, 1.0f));
    } else {
        v.setThrottle(0);
        v.setBrake(std::clamp((-error - kSpeedDeadBandKmh) * brakeGain, 0.0f, 1.0f));
    }
}

bool VehicleDriver::checkStuck(float speedKmh, float wanted, float dt) {
    bool wantsToGo = wanted > stallSpeedKmh * 2;
    if (wantsToGo && std::abs(speedKmh) < stallSpeedKmh)
        stalled_ += dt;
    else
        stalled_ = 0;
    if (stalled_ < stallSeconds) return false;
    stalled_ = 0;
    reverseLeft_ = reverseSeconds;
    // Backing up with the wheels the other way swings the nose toward the line.
    reverseSteer_ = steer_ >= 0 ? -1.0f : 1.0f;
    return true;
}

void VehicleDriver::checkLost(Vec3 up, float dt) {
    bool lost = up.y < kUprightCos || offLine_ > resetDistance;
    lost_ = lost ? lost_ + dt : 0;
    if (lost_ >= resetSeconds) putBackOnPath();
}

void VehicleDriver::putBackOnPath() {
    lost_ = 0;
    reverseLeft_ = 0;
    stalled_ = 0;
    ++resets_;
    Vec3 at = path.positionAt(progress_) + Vec3(0, kResetLift, 0);
    Vec3 along = path.directionAt(progress_);
    along.y = 0;
    Quat facing = glm::length(along) > 0 ? lookRotation(glm::normalize(along)) : kIdentity;
    if (Rigidbody* rb = body_.get()) {
        rb->movePosition(at);
        rb->moveRotation(facing);
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    } else {
        transform().setPositionAndRotation(at, facing);
    }
    vehicle_->resetSuspension();
    log::info(kTag, gameObject().name() + " was put back on its path.");
}

}  // namespace ob
