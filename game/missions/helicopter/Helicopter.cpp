/*
 * Runs the flight as a small state machine stepped by update: a timed wait sets turnOn, then the
 * rotors spin up, the climb and the legs follow, and the landing ends in finish. The switch from
 * flying to landing is turnOn going false, while curpoint, moved from outside through incpoint,
 * picks the leg. Legs and descent share startpt and timegone, so both must be reset whenever a new
 * movement begins.
 */
#include "game/missions/helicopter/Helicopter.h"

#include <algorithm>

#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveRecords.h"
#include "game/stage/BGMPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Spinner.h"

namespace ob::game {

namespace {
constexpr const char* kTag = "Helicopter";
}  // namespace

void Helicopter::start() {
    ads = gameObject().getComponent<AudioSource>();
    if (!auto1) {
        // The spin-up and the run-down are timed by the main rotor: without one a
        // hidden stand-in keeps the time, so the flight and the landing still come.
        log::warning(kTag, "Missing main rotor.");
        auto1 = &gameObject()
                     .scene()
                     .create("Rotor Stand-in", &gameObject())
                     .addComponent<ui::Spinner>();
    }
    if (auto1) auto1->speed.z = 0;
    if (ads) ads->setPitch(0);
    // The engine is the only sound up here: the music stops.
    if (BGMPlayer* music = BGMPlayer::thisone.get(); music && music->thisAud)
        music->thisAud->setClip(nullptr);
    if (points.empty()) log::warning(kTag, "Missing waypoints: it will hover where it climbs.");
    if (!landingpoint) log::warning(kTag, "Missing landing point: it lands where it is.");
    startSequence("idle", idle());
}

Sequence Helicopter::idle() {
    co_await wait(kIdleSeconds);
    turnOn = true;
}

void Helicopter::incpoint() {
    // The cast comes before the subtraction, so an empty route compares with -1 and curpoint stays
    // at 0.
    if (curpoint < static_cast<int>(points.size()) - 1) ++curpoint;
}

// update calls this once, since clearing turnOn also closes the condition that led here. The
// unlock is saved now, before the descent, and startpt freezes the spot the descent will start
// from.
void Helicopter::land() {
    turnOn = false;
    timegone = 0;
    raiseUnlockedLevels(save::store(), kUnlocksLevel);
    startpt = transform().position();
}

void Helicopter::update() {
    float dt = Time::deltaTime();
    if (turnOn) fly(dt);
    if (count <= 0 && turnOn) land();
    // A landing asked for before waypoint 2 waits in the air until the route moves on.
    if (!turnOn && curpoint > 1) descend(dt);
}

void Helicopter::fly(float dt) {
    if (auto1 && !auto1->enabled()) auto1->setEnabled(true);
    if (ads && !ads->isPlaying()) ads->play();
    if (curpoint == 0) {
        spinUpOrClimb(dt);
        return;
    }
    if (curpoint != lastcurpoint) {
        timegone = 0;
        startpt = transform().position();
        lastcurpoint = curpoint;
    }
    flyLeg(dt);
}

// Spin-up takes 1000 / 200 = 5 s, in which the pitch also goes from 0 to 1. The climb then covers
// a share of what remains each frame, slowing as it nears 20 m without arriving, hence the lower
// finishing height of 18; from the ground that takes about 18 s.
void Helicopter::spinUpOrClimb(float dt) {
    if (rotorSpeed() < kRotorTopSpeed) {
        addRotorSpeed(kRotorSpinRate * dt);
        if (ads && ads->pitch() < 1) ads->setPitch(ads->pitch() + dt * kPitchRate);
        return;
    }
    Vec3 at = transform().position();
    if (at.y < kClimbDoneHeight) {
        Vec3 top{at.x, kCruiseHeight, at.z};
        Vec3 next = at + (top - at) * std::clamp(dt * kClimbRate, 0.0f, 1.0f);
        transform().setPosition(next);
        startpt = next;
        return;
    }
    flyLeg(dt);
}

// Past the end of a leg the clamp holds the helicopter at its waypoint until curpoint changes. A
// missing waypoint leaves it hovering with timegone untouched.
void Helicopter::flyLeg(float dt) {
    if (points.empty() || !points[curpoint]) return;
    timegone += dt / kLegSeconds;
    Vec3 to = points[curpoint]->transform().position();
    transform().setPosition(glm::mix(startpt, to, std::clamp(timegone, 0.0f, 1.0f)));
}

// Touchdown comes after 10 s, but the run-down begins at 7 s and lasts 5, so the rotors stop about
// 2 s after landing. The player's pose is recorded on each run-down frame, leaving the last one
// for finish to restore.
void Helicopter::descend(float dt) {
    timegone += dt / kDescentSeconds;
    Vec3 to = landingpoint ? landingpoint->transform().position() : startpt;
    transform().setPosition(glm::mix(startpt, to, std::clamp(timegone, 0.0f, 1.0f)));
    if (timegone <= kRunDownAfter) return;
    // A playback rate below 0 is refused by the source: the engine winds down to silence.
    if (ads && ads->pitch() > 0) ads->setPitch(std::max(0.0f, ads->pitch() - dt * kPitchRate));
    if (rotorSpeed() > 0) {
        addRotorSpeed(-kRotorSpinRate * dt);
        if (player) {
            initpos = player->transform().localPosition();
            initrot = player->transform().localEulerAngles();
        }
        return;
    }
    finish();
}

void Helicopter::finish() {
    if (player) player->transform().setLocalPosition(initpos);
    if (hud)
        hud->gameOver(false);
    else
        log::warning(kTag, "Missing HUD.");
    if (player) player->transform().setLocalPosition(initpos);
    if (maincam) maincam->setActive(true);
    startSequence("pose restore", restorePose());
    // Without this, update would reach finish again on the next frame.
    setEnabled(false);
}

Sequence Helicopter::restorePose() {
    co_await waitReal(kPoseRestoreSeconds);
    if (!player) co_return;
    player->transform().setLocalEulerAngles(initrot);
    player->transform().setLocalPosition(initpos);
}

void Helicopter::addRotorSpeed(float delta) {
    if (auto1) auto1->speed.z += delta;
    if (auto2) auto2->speed.z += delta;
}

float Helicopter::rotorSpeed() const {
    return auto1 ? auto1->speed.z : 0;
}

}  // namespace ob::game
