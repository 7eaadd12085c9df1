#pragma once
// A cutscene: keyed moves of objects (the camera), objects switched on for a
// span of time, and cues at given times (animator triggers, sounds) as
// callbacks. Runs on game time in update, so it plays the same headless.
//
// Keys interpolate linearly in position and spherically in rotation; before the
// first key and after the last, the object holds the end pose. When the
// duration is reached the timeline stops (or starts over with `loop`), leaving
// objects as the last frame put them.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {

class GameObject;

class Timeline : public Component {
  public:
    struct Key {
        float time = 0;  // seconds from the start
        Vec3 position{0};
        Quat rotation = kIdentity;
    };
    struct MoveTrack {
        Ref<GameObject> target;
        std::vector<Key> keys;  // in time order
        bool local = false;     // keys are local to the target's parent
    };
    struct ActivationTrack {
        Ref<GameObject> target;
        float start = 0;  // active during [start, end), inactive outside
        float end = 0;
    };
    struct Cue {
        float time = 0;
        std::function<void()> action;  // e.g. set an animator trigger
    };

    float duration = 10;      // seconds
    bool playOnAwake = true;  // plays each time the component is enabled
    bool loop = false;
    std::vector<MoveTrack> moves;
    std::vector<ActivationTrack> activations;
    std::vector<Cue> cues;
    // Called once when a non-looping playback reaches its duration.
    std::function<void()> onFinished;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // Jumps to `t` seconds and applies the tracks there (cues in between do not fire).
    void setTime(float t);

    void onEnable() override;
    void update() override;

  private:
    void applyTracks();
    void fireCues(float from, float to);
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace ob
