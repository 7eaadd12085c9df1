#pragma once
// A car on the physics service: the Rigidbody on the same object is its chassis,
// held up by wheels on ray-cast suspension springs, pushed by engine force,
// slowed by brakes and turned by its steering wheels (Bullet's raycast vehicle).
//
// Put it on an object with a Rigidbody (the chassis mass, e.g. 1200 kg) and its
// collider(s). The object's axes are the car's: +z forward, +y up, +x right.
// The controls are read at every physics step; the car's state is the one after
// the last step. Disabled, the car is parked: no engine force, full brakes, the
// wheels still carrying it.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Tags.h"

namespace ob {

class GameObject;
class Rigidbody;
namespace vehicle_detail {
class RaycastVehicleAction;
}

struct WheelSetup {
    Vec3 connection{0};  // where the suspension meets the chassis, chassis-local metres
    bool steers = false;
    bool driven = false;
};

struct VehicleSetup {
    // A mid-size pickup: 1.7 m track, 3 m wheelbase, front steering, rear drive.
    // The springs start 0.5 m above the chassis origin: inside a body whose floor
    // is at 0.3 m, so a wheel's ray still starts above the road when the car lands hard.
    std::vector<WheelSetup> wheels = {{{-0.85f, 0.5f, 1.5f}, true, false},
                                      {{0.85f, 0.5f, 1.5f}, true, false},
                                      {{-0.85f, 0.5f, -1.5f}, false, true},
                                      {{0.85f, 0.5f, -1.5f}, false, true}};
    float wheelRadius = 0.42f;           // metres
    float suspensionRestLength = 0.55f;  // metres
    float maxSuspensionTravel = 0.35f;   // metres
    float suspensionStiffness = 24;      // spring rate per unit mass, 1/s²
    float dampingCompression = 2.3f;
    float dampingRelaxation = 4.4f;
    float maxSuspensionForce = 30000;     // newtons per wheel: a 1200 kg car landing from a bump
    float frictionSlip = 1.8f;            // tyre grip (Bullet's friction slip)
    float rollInfluence = 0.1f;           // 0 = friction forces act at the centre of mass
    float maxEngineForce = 2600;          // newtons per driven wheel at full throttle
    float maxBrakeImpulse = 60;           // N·s per wheel and step at full brake
    float coastBrakeImpulse = 2;          // N·s per wheel and step with no throttle: rolling drag
    float maxSteerDegrees = 30;           // steering wheels' largest angle
    float steerRateDegrees = 90;          // how fast the steering wheels turn, degrees/s
    float topSpeedKmh = 160;              // engine force is cut above this
    LayerMask groundMask = layers::kAll;  // what the wheels roll on (never the chassis itself)
};

class VehicleBody : public Component {
  public:
    struct WheelPose {
        Vec3 position{0};           // centre of the wheel, world
        Quat rotation{1, 0, 0, 0};  // steering and spin, world
        bool onGround = false;
    };

    VehicleBody();
    ~VehicleBody() override;

    VehicleSetup setup;  // read at start
    // Objects posed as the wheels every frame, by wheel index (a missing one is skipped).
    std::vector<Ref<GameObject>> wheelModels;

    // Controls, clamped: throttle −1 (full reverse) .. 1, brake 0 .. 1, steer −1
    // (full left) .. 1 (full right).
    void setThrottle(float throttle);
    void setBrake(float brake);
    void setSteer(float steer);
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steer() const { return steer_; }

    // Speed along the car's forward axis, km/h (negative when reversing); 0
    // before the first step.
    float speedKmh() const;
    int wheelCount() const;
    WheelPose wheelPose(int wheel) const;
    int wheelsOnGround() const;
    // After moving the car by hand (a reset onto the road): springs at rest, no spin.
    void resetSuspension();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

  private:
    void pushControls();
    void removeFromWorld();

    std::unique_ptr<vehicle_detail::RaycastVehicleAction> action_;
    float throttle_ = 0, brake_ = 0, steer_ = 0;
};

}  // namespace ob
