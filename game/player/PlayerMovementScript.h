#pragma once
// The first-person player controller of every mission scene, on the player
// object (tag "Player") next to the look and the weapon inventory.
//
// It moves the player's rigid body with continuous forces from the on-screen
// joystick (and the device axes), jumps, crouches, climbs steps, reads the ground
// for footsteps by surface, bobs the camera, burns in fire zones, reports damage
// to the HUD (which owns the health), drives the low-health audio effect, lands
// melee blows, buys at purchase points and runs the death sequence.
#include <string>

#include "game/player/Ground.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob::game {

class bl_HudDamageManager;

class PlayerMovementScript : public Component {
  public:
    // ---- movement ----
    bool usingdynamic = false;  // movement reads the floating joystick, else the fixed one
    bool joystick = false;      // also read the device axes and the device "Jump"
    int maxSpeed = 10;          // speed class the current gun writes every frame; 4 is special
    float speedmultiplier = 1;  // 1.5 after the speed drink
    float crouchingspeed = 1;   // 1 standing, 0.2 crouched
    float accelerationSpeed = 50000;  // force scale of the stick
    float deaccelerationSpeed = 15;   // seconds, smoothing time of the ground braking
    Vec3 slowdownV{0};                // velocity state of the braking smoother
    Vec2 horizontalMovement{0};       // the body's (x, z) velocity this step, m/s
    float currentSpeed = 0;           // m/s, measured every physics step
    float jumpForce = 500;
    bool grounded = false;
    Ground ground = Ground::dirt;
    bool crouch = false;  // toggle of the device button "Crouch"
    Ref<GameObject> stepRayLower;  // marker at foot height
    Ref<GameObject> stepRayUpper;  // marker at the highest climbable step
    float stepSmooth = 2;          // climbing speed, m/s

    // ---- camera ----
    Transform* cameraMain = nullptr;  // the child "Main Camera"
    bool up = true;                   // direction of the head-bob

    // ---- sound ----
    bool canchangepitch = true;  // the mixer's "Pitch" may recover
    bool nextstep = false;       // a footstep sequence is running
    float WalkingSpeed = 0.5f;   // seconds between footsteps walking
    float RunningSpeed = 0.3f;   // seconds between footsteps running

    // ---- health and damage ----
    int maxhealth = 100;
    Ref<bl_HudDamageManager> hudDamageManager;
    bool dead = false;       // set by the HUD's game over
    float firedmgwait = 0;   // fire-zone cooldown, seconds
    bool vibration = false;  // copy of the saved settings' vibration flag

    // ---- interaction ----
    Ref<GameObject> ActionButton;
    Ref<GameObject> actiontxtobj;
    Ref<GameObject> CurActionGameobj;  // the purchase point whose prompt was shown last

    // ---- melee ----
    Ref<GameObject> meelehit;  // origin and facing of the melee rays
    Ref<GameObject> melee;     // switched on when a blow lands
    Ref<GameObject> crosshair;  // read by the gun

    // ---- operations ----
    void increase_health(int inc);
    void EnableActionButton(GameObject* point, const std::string& text);

    // ---- engine callbacks ----
    void awake() override;
    void start() override;
    void update() override;

  private:
    void crouching();
    void headBob();
};

}  // namespace ob::game
