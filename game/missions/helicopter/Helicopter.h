#pragma once
// The extraction helicopter and its mission: idle on the pad with the music cut,
// the rotors spin up, it climbs, flies its route waypoint by waypoint while the
// gunner in the side door clears the walkers below, and once every counted
// walker is down it descends to the landing point, runs the rotors down and ends
// the mission as won, unlocking the next one.
//
// Positions only: the helicopter never turns, so the gunner's view keeps its
// bearings. Speeds are degrees per second, the engine's pitch a playback rate.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class AudioSource;
namespace ui {
class Spinner;
}
}  // namespace ob

namespace ob::game {

class bl_HudDamageManager;

class Helicopter : public Component {
  public:
    // Seconds on the pad before the engine starts.
    static constexpr double kIdleSeconds = 13;
    static constexpr float kRotorTopSpeed = 1000;  // degrees per second
    static constexpr float kRotorSpinRate = 200;   // degrees per second, each second
    static constexpr float kPitchRate = 0.2f;      // playback rate per second
    static constexpr float kCruiseHeight = 20;     // metres the climb aims at
    static constexpr float kClimbDoneHeight = 18;  // metres where the first leg starts
    static constexpr float kClimbRate = 0.125f;    // share of the remaining climb, per second
    static constexpr float kLegSeconds = 20;
    static constexpr float kDescentSeconds = 10;
    static constexpr float kRunDownAfter = 0.7f;        // share of the descent
    static constexpr double kPoseRestoreSeconds = 0.1;  // real time
    static constexpr int kUnlocksLevel = 5;

    // ---- scene data ----
    std::vector<Ref<GameObject>> points;  // waypoints, flown in order
    Ref<GameObject> landingpoint;
    int count = 0;            // walkers still to be killed before the landing
    Ref<GameObject> maincam;  // the camera switched on at the end
    Ref<GameObject> player;   // rides along; its local pose is kept through the landing
    Ref<bl_HudDamageManager> hud;
    Ref<ui::Spinner> auto1;  // main rotor (its z speed leads the spin-up and run-down)
    Ref<ui::Spinner> auto2;  // tail rotor

    // ---- state ----
    Ref<AudioSource> ads;  // the engine sound, on the helicopter's own object
    bool turnOn = false;   // flying
    float timegone = 0;    // progress of the current leg or of the descent, 0..1
    int curpoint = 0;
    int lastcurpoint = 0;
    Vec3 startpt{0};
    Vec3 initpos{0};
    Vec3 initrot{0};

    // Sends the helicopter on to the next waypoint (not past the last).
    void incpoint();
    // Stops flying and asks for the landing; it begins once curpoint is above 1.
    void land();

    void start() override;
    void update() override;

  private:
    void fly(float dt);
    void spinUpOrClimb(float dt);
    void flyLeg(float dt);
    void descend(float dt);
    void finish();
    void addRotorSpeed(float delta);
    float rotorSpeed() const;
    Sequence idle();
    Sequence restorePose();
};

}  // namespace ob::game
