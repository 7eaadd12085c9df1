// The bot at the car chase's mounted gun: the car drives itself, so the bot only
// turns the turret toward the nearest zombie ahead with horizontal drags on the
// look field and keeps continuous fire switched on.
#include <algorithm>
#include <cmath>

#include "game/autoplay/AutoplayBot.h"
#include "game/missions/carchase/CarGun.h"
#include "platform/core/GameObject.h"

namespace ob::game {

namespace {

constexpr float kTargetRange = 40;    // metres: beyond this the rounds fall short
constexpr float kAheadCos = -0.2f;    // up to a little behind the car's side counts as ahead
constexpr float kTurretGain = 0.4f;   // share of the turret's error dragged per frame
constexpr float kMaxDragPixels = 60;  // a quick thumb flick
constexpr double kFireTapGap = 0.6;   // real seconds between taps on the toggle
constexpr float kRegripPixels = 220;  // lift and press again after this long a drag

float yawOf(Vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

}  // namespace

void AutoplayBot::manTurret(const BotView& v, Orders& o) const {
    if (!v.manningTurret()) return;
    Vec3 car = v.player->transform().position();
    Vec3 heading = flat(v.player->transform().forward());
    for (const Threat& t : v.threats) {
        if (t.distance > kTargetRange) break;  // nearest first
        Vec3 to = flat(t.chest - car);
        float d = glm::length(to);
        if (d > 1e-3f && glm::dot(to / d, heading) < kAheadCos) continue;
        o.faceAt = t.chest;
        break;
    }
    // Nothing near: keep the gun down the road, where the next ones come from.
    if (!o.faceAt) o.faceAt = car + heading * 30.0f;
    o.fire = true;
}

void AutoplayBot::actAtTurret(const BotView& v, const Orders& o) {
    Input& in = *input_;
    for (Finger f : {Finger::stick, Finger::aim, Finger::run, Finger::fire}) fingers_.lift(in, f);
    if (!v.manningTurret()) {
        fingers_.lift(in, Finger::look);
        return;
    }
    turnTurret(v, o);
    // The fire button is a toggle: one tap switches it on, and it stays on.
    if (o.fire && !v.turret->fire && now() - fireTappedAt_ > kFireTapGap) {
        if (auto at = controls_.spot("Shoot")) {
            fingers_.tap(in, *at);
            fireTappedAt_ = now();
        }
    }
}

void AutoplayBot::turnTurret(const BotView& v, const Orders& o) {
    Input& in = *input_;
    GameObject* turret = v.turret->turret.get();
    if (!o.faceAt || !turret) return;
    // Degrees the turret turns per pixel of drag.
    float perPixel = v.turret->sens / CarGun::kTouchDivisor;
    if (perPixel <= 0) return;
    float error = deltaAngle(yawOf(flat(turret->transform().forward())),
                             yawOf(flat(*o.faceAt - turret->transform().position())));
    float drag = std::clamp(error * kTurretGain / perPixel, -kMaxDragPixels, kMaxDragPixels);
    if (std::abs(drag) < 0.05f) {
        if (++idleLookFrames_ > 20) fingers_.lift(in, Finger::look);
        return;
    }
    idleLookFrames_ = 0;
    if (fingers_.down(Finger::look) && std::abs(fingers_.at(Finger::look).x + drag -
                                                fingers_.pressedAt(Finger::look).x) > kRegripPixels)
        fingers_.lift(in, Finger::look);
    if (!fingers_.down(Finger::look)) {
        if (auto spot = controls_.lookSpot()) fingers_.press(in, Finger::look, *spot);
        return;
    }
    fingers_.slide(in, Finger::look, fingers_.at(Finger::look) + Vec2{drag, 0});
}

}  // namespace ob::game
