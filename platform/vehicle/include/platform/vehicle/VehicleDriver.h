#pragma once
// An AI driver for the VehicleBody on its object: it follows a SplinePath at the
// path's target speeds with no player input.
//
// Every physics step it finds how far along the path the car is (searching a
// window around its last place), steers toward a look-ahead point that moves
// further out with speed, and throttles or brakes to the lowest target speed it
// will meet within its braking distance. It recovers by itself:
//   - pushed off the line (by bodies running into it, a bump, a wreck): it slows
//     down and steers back onto the path;
//   - stuck (hardly moving while it wants to go): it backs up a little with the
//     wheels turned the other way, then drives on;
//   - on its roof or side, or far from the path, for `resetSeconds`: it is put
//     back on the path, upright, facing along it.
// An open path ends at its last point: the driver stops there (`finished`).
// Disabled, it lets go of the controls with the brakes on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehicle/SplinePath.h"

namespace ob {

class Rigidbody;
class VehicleBody;

class VehicleDriver : public Component {
  public:
    SplinePath path;  // world metres and km/h; set before start

    float lookAheadMin = 7;          // metres
    float lookAheadPerSpeed = 0.5f;  // metres of look-ahead per m/s of speed
    float brakingDecel = 5;          // m/s²: the driver looks for slow stretches this far ahead
    float throttleGain = 0.12f;      // throttle per km/h below the target
    float brakeGain = 0.08f;         // brake per km/h above the target (beyond the dead band)
    float offLineDistance = 3.5f;    // metres from the path before it counts as pushed off
    float offLineSpeedKmh = 22;      // speed while steering back onto the path
    float stallSpeedKmh = 3;         // slower than this while it wants to go: stuck
    float stallSeconds = 1.2f;
    float reverseSeconds = 1.4f;
    float resetDistance = 14;  // metres from the path beyond which it is lost
    float resetSeconds = 3;
    float finishStopDistance = 2;  // metres before the end of an open path

    // Metres along the path of the car's last known place.
    float progress() const { return progress_; }
    bool finished() const { return finished_; }
    bool reversing() const { return reverseLeft_ > 0; }
    float offLine() const { return offLine_; }  // metres from the path, ignoring height
    int resets() const { return resets_; }
    // Where the driver is heading this step (world), for tools and tests.
    Vec3 target() const { return target_; }

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    void locate(Vec3 position);
    void steerToward(Vec3 position, Vec3 forward, Vec3 right, float speed);
    void holdSpeed(float speedKmh, float dt);
    bool checkStuck(float speedKmh, float wanted, float dt);
    void checkLost(Vec3 up, float dt);
    void putBackOnPath();

    Ref<VehicleBody> vehicle_;
    Ref<Rigidbody> body_;
    float progress_ = 0;
    bool located_ = false;
    bool finished_ = false;
    float offLine_ = 0;
    float stalled_ = 0;      // seconds hardly moving while wanting to go
    float reverseLeft_ = 0;  // seconds of backing up left
    float reverseSteer_ = 0;
    float lost_ = 0;  // seconds upside down or far off
    int resets_ = 0;
    float steer_ = 0;
    Vec3 target_{0};
};

}  // namespace ob
