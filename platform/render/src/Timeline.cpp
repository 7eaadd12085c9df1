/*
 * Advances a clock by each frame's delta while playing, runs the cue actions whose times it
 * passes, then poses the target objects. Tracks depend only on the current time, so a seek just
 * applies them again. Cues depend on the interval crossed, so only playback fires them.
 */
#include "platform/render/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ob {

namespace {

// Needs a non-empty list sorted by time. Times outside it hold the end keys, so the search always
// finds a neighbour on both sides.
Timeline::Key sample(const std::vector<Timeline::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Timeline::Key& k) { return v < k.time; });
    const Timeline::Key& b = *next;
    const Timeline::Key& a = *(next - 1);
    float span = b.time - a.time;
    // Keys at 1 and 3 with t = 1.5 give 0.25.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return {t, glm::mix(a.position, b.position, f), slerp(a.rotation, b.rotation, f)};
}

}  // namespace

void Timeline::onEnable() {
    if (playOnAwake) play();
}

void Timeline::play() {
    playing_ = true;
    time_ = 0;
    fireCues(-1, 0);  // cues at time 0 fire on the first frame
    applyTracks();
}

void Timeline::stop() {
    playing_ = false;
}

void Timeline::setTime(float t) {
    // The inner max keeps the clamp bounds ordered if duration is negative.
    time_ = std::clamp(t, 0.0f, std::max(0.0f, duration));
    applyTracks();
}

void Timeline::update() {
    if (!playing_) return;
    float from = time_;
    float to = from + engine().time().deltaTime;
    if (to >= duration) {
        fireCues(from, duration + 1e-6f);
        if (loop && duration > 0) {
            // With duration 2, going from 1.75 to 2.25 wraps to 0.25, and -1 lets cues at 0 fire
            // again.
            time_ = std::fmod(to, duration);
            fireCues(-1, time_);
        } else {
            time_ = duration;
            playing_ = false;
        }
        applyTracks();
        // Runs last, so a handler may call play() without its reset being overwritten.
        if (!playing_ && onFinished) onFinished();
        return;
    }
    fireCues(from, to);
    time_ = to;
    applyTracks();
}

void Timeline::fireCues(float from, float to) {
    // Half-open (from, to]: a cue fires on the frame its time is reached, once.
    for (const Cue& c : cues)
        if (c.time > from && c.time <= to && c.action) c.action();
}

void Timeline::applyTracks() {
    // The end is exclusive: a window ending at duration is inactive once playback finishes.
    for (const ActivationTrack& a : activations)
        if (GameObject* o = a.target.get()) o->setActive(time_ >= a.start && time_ < a.end);
    for (const MoveTrack& m : moves) {
        GameObject* o = m.target.get();
        if (!o || m.keys.empty()) continue;
        Key k = sample(m.keys, time_);
        if (m.local) {
            o->transform().setLocalPosition(k.position);
            o->transform().setLocalRotation(k.rotation);
        } else {
            o->transform().setPositionAndRotation(k.position, k.rotation);
        }
    }
}

}  // namespace ob
