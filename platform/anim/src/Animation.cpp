/*
 * Plays one named clip at a time, keeping its time in seconds and converting to fractions of the
 * length for event marks. play() rewinds, advance() moves the time and sends the events passed,
 * and enabling registers with the AnimationSystem that drives advance().
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "EventMarks.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {

void Animation::addClip(AnimationClip clip) {
    // Keeps the divisions by length in normalizedTime() and advance() away from zero.
    clip.length = std::max(clip.length, 1e-3f);
    if (defaultClip_.empty()) defaultClip_ = clip.name;
    clips_.push_back(std::move(clip));
}

bool Animation::hasClip(std::string_view name) const {
    return clip(name) != nullptr;
}

const AnimationClip* Animation::clip(std::string_view name) const {
    // With duplicate names the clip added first wins.
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::play() {
    return play(defaultClip_);
}

bool Animation::play(std::string_view name) {
    if (!clip(name)) {
        log::warning("Animation", gameObject().name() + ": no clip \"" + std::string(name) + "\"");
        return false;
    }
    current_ = std::string(name);
    time_ = 0;
    playing_ = true;
    // Lets the first advance() also send a mark lying exactly at time 0.
    fresh_ = true;
    return true;
}

void Animation::stop() {
    playing_ = false;
}

float Animation::length() const {
    const AnimationClip* c = clip(current_);
    return c ? c->length : 0.0f;
}

float Animation::normalizedTime() const {
    const AnimationClip* c = clip(current_);
    if (!c) return 0;
    const float t = time_ / c->length;
    // A looping 2 second clip at 5 seconds gives 2.5, wrapped to 0.5; a clip that does not loop
    // stays within 0 and 1.
    return c->loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
}

void Animation::advance(float dt) {
    const AnimationClip* c = playing_ ? clip(current_) : nullptr;
    if (!c || dt <= 0) return;
    const float from = time_;
    // A negative speed runs backwards and rests at 0.
    time_ = std::max(0.0f, time_ + dt * speed_);
    if (!c->loop && time_ >= c->length) {
        time_ = c->length;
        playing_ = false;  // once through, holding the last pose
    }
    // Events are gathered first and sent once the playback state is settled, since a handler may
    // call play() or addClip().
    std::vector<AnimationEvent> due;
    forEachPassedMark(c->events, from / c->length, time_ / c->length, fresh_, c->loop,
                      [&](const AnimationEvent& e) { due.push_back(e); });
    fresh_ = false;
    GameObject& object = gameObject();
    for (const AnimationEvent& e : due)
        for (std::size_t i = 0; i < object.components().size(); ++i)
            if (!object.components()[i]->beingDestroyed())
                object.components()[i]->onAnimationEvent(e);
}

void Animation::onEnable() {
    system_ = engine().system<AnimationSystem>();
    if (!system_) {
        log::error("Animation",
                   gameObject().name() + ": no AnimationSystem; the clip stands still");
        return;
    }
    system_->animations_.push_back(this);
    // Disabling keeps playing_, so an interrupted clip resumes where it was, while a finished or
    // stopped one starts the default clip again.
    if (playAutomatically_ && !playing_ && !defaultClip_.empty()) play();
}

void Animation::onDisable() {
    if (system_) AnimationSystem::remove(system_->animations_, this);
    system_ = nullptr;
}

}  // namespace ob
