#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "game/player/MouseLookScript.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/GunScript.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"

namespace ob::game {

namespace {

constexpr float kMaxLookPixelsPerFrame = 60;  // a quick thumb flick
constexpr float kLookGain = 0.35f;            // share of the view's error dragged per frame
constexpr float kLookRegripPixels = 220;      // lift and press again after this long a drag
constexpr int kLookIdleFramesBeforeLift = 20;
constexpr float kStuckMetres = 0.3f;   // less progress than this ...
constexpr double kStuckSeconds = 1.5;  // ... in this long while pushing the stick is stuck
constexpr double kSidestepSeconds = 0.8;
constexpr int kFirePulseFrames = 4;  // semi-automatic guns: press and lift every 4 frames

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine) : engine_(engine), eyes_(engine), controls_(engine) {
    if (engine.system<ui::UiSystem>())
        log::warning(
            "AutoplayBot",
            "added after the interface service: its touches reach the controls a frame late");
}

void AutoplayBot::onSceneActivated(Scene&) {
    // A fresh scene has fresh controls: every finger lifts, every plan is dropped.
    if (input_) fingers_.liftAll(*input_);
    route_.forget();
    shopTarget_ = nullptr;
    spunAt_ = nullptr;
    skippedShops_.clear();
    targetStage_ = -1;
    crabAwake_ = false;
    crabHome_.reset();
}

void AutoplayBot::setActive(bool on) {
    if (!on && input_) fingers_.liftAll(*input_);
    active_ = on;
}

void AutoplayBot::onInput() {
    input_ = &engine_.input();
    if (!active_) return;
    fingers_.finishTaps(*input_);
    BotView view = eyes_.look();
    act(view, decide(view));
}

AutoplayBot::Orders AutoplayBot::decide(const BotView& v) {
    Orders o;
    if (v.dialogue) {
        answerDialogue(v, o);
        return o;
    }
    if (v.turret) {
        manTurret(v, o);
        return o;
    }
    if (!v.playing()) {
        if (v.stages) playTutorial(v, o);  // the last panel's menu button
        return o;
    }
    if (v.riding) {
        shootFromTheDoor(v, o);
        return o;
    }
    if (escapeFire(v, o)) return o;
    if (v.crab) {
        fightCrab(v, o);
        return o;
    }
    if (v.stages) {
        playTutorial(v, o);
        return o;
    }
    fight(v, o);
    return o;
}

bool AutoplayBot::escapeFire(const BotView& v, Orders& o) const {
    Vec3 at = v.player->transform().position();
    for (const Hazard& h : v.hazards) {
        Vec3 away = flat(at - h.centre);
        float d = glm::length(away);
        if (d > h.radius + 0.4f) continue;
        o.walkAlong = d > 1e-3f ? away / d : flat(v.player->transform().forward()) * -1.0f;
        return true;
    }
    return false;
}

bool AutoplayBot::aimedAt(const BotView& v, Vec3 point) const {
    Vec3 to = point - v.eye->position();
    float d = glm::length(to);
    if (d < 1e-3f) return true;
    float cosAngle = glm::dot(v.eye->forward(), to / d);
    // Within a quarter metre of the point, but never tighter than 1.5 degrees.
    float tolerance = std::max(std::atan(0.25f / d), 0.026f);
    return cosAngle >= std::cos(tolerance);
}

void AutoplayBot::reloadWhenEmpty(const BotView& v, Orders& o) const {
    if (!v.gun || v.gun->reloading || v.gun->bulletsIHave <= 0) return;
    if (v.gun->bulletsInTheGun <= 0) o.tapControl = "Reload";
}

void AutoplayBot::act(const BotView& v, const Orders& o) {
    Input& in = *input_;
    if (v.turret) {
        actAtTurret(v, o);
        return;
    }
    bool playing = v.playing() && !v.dialogue;
    if (!playing) {
        for (Finger f : {Finger::stick, Finger::look, Finger::fire, Finger::aim, Finger::run})
            fingers_.lift(in, f);
    } else {
        walk(v, o);
        turn(v, o);
        holdFire(v, o.fire);
        hold(Finger::aim, "Aim", o.aim);
        hold(Finger::run, "Run", o.run);
    }
    std::optional<Vec2> tapAt;
    if (o.tapObject)
        tapAt = controls_.spotOf(*o.tapObject);
    else if (!o.tapControl.empty())
        tapAt = controls_.spot(o.tapControl);
    if (tapAt) fingers_.tap(in, *tapAt);
}

void AutoplayBot::hold(Finger finger, const char* control, bool wanted) {
    if (!wanted) {
        fingers_.lift(*input_, finger);
        return;
    }
    if (fingers_.down(finger)) return;
    if (auto at = controls_.spot(control)) fingers_.press(*input_, finger, *at);
}

void AutoplayBot::holdFire(const BotView& v, bool wanted) {
    bool semiAutomatic = !v.gun || v.gun->currentStyle == GunStyles::nonautomatic;
    if (wanted && semiAutomatic) {
        // A fresh press for every shot (and every punch without a gun).
        firePulse_ = (firePulse_ + 1) % (2 * kFirePulseFrames);
        wanted = firePulse_ < kFirePulseFrames;
    }
    // Lifting a finger off the look area zeroes the fire axis (the game's guard
    // against a stuck trigger); a held fire button is then pressed afresh.
    if (fingers_.down(Finger::fire) && input_->virtualAxis(virtual_input::kShoot) <= 0)
        fingers_.lift(*input_, Finger::fire);
    hold(Finger::fire, "Shoot", wanted);
}

Vec3 AutoplayBot::avoidFire(const BotView& v, Vec3 direction) const {
    Vec3 at = v.player->transform().position();
    Vec3 push{0};
    for (const Hazard& h : v.hazards) {
        Vec3 away = flat(at - h.centre);
        float d = glm::length(away);
        float margin = h.radius + 1.5f;  // metres kept clear of the flames
        if (d < 1e-3f || d > margin) continue;
        push += away / d * ((margin - d) / 1.5f) * 2.0f;
    }
    Vec3 steered = flat(direction + push);
    float len = glm::length(steered);
    return len > 1e-3f ? steered / len : direction;
}

Vec3 AutoplayBot::unstick(const BotView& v, Vec3 direction) {
    Vec3 at = v.player->transform().position();
    double t = now();
    if (glm::length(flat(at - progressAt_)) > kStuckMetres) {
        progressAt_ = at;
        progressSince_ = t;
    } else if (t - progressSince_ > kStuckSeconds && t >= sidestepUntil_) {
        // Pressed against something: slide along it for a moment, the other way next time.
        sidestepUntil_ = t + kSidestepSeconds;
        sidestepSign_ = -sidestepSign_;
        progressSince_ = t;
        route_.forget();
    }
    if (t < sidestepUntil_)
        return glm::normalize(direction +
                              Vec3{direction.z, 0, -direction.x} * (2.0f * sidestepSign_));
    return direction;
}

void AutoplayBot::walk(const BotView& v, const Orders& o) {
    Vec3 at = v.player->transform().position();
    Vec3 dir{0};
    if (o.walkAlong)
        dir = flat(*o.walkAlong);
    else if (o.walkTo)
        dir = route_.steer(at, *o.walkTo, o.arriveWithin, now());
    if (glm::length(dir) < 1e-3f) {
        fingers_.lift(*input_, Finger::stick);
        progressAt_ = at;
        progressSince_ = now();
        return;
    }
    dir = unstick(v, avoidFire(v, glm::normalize(dir)));
    auto stick = controls_.stick();
    if (!stick) return;
    // The stick's up is the player's forward, its right the player's right.
    Vec3 forward = flat(v.player->transform().forward());
    if (glm::length(forward) < 1e-3f) return;
    forward = glm::normalize(forward);
    Vec3 right{forward.z, 0, -forward.x};
    Vec2 deflection = Vec2{glm::dot(dir, right), glm::dot(dir, forward)} * o.pace;
    if (!fingers_.down(Finger::stick)) fingers_.press(*input_, Finger::stick, stick->centre);
    // 95 % of the rim: full speed without sliding off the ring.
    Vec2 centre = fingers_.pressedAt(Finger::stick);
    fingers_.slide(*input_, Finger::stick, centre + deflection * stick->radius * 0.95f);
}

void AutoplayBot::turn(const BotView& v, const Orders& o) {
    Input& in = *input_;
    if (!o.faceAt) {
        if (++idleLookFrames_ > kLookIdleFramesBeforeLift) fingers_.lift(in, Finger::look);
        return;
    }
    // Degrees the view turns per pixel of drag, as the look script reads it this frame.
    float perPixel = v.look->touchDegreesPerPixel();
    if (perPixel <= 0) return;
    Vec3 to = *o.faceAt - v.eye->position();
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    float pitch = -glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)));
    float yawError = deltaAngle(v.look->wantedYRotation, yaw);
    // Far round, the shorter way flips from frame to frame while earlier drags
    // are still arriving: keep turning the way the turn started.
    if (std::abs(yawError) > 120 && yawError * turningSign_ < 0) yawError += 360.0f * turningSign_;
    turningSign_ = yawError > 0 ? 1.0f : -1.0f;
    float pitchError = std::clamp(pitch, v.look->bottomAngleView, v.look->topAngleView) -
                       v.look->wantedCameraXRotation;
    // The look script applies a drag a frame or two after it is made, so only a
    // part of the error is dragged each frame: the whole of it would overshoot
    // and swing.
    Vec2 drag = Vec2{yawError, -pitchError} * (kLookGain / perPixel);
    drag = glm::clamp(drag, Vec2{-kMaxLookPixelsPerFrame}, Vec2{kMaxLookPixelsPerFrame});
    if (std::abs(drag.x) < 0.05f && std::abs(drag.y) < 0.05f) {
        if (++idleLookFrames_ > kLookIdleFramesBeforeLift) fingers_.lift(in, Finger::look);
        return;
    }
    idleLookFrames_ = 0;
    if (fingers_.down(Finger::look) &&
        glm::length(fingers_.at(Finger::look) + drag - fingers_.pressedAt(Finger::look)) >
            kLookRegripPixels)
        fingers_.lift(in, Finger::look);
    if (!fingers_.down(Finger::look)) {
        // The press itself does not turn; the drag starts next frame.
        if (auto spot = controls_.lookSpot()) fingers_.press(in, Finger::look, *spot);
        return;
    }
    fingers_.slide(in, Finger::look, fingers_.at(Finger::look) + drag);
}

}  // namespace ob::game
