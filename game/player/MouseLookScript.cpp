#include "game/player/MouseLookScript.h"

#include <algorithm>
#include <cmath>

#include "game/player/FixedTouchField.h"
#include "game/player/PlayerMovementScript.h"
#include "game/vocabulary/InputNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace ob::game {

namespace {
// The fire stick counts as held at its edge beyond this deflection.
constexpr float kStickEdge = 0.98f;
// A gamepad stick or the look keys held fully over turn by the look gain in
// degrees per 1/60 s of game time: the per-frame amount the look was tuned with at
// 60 frames a second, now the same at any frame rate.
constexpr float kStickTurnsPerSecond = 60;
// Degrees of view per canvas unit of look drag, before the gains.
constexpr float kDragDegreesPerUnit = 0.2f;
}  // namespace

void MouseLookScript::awake() {
    if (GameObject* cam = engine().findWithTag("MainCamera")) myCamera = &cam->transform();
    wantedYRotation = currentYRotation = transform().eulerAngles().y;
    player_ = gameObject().getComponent<PlayerMovementScript>();
}

float MouseLookScript::touchDegreesPerPixel() const {
    float unitsPerPixel = touchField ? 1 / touchField->pixelsPerUnit() : 1;
    return kDragDegreesPerUnit * unitsPerPixel * mouseSensitvity * settingSens;
}

void MouseLookScript::readTouchDrag(float gain) {
    if (!touchField) return;
    // Pixels to canvas units: the same stretch of the screen turns as far on any screen.
    Vec2 d = touchField->TouchDist / touchField->pixelsPerUnit();
    wantedYRotation += d.x * kDragDegreesPerUnit * gain;
    wantedCameraXRotation -= d.y * kDragDegreesPerUnit * gain;
}

void MouseLookScript::readGyro() {
    const Input& input = engine().input();
    bool on = gyroAim == GyroAim::always ||
              (gyroAim == GyroAim::whileAiming && input.virtualAxis(virtual_input::kAim) >= 1);
    if (!on) return;
    // The gun's own drop while aiming and behind a scope calms the gyro as it
    // calms the drag.
    float calm = mouseSensitvity_notAiming > 0 ? mouseSensitvity / mouseSensitvity_notAiming : 1;
    Vec3 turned = glm::degrees(input.gyro()) * Time::deltaTime() * gyroSensitivity * calm;
    // Turning the phone left (positive about its up axis) turns the view left;
    // tipping its top edge toward the player looks up.
    wantedYRotation -= turned.y;
    wantedCameraXRotation -= turned.x;
}

void MouseLookScript::readGamepad(float gain) {
    if (!joystick) return;
    const Input& input = engine().input();
    // A held stick is a rate, unlike a drag's distance: scaled by the frame's game time.
    float degreesPerUnit = gain * kStickTurnsPerSecond * Time::deltaTime();
    wantedYRotation += input.axis(device_input::kLookX) * degreesPerUnit;
    wantedCameraXRotation += input.axis(device_input::kLookY) * degreesPerUnit;
}

void MouseLookScript::readFireStick(float gain) {
    const Input& input = engine().input();
    float h = input.virtualAxis(virtual_input::kGunH);
    float v = input.virtualAxis(virtual_input::kGunV);
    if (input.virtualAxis(virtual_input::kShoot) > 0) {
        // Inside the edge the view follows the stick's movement; at the edge it keeps turning.
        if (h > -kStickEdge && h < kStickEdge)
            wantedYRotation += (h - hdiff) * 6 * gain;
        else
            wantedYRotation += h * 0.5f * gain;
        if (v > -kStickEdge && v < kStickEdge)
            wantedCameraXRotation -= (v - vdiff) * 6 * gain;
        else
            wantedCameraXRotation -= v * 0.3f * gain;
    }
    // Tracked while not firing too, so a press never starts with a jump.
    vdiff = v;
    hdiff = h;
}

void MouseLookScript::rollWhileMoving() {
    if (!player_) player_ = gameObject().getComponent<PlayerMovementScript>();
    if (!player_ || player_->currentSpeed <= 1) return;
    float dt = Time::deltaTime();
    timer += timeSpeed * dt;
    int_timer = static_cast<int>(std::nearbyint(timer));
    wantedZ = int_timer % 2 == 0 ? -1.0f : 1.0f;
    zRotation = lerp(zRotation, wantedZ, dt * timerToRotateZ);
}

void MouseLookScript::update() {
    // Drag amounts are per frame, not scaled by time: a drag of d pixels turns by a
    // fixed angle. The gamepad stick and the look keys turn at a rate instead.
    float gain = mouseSensitvity * settingSens;
    readTouchDrag(gain);
    readGamepad(gain);
    readFireStick(gain);
    readGyro();
    wantedCameraXRotation = std::clamp(wantedCameraXRotation, bottomAngleView, topAngleView);
    rollWhileMoving();
}

void MouseLookScript::fixedUpdate() {
    float dt = Time::deltaTime();
    mouseSensitvity = engine().input().virtualAxis(virtual_input::kAim) >= 1
                          ? mouseSensitvity_aiming
                          : mouseSensitvity_notAiming;
    currentYRotation =
        smoothDamp(currentYRotation, wantedYRotation, rotationYVelocity, yRotationSpeed, dt);
    currentCameraXRotation = smoothDamp(currentCameraXRotation, wantedCameraXRotation,
                                        cameraXVelocity, xCameraSpeed, dt);
    transform().setRotation(fromEuler(0, currentYRotation, 0));
    if (myCamera) myCamera->setLocalEulerAngles(Vec3{currentCameraXRotation, 0, zRotation});
}

}  // namespace ob::game
