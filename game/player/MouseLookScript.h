#pragma once
// First-person look on the player object: turns the look-area drag, the gamepad's
// right stick and the fire stick's drag into a wanted yaw and pitch, smooths them
// every physics step, turns the player body by the yaw and tilts the camera by
// the pitch, and rolls the camera a little while the player moves.
//
// The current gun writes the two sensitivities every frame and pushes the wanted
// angles for recoil; the control layout copies the user's sensitivity into
// `settingSens`.
//
// A look-area drag is measured in canvas units (the controls canvas is 1080 units
// tall on every screen), so a dense phone turns by the same angle for the same
// stretch of screen as a coarse one. Gyro aim, when on, turns the view with the
// phone itself.
#include "game/records/controlsExtra.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace ob::game {

class FixedTouchField;
class PlayerMovementScript;

class MouseLookScript : public Component {
  public:
    // ---- scene data ----
    Ref<FixedTouchField> touchField;  // the look area
    float yRotationSpeed = 0.1f;      // seconds, smoothing time of the yaw
    float xCameraSpeed = 0.1f;        // seconds, smoothing time of the pitch
    float timerToRotateZ = 2.0f;      // per second, how fast the roll follows its target

    // ---- written by others ----
    float settingSens = 0;           // the user's sensitivity; zero until the layout is applied
    GyroAim gyroAim = GyroAim::off;  // the layout's gyro choice
    float gyroSensitivity = 1;       // degrees of view per degree the phone turns
    float mouseSensitvity_notAiming = 300;
    float mouseSensitvity_aiming = 50;

    // ---- state ----
    Transform* myCamera = nullptr;  // the object tagged "MainCamera"
    float mouseSensitvity = 0;      // the sensitivity in force this physics step
    float wantedYRotation = 0;      // degrees; neither clamped nor wrapped
    float currentYRotation = 0;
    float rotationYVelocity = 0;
    float wantedCameraXRotation = 0;  // degrees, positive looks down
    float currentCameraXRotation = 0;
    float cameraXVelocity = 0;
    float topAngleView = 60;
    float bottomAngleView = -45;
    bool joystick = true;  // also read the gamepad axes "Axis 4" and "Axis 14"
    float hdiff = 0;       // the fire stick's "GunH" of the last frame
    float vdiff = 0;       // its "GunV"
    float timer = 0;
    int int_timer = 0;
    float timeSpeed = 2;  // roll flips per second (half periods)
    float wantedZ = 0;
    float zRotation = 0;  // degrees of camera roll

    // Degrees of wanted yaw a look-area drag of one screen pixel gives this frame.
    float touchDegreesPerPixel() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

  private:
    void readTouchDrag(float gain);
    void readGyro();
    void readGamepad(float gain);
    void readFireStick(float gain);
    void rollWhileMoving();

    Ref<PlayerMovementScript> player_;
};

}  // namespace ob::game
