#include "game/player/PlayerMovementScript.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ob::game {

namespace {
constexpr Vec3 kStandingScale{1, 1, 1};
constexpr Vec3 kCrouchedScale{1, 0.6f, 1};
// Fraction of the remaining scale difference closed per second while crouching or standing.
constexpr float kCrouchRate = 15;
}  // namespace

void PlayerMovementScript::awake() {
    ground = Ground::dirt;
    if (Transform* cam = transform().find("Main Camera")) cameraMain = cam;
    Time::setTimeScale(1);  // a mission always starts unpaused
}

void PlayerMovementScript::start() {}

void PlayerMovementScript::update() {
    if (!dead) crouching();
}

void PlayerMovementScript::crouching() {
    Input& input = engine().input();
    if (input.buttonDown("Crouch")) crouch = !crouch;
    float f = std::clamp(Time::deltaTime() * kCrouchRate, 0.0f, 1.0f);
    Vec3 target = kStandingScale;
    crouchingspeed = 1;
    if (input.virtualAxis("Run") >= 1) {
        // Sprinting stands the player up and releases an on-screen crouch.
        input.setVirtualAxis("crouching", -input.virtualAxis("crouching"));
    } else if (input.virtualAxis("crouching") >= 1 || crouch) {
        target = kCrouchedScale;
        crouchingspeed = 0.2f;
    }
    Vec3 s = transform().localScale();
    transform().setLocalScale(s + (target - s) * f);
}

void PlayerMovementScript::headBob() {
    if (!cameraMain || currentSpeed <= 1) return;
    // Faster classes bob wider and quicker: amplitude in metres, rate in m/s.
    bool fast = maxSpeed > 4;
    float amplitude = fast ? 0.05f : 0.04f;
    float rate = fast ? 0.5f : 0.3f;
    float dt = Time::deltaTime();
    Vec3 p = cameraMain->localPosition();
    if (p.y <= amplitude && up) {
        p.y += dt * rate;
    } else {
        up = false;
        p.y -= dt * rate;
        if (p.y <= -amplitude) up = true;
    }
    cameraMain->setLocalPosition(p);
}

void PlayerMovementScript::increase_health(int inc) {
    maxhealth += inc;
}

void PlayerMovementScript::EnableActionButton(GameObject* point, const std::string&) {
    // A toggle, not a show: the purchase point's enter call shows, its exit call hides.
    if (ActionButton) ActionButton->setActive(!ActionButton->activeSelf());
    if (actiontxtobj) actiontxtobj->setActive(!actiontxtobj->activeSelf());
    CurActionGameobj = point;
}

}  // namespace ob::game
