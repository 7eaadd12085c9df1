#include "game/player/PlayerMovementScript.h"

#include <algorithm>

#include "game/player/StressReceiver.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/vocabulary/InputNames.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Joystick.h"

namespace ob::game {

namespace {
constexpr Vec3 kStandingScale{1, 1, 1};
constexpr Vec3 kCrouchedScale{1, 0.6f, 1};
// Fraction of the remaining scale difference closed per second while crouching or standing.
constexpr float kCrouchRate = 15;
constexpr float kGroundRayLength = 2;   // metres below the player's origin
constexpr float kStepLowerRay = 0.15f;  // metres ahead of the foot marker
constexpr float kStepUpperRay = 0.2f;
// Burns: damage points (upper bound exclusive), shake, and seconds between burns.
constexpr int kFireDamageMin = 18;
constexpr int kFireDamageEnd = 28;
constexpr float kFireCooldown = 2;

Vec2 stickOf(const Ref<ui::Joystick>& stick) {
    return stick ? stick->value() : Vec2{0};
}

// The first descendant of that name, depth first (the camera may sit on a head holder).
Transform* findDescendant(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* deeper = findDescendant(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void PlayerMovementScript::awake() {
    ground = Ground::dirt;
    damageInfo = bl_DamageInfo(40);
    if (hudDamageManager)
        hudDamageManager->SetUp(maxhealth, maxhealth);
    else
        log::warning("PlayerMovementScript", "Missing HUD.");
    RenderSettings::of(engine()).setTargetFrameRate(60);
    if (auto* audio = engine().system<AudioSystem>()) mainaudiomixer = &audio->mixer();
    if (mainaudiomixer) mainaudiomixer->setFloat("volume", 0);  // a death left it at -20
    rb = gameObject().getComponent<Rigidbody>();
    cameraMain = findDescendant(transform(), "Main Camera");
    if (!cameraMain) log::warning("PlayerMovementScript", "Missing Main Camera.");
    ignoreLayer = layers::bit(layers::Weapon);
    Time::setTimeScale(1);  // a mission always starts unpaused
}

void PlayerMovementScript::start() {
    if (mainaudiomixer) mainaudiomixer->setFloat("Pitch", AudioMixer::kMaxCutoffHz);
    usingdynamic = dj && dj->gameObject().activeSelf();
    checkVib();
}

// ---- physics step ----

void PlayerMovementScript::fixedUpdate() {
    float dt = Time::deltaTime();
    if (!dead) {
        movementStep(dt);
        recoverPitch(dt);
    }
    // Either on-screen stick pushing climbs, whichever one is in use; with device
    // input on, the keyboard or pad stick climbs too.
    bool pushing = stickOf(dj).y != 0 || stickOf(fj).y != 0 || (joystick && deviceStick().y != 0);
    if (stepRayLower && pushing) climbSteps(dt);
    focusCrowdOnPlayer();
}

// Zombies near the player, and those ahead where the camera looks, steer around one
// another in full; far and unseen ones steer cheaply.
void PlayerMovementScript::focusCrowdOnPlayer() {
    auto* nav = engine().system<NavigationWorld>();
    if (!nav) return;
    const Transform& view = cameraMain ? *cameraMain : transform();
    nav->setDetailFocus(transform().position(), view.forward());
}

Vec2 PlayerMovementScript::activeStick() const {
    return stickOf(usingdynamic ? dj : fj);
}

Vec2 PlayerMovementScript::deviceStick() const {
    const Input& input = engine().input();
    return {input.axis(device_input::kHorizontal), input.axis(device_input::kVertical)};
}

void PlayerMovementScript::movementStep(float dt) {
    if (!rb) return;
    Vec3 v = rb->velocity();
    currentSpeed = glm::length(v);
    horizontalMovement = {v.x, v.z};
    // The threshold scales with the speed drink, the target with crouching.
    if (glm::length(horizontalMovement) > speedmultiplier * maxSpeed)
        horizontalMovement = glm::normalize(horizontalMovement) * crouchingspeed * float(maxSpeed);
    // Every speed class but 4 gets a 10 % push, which lets it settle just above its cap.
    float k = maxSpeed == 4 ? 1.0f : 1.1f;
    rb->setVelocity({horizontalMovement.x * k, v.y, horizontalMovement.y * k});

    Vec2 stick = activeStick();
    Vec2 device = joystick ? deviceStick() : Vec2{0};
    if (grounded) {
        Vec3 now = rb->velocity();
        rb->setVelocity(smoothDamp(now, Vec3{0, now.y, 0}, slowdownV, deaccelerationSpeed, dt));
        pushOnGround(stick, dt);
        if (joystick) pushOnGround(device, dt);
    } else {
        pushInAir(stick, dt);
        if (joystick) pushInAir(device, dt);
    }
    chooseBraking(stick, device);
}

void PlayerMovementScript::pushOnGround(Vec2 stick, float dt) {
    rb->addRelativeForce(
        {stick.x * accelerationSpeed * dt, 0, stick.y * accelerationSpeed * speedmultiplier * dt});
}

void PlayerMovementScript::pushInAir(Vec2 stick, float dt) {
    // Half the push in the air, and the speed drink does not help there.
    rb->addRelativeForce(
        {stick.x * accelerationSpeed * 0.5f * dt, 0, stick.y * accelerationSpeed * 0.5f * dt});
}

void PlayerMovementScript::chooseBraking(Vec2 stick, Vec2 device) {
    // Soft braking while pushing, hard braking once released, so the player stops
    // within a few steps.
    bool stickMoving = stick != Vec2{0};
    if (stickMoving) {
        if (grounded) headBob();
        deaccelerationSpeed = 0.5f;
    } else {
        deaccelerationSpeed = 0.1f;
    }
    if (!joystick) return;
    if (device != Vec2{0}) {
        if (grounded) headBob();
        deaccelerationSpeed = 0.5f;
    } else if (!stickMoving) {
        // Idle device axes do not override a pushed on-screen stick.
        deaccelerationSpeed = 0.1f;
    }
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

void PlayerMovementScript::climbSteps(float dt) {
    if (!rb || !stepRayUpper) return;
    const Vec3 directions[] = {{0, 0, 1}, {1.5f, 0, 1}, {-1.5f, 0, 1}};
    RaycastHit hit;
    for (Vec3 local : directions) {
        Vec3 dir = transform().transformDirection(local);
        // A low ray that meets something the high ray clears is a step to climb.
        bool low = castPastSelf(stepRayLower->transform().position(), dir, kStepLowerRay,
                                layers::kDefaultRaycast, hit);
        if (!low) continue;
        bool high = castPastSelf(stepRayUpper->transform().position(), dir, kStepUpperRay,
                                 layers::kDefaultRaycast, hit);
        if (!high) rb->movePosition(rb->position() + Vec3{0, stepSmooth * dt, 0});
    }
}

bool PlayerMovementScript::castPastSelf(Vec3 origin, Vec3 dir, float length, LayerMask mask,
                                        RaycastHit& out) const {
    // Rays start inside or next to the player's own capsule; the player never
    // stands on, climbs or strikes itself.
    for (RaycastHit& h : Physics::raycastAll(origin, dir, length, mask)) {
        GameObject* struck = h.gameObject.get();
        if (struck && (struck == &gameObject() || struck->transform().isChildOf(transform())))
            continue;
        out = h;
        return true;
    }
    return false;
}

void PlayerMovementScript::onTriggerStay(Collider& other) {
    GameObject& zone = other.gameObject();
    if (firedmgwait <= 0 && zone.compareTag("Fire")) {
        takeDamage(static_cast<float>(Random::range(kFireDamageMin, kFireDamageEnd)), &zone);
        if (cameraMain)
            if (auto* shake = cameraMain->gameObject().getComponent<StressReceiver>())
                shake->InduceStress(Random::range(0.2f, 0.4f));
        firedmgwait = kFireCooldown;
    } else if (firedmgwait > 0) {
        firedmgwait -= Time::deltaTime();
    }
}

void PlayerMovementScript::onTriggerExit(Collider&) {
    // Leaving any trigger resets the cooldown: stepping back into fire burns at once.
    firedmgwait = 0;
}

// ---- frame ----

void PlayerMovementScript::onDisable() {
    // A deactivation stops the footstep sequence mid-wait; let the next one start.
    nextstep = false;
    if (auto* nav = engine().system<NavigationWorld>()) nav->clearDetailFocus();
}

void PlayerMovementScript::update() {
    Input& input = engine().input();
    if (input.buttonDown(device_input::kAction) && ActionButton &&
        ActionButton->activeInHierarchy())
        Action();
    if (!dead) {
        jumping();
        crouching();
        footsteps();
    } else {
        dieNow();
    }
}

void PlayerMovementScript::jumping() {
    Input& input = engine().input();
    // `grounded` is still the last frame's ground ray here.
    if (input.virtualButtonDown(virtual_input::kJump) && grounded) jump();
    if (joystick && input.buttonDown(device_input::kJump) && grounded) jump();
}

void PlayerMovementScript::jump() {
    if (rb) rb->addRelativeForce({0, jumpForce, 0});
    if (_jumpSound)
        _jumpSound->play();
    else
        log::warning("PlayerMovementScript", "Missig jump sound.");
    if (_walkSound) _walkSound->stop();
}

void PlayerMovementScript::crouching() {
    Input& input = engine().input();
    if (input.buttonDown(device_input::kCrouch)) crouch = !crouch;
    float f = std::clamp(Time::deltaTime() * kCrouchRate, 0.0f, 1.0f);
    Vec3 target = kStandingScale;
    crouchingspeed = 1;
    if (input.virtualAxis(virtual_input::kRun) >= 1) {
        // Sprinting stands the player up and releases an on-screen crouch. Only a
        // held crouch is negated: negating every frame would flip it back and
        // forth, and letting go of sprint would crouch again on every other frame.
        float held = input.virtualAxis(virtual_input::kCrouching);
        if (held > 0) input.setVirtualAxis(virtual_input::kCrouching, -held);
    } else if (input.virtualAxis(virtual_input::kCrouching) >= 1 || crouch) {
        target = kCrouchedScale;
        crouchingspeed = 0.2f;
    }
    // The capsule shrinks with the scale; an unchanged scale is not written, so the
    // body is not re-posed every frame.
    Vec3 s = transform().localScale();
    Vec3 next = s + (target - s) * f;
    if (next != s) transform().setLocalScale(next);
}

void PlayerMovementScript::footsteps() {
    if (!_walkSound) {
        log::warning("PlayerMovementScript", "Missing walk and running sounds.");
        return;
    }
    groundRay();
    if (!grounded) return;
    if (currentSpeed > 1 && !nextstep) {
        nextstep = true;
        startSequence("footstep", footstep(currentSpeed <= 5));
    }
}

void PlayerMovementScript::groundRay() {
    RaycastHit hit;
    grounded = castPastSelf(transform().position(), -transform().up(), kGroundRayLength,
                            layers::kAll & ~ignoreLayer, hit);
    if (!grounded) return;
    const Collider* c = hit.collider.get();
    ground = c ? groundOfTag(c->gameObject().tag()) : Ground::other;
}

Ground PlayerMovementScript::groundOfTag(std::string_view tag) {
    if (tag == "Water") return Ground::water;
    if (tag == "Dirt") return Ground::dirt;
    if (tag == "Concrete") return Ground::concrete;
    if (tag == "Metal") return Ground::metal;
    return Ground::other;
}

const ClipSet& PlayerMovementScript::clipsFor(Ground g) const {
    switch (g) {
        case Ground::water:
            return walksoundwater;
        case Ground::dirt:
            return walksoundsdirt;
        case Ground::metal:
            return walksoundmetal;
        case Ground::concrete:
            return walksoundconcrete;
        case Ground::other:
            break;
    }
    return walksounds;
}

Sequence PlayerMovementScript::footstep(bool walk) {
    playOneOf(_walkSound, clipsFor(ground));
    co_await wait(walk ? WalkingSpeed : RunningSpeed);
    nextstep = false;
}

}  // namespace ob::game
