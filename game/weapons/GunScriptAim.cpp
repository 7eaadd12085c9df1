// GunScript: placement and sway, aiming and the scope lenses, the look
// sensitivities, the sprint class and the crosshair.
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/GunScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"

namespace ob::game {

namespace {
// Look sensitivities while a melee blow swings: the view turns slowly.
constexpr float kMeleeLookSensitivity = 2;
constexpr float kMeleeAimSensitivity = 1.6f;
// Used as dt * rate in a lerp: with a dt of 0.02 s, each call closes 0.1 of the gap to the newest
// turn.
constexpr float kSwayFollowRate = 5;  // per second
// Fields of view (degrees) while aiming through each sight.
constexpr float kZoomDefault = 45;
constexpr float kZoomHolo = 40;
constexpr float kZoomX4 = 16;
constexpr float kZoomX6 = 10;
constexpr float kZoomSniper = 6;
// Lens fade ("_Metallic"): steps per physics step out and in, and the thresholds.
constexpr float kLensFadeOutStep = 0.05f;
// The fade stops near this floor, below kLensViewBelow, so the switch to the lens view is reached
// before the fade comes to rest.
constexpr float kLensFadeOutFloor = 0.8f;
constexpr float kLensViewBelow = 0.9f;
constexpr float kLensFadeInStep = 0.2f;
constexpr float kWalkingSpeedThreshold = 0.1f;  // m/s

// Unset references are passed over, so a gun without a given sight part needs no check at the
// call.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The camera look works from its own copies, so a change made by meleeSensitivity() reaches it
// only when this runs afterwards.
void GunScript::handOverSensitivity() {
    if (!mls) return;
    mls->mouseSensitvity_notAiming = mouseSensitvity_notAiming;
    mls->mouseSensitvity_aiming = mouseSensitvity_aiming;
}

// Both fields are overwritten on each call, so a lasting change of sensitivity has to go into
// startLook and startAim; a value written straight to the fields is lost here.
void GunScript::meleeSensitivity() {
    if (meeleAttack) {
        mouseSensitvity_notAiming = kMeleeLookSensitivity;
        mouseSensitvity_aiming = kMeleeAimSensitivity;
    } else {
        mouseSensitvity_notAiming = startLook;
        mouseSensitvity_aiming = startAim;
    }
}

// Adds the stance offset, which aimStep() and hipStep() ease, to the recoil offset and places the
// gun there relative to the camera. The two stay separate so that a kick can die away without
// disturbing the move between hip and sights.
void GunScript::placeGun(float dt) {
    if (!mainCamera) return;
    Vec3 target = offsetFromCamera(currentGunPosition +
                                   Vec3{currentRecoilXPos, currentRecoilYPos, currentRecoilZPos});
    // Smoothing time 0 is the smoother's minimum: the gun sits on the target.
    transform().setPosition(smoothDamp(transform().position(), target, velV, 0, dt));
    // The kick decays only after it has been used for the position, so a fresh one shows at full
    // size once. Each axis keeps its own velocity between calls, which the smoother needs to carry
    // on evenly.
    currentRecoilZPos = smoothDamp(currentRecoilZPos, 0, velocity_z_recoil, recoilOverTime_z, dt);
    currentRecoilXPos = smoothDamp(currentRecoilXPos, 0, velocity_x_recoil, recoilOverTime_x, dt);
    currentRecoilYPos = smoothDamp(currentRecoilYPos, 0, velocity_y_recoil, recoilOverTime_y, dt);
}

// The gun's rotation trails the camera's by rotationLagTime, and a share of the recent turn is
// added on top. With the camera still, the deltas are zero, the added share fades out and the gun
// settles on the camera's angles.
void GunScript::sway(float dt) {
    if (!mls) return;
    // The deltas must be taken before the last angles are overwritten, or they would always be
    // zero. They are degrees per call, not per second.
    rotationDeltaY = mls->currentYRotation - rotationLastY;
    rotationDeltaX = mls->currentCameraXRotation - rotationLastX;
    rotationLastY = mls->currentYRotation;
    rotationLastX = mls->currentCameraXRotation;
    angularVelocityY = lerp(angularVelocityY, rotationDeltaY, dt * kSwayFollowRate);
    angularVelocityX = lerp(angularVelocityX, rotationDeltaX, dt * kSwayFollowRate);
    gunWeightX = smoothDamp(gunWeightX, mls->currentCameraXRotation, velocityGunRotate.x,
                            rotationLagTime, dt);
    gunWeightY =
        smoothDamp(gunWeightY, mls->currentYRotation, velocityGunRotate.y, rotationLagTime, dt);
    transform().setEulerAngles({gunWeightX + angularVelocityX * forwardRotationAmount.x,
                                gunWeightY + angularVelocityY * forwardRotationAmount.y, 0});
}

void GunScript::sightModels() {
    switch (scope) {
        case scopetype::def:
            show(def, true);
            show(x4, false);
            show(x6, false);
            show(holo, false);
            break;
        case scopetype::holo:
            show(def, false);
            show(x4, false);
            show(x6, false);
            show(holo, true);
            break;
        case scopetype::x4:
            show(def, false);
            // The lens is reset to 1 only when the model is first switched on. Doing it on every
            // call would undo the fade that lensFadeOut() is running.
            if (x4 && !x4->activeSelf()) {
                setLensFade(x4glass.get(), 1);
                x4->setActive(true);
            }
            show(x6, false);
            show(holo, false);
            break;
        // The sniper scope shares the 6x model and lens; only its zoom while aiming differs.
        case scopetype::x6:
        case scopetype::sniper:
            show(def, false);
            show(x4, false);
            if (x6 && !x6->activeSelf()) {
                setLensFade(x6glass.get(), 1);
                x6->setActive(true);
            }
            show(holo, false);
            break;
        // The launcher's sight models are left as they are.
        case scopetype::rpg:
            break;
    }
}

// Read once a frame: a press flips the sprint once however many physics steps
// its frame has, and is not missed in a frame that has none.
void GunScript::sprintToggle() {
    if (engine().input().buttonDown(device_input::kRun)) run = !run;
}

// A reload or a blow drops the gun to the hip even with aim held, and aiming resumes by itself
// afterwards. Both steps share the same position and zoom velocities, so a change halfway
// continues smoothly.
void GunScript::aimLogic(float dt) {
    if (aimHeld() && !reloading && !meeleAttack)
        aimStep(dt);
    else
        hipStep(dt);
}

// The on-screen AIM (the virtual axis "Aim", released at -1) always aims; the
// device button "aim" aims as well where device play is on, so a phone with a
// gamepad or a desktop keeps its touch controls.
bool GunScript::aimHeld() const {
    const Input& in = engine().input();
    return in.virtualAxis(virtual_input::kAim) >= 1 || (joystick && in.button(device_input::kAim));
}

// The lens fades out over a few steps before the scope view replaces it.
void GunScript::lensFadeOut(GameObject* glass, GameObject* view, float orthoSize) {
    float fade = lensFade(glass);
    // From 1 the fade runs 0.95, 0.90, 0.85; the third step falls below 0.9 and brings up the lens
    // view.
    if (fade > kLensFadeOutFloor) setLensFade(glass, fade -= kLensFadeOutStep);
    if (fade < kLensViewBelow) {
        if (secondCamera) {
            secondCamera->orthographic = true;
            secondCamera->orthographicSize = orthoSize;
            secondCamera->setEnabled(true);
        }
        if (view) view->setActive(true);
        if (glass) glass->setActive(false);
    }
}

void GunScript::aimStep(float dt) {
    gunPrecision = gunPrecision_aiming;
    recoilAmount_z = recoilAmount_z_;
    recoilAmount_x = recoilAmount_x_;
    recoilAmount_y = recoilAmount_y_;
    // An animator on the gun's own object is left out, because resetting its rotation would wipe
    // the one sway() sets.
    if (handsAnimator && &handsAnimator->gameObject() != &gameObject())
        handsAnimator->transform().setLocalRotation(kIdentity);
    // The flag holds the sound to one per raise of the gun; hipStep() clears it when the gun comes
    // down.
    auto aimSoundOnce = [&] {
        if (aimsound) return;
        if (shootempty && aimin) shootempty->playOneShot(aimin);
        aimsound = true;
    };
    Vec3 aimAt = aimPlacePositiondef;
    switch (scope) {
        case scopetype::def:
        case scopetype::rpg:
            cameraZoomRatio_aiming = kZoomDefault;
            aimSoundOnce();
            break;
        case scopetype::holo:
            aimAt = aimPlacePositionholo;
            cameraZoomRatio_aiming = kZoomHolo;
            aimSoundOnce();
            break;
        case scopetype::x4:
            aimSoundOnce();
            aimAt = aimPlacePositionmult;
            lensFadeOut(x4glass.get(), x4sideglass.get(), x4zom);
            // Tells hipStep() that a lens has to be restored, and keeps the scope camera on until
            // that is done.
            x4act = true;
            cameraZoomRatio_aiming = kZoomX4;
            show(laserobj, false);
            break;
        case scopetype::x6:
        case scopetype::sniper:
            aimSoundOnce();
            aimAt = aimPlacePosition6x;
            lensFadeOut(x6glass.get(), x6sideglass.get(), x6zom);
            show(x6dis, false);
            x6act = true;
            cameraZoomRatio_aiming = scope == scopetype::sniper ? kZoomSniper : kZoomX6;
            show(laserobj, false);
            break;
    }
    // Position and zoom use the same smoothing time, so the gun reaches the eye as the view
    // narrows.
    currentGunPosition = smoothDamp(currentGunPosition, aimAt, gunPosVelocity, gunAimTime, dt);
    if (cameraComponent)
        cameraComponent->fieldOfView =
            smoothDamp(cameraComponent->fieldOfView, cameraZoomRatio_aiming, cameraZoomVelocity,
                       gunAimTime, dt);
}

// Also undoes what aimStep() changed: the scope camera, lens view, laser and zoom. It runs on each
// step without aiming, so its parts must be harmless to repeat.
void GunScript::hipStep(float dt) {
    gunPrecision = gunPrecision_notAiming;
    if (secondCamera) {
        secondCamera->orthographic = false;
        // The scope camera draws only while a lens view is up.
        if (!x4act && !x6act) secondCamera->setEnabled(false);
    }
    recoilAmount_z = recoilAmount_z_non;
    recoilAmount_x = recoilAmount_x_non;
    recoilAmount_y = recoilAmount_y_non;
    if (cameraComponent)
        cameraComponent->fieldOfView =
            smoothDamp(cameraComponent->fieldOfView, cameraZoomRatio_notAiming, cameraZoomVelocity,
                       gunAimTime, dt);
    auto toHip = [&] {
        currentGunPosition =
            smoothDamp(currentGunPosition, restPlacePosition, gunPosVelocity, gunAimTime, dt);
    };
    toHip();
    if (aimsound) {
        if (shootempty && aimout) shootempty->playOneShot(aimout);
        aimsound = false;
    }
    // The lens view goes at once while the glass fades back. From 0.85 one step passes 1, and the
    // step after that clears the flag, which lets the scope camera switch off.
    if (x4act) {
        show(x4glass, true);
        show(x4sideglass, false);
        if (float fade = lensFade(x4glass.get()); fade < 1)
            setLensFade(x4glass.get(), fade + kLensFadeInStep);
        else
            x4act = false;
    }
    toHip();  // a second pull: the gun returns to the hip at double pace
    if (x6act) {
        show(x6sideglass, false);
        show(x6dis, true);
        show(x6glass, true);
        if (float fade = lensFade(x6glass.get()); fade < 1)
            setLensFade(x6glass.get(), fade + kLensFadeInStep);
        else
            x6act = false;
    }
    if (laser) show(laserobj, true);
}

// May be null, so callers test the result.
ui::Joystick* GunScript::stickInUse() const {
    return (dynamic ? dj : fj).get();
}

void GunScript::sprintSpeed() {
    if (!pmS) return;
    const Input& in = engine().input();
    // Shooting or aiming on the device never sprints, whatever the touch controls rest at.
    const bool deviceBusy = in.button(device_input::kShoot) || in.button(device_input::kAim);
    // Either route is enough: touch aim released with no touch fire and no blow, or the device's
    // forward axis pushed, which counts even during a blow. A busy device button rules out both.
    const bool allowed =
        !deviceBusy && ((in.virtualAxis(virtual_input::kAim) <= -1 && !meeleAttack &&
                         in.virtualAxis(virtual_input::kShoot) == 0) ||
                        in.axis(device_input::kVertical) > 0);
    if (!allowed) {
        // The run toggle is kept, so a toggled sprint returns once shooting or aiming ends.
        pmS->maxSpeed = walkingSpeed;
        return;
    }
    if (!fj || !dj) return;  // without both joysticks the class stays as it is
    ui::Joystick* stick = stickInUse();
    // The touch run button needs the stick pushed forward; the toggle works without it.
    const bool sprint =
        (in.virtualAxis(virtual_input::kRun) >= 1 && stick && stick->vertical() > 0) || run;
    pmS->maxSpeed = sprint ? runningSpeed : walkingSpeed;
}

void GunScript::crosshairState() {
    if (scope == scopetype::rpg || !pmS) return;
    const Input& in = engine().input();
    if (pmS->currentSpeed > kWalkingSpeedThreshold) {
        ui::Joystick* stick = stickInUse();
        const bool running =
            in.virtualAxis(virtual_input::kRun) >= 1 && stick && stick->vertical() > 0;
        // At most one of the two flags is set. Standing still clears both, so the next movement
        // picks one afresh.
        if (running && !runnning) {
            walking = false;
            runnning = true;
        } else if (!running && !walking) {
            walking = true;
            runnning = false;
        }
    } else {
        walking = runnning = false;
    }
    if (crosshairanm) {
        crosshairanm->setBool("walking", walking);
        crosshairanm->setBool("running", runnning);
    }
    // Follows the aim input, not the stance, so the crosshair stays hidden when aim is held
    // through a reload.
    if (crosshair) crosshair->setActive(!aimHeld());
}

}  // namespace ob::game
