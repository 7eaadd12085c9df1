#pragma once
// Plays one clip at a time from a small list: labels, doors and machines that
// run a named motion once. Advanced by the AnimationSystem with game time.
// A clip that is not looping plays once and holds its last pose.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace ob {

class AnimationSystem;

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimatorStateEvent> events{};  // sent to the object's components
};

class Animation : public Component {
  public:
    void addClip(AnimationClip clip);
    bool hasClip(std::string_view name) const;
    // The clip play() starts; the first clip added unless set.
    const std::string& defaultClip() const { return defaultClip_; }
    void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Starts a clip from its beginning; false (and a log line) when unknown.
    bool play();
    bool play(std::string_view clip);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view clip) const { return playing_ && current_ == clip; }
    // The clip last played (empty before any) and where it is.
    const std::string& clipName() const { return current_; }
    float time() const { return time_; }  // seconds into the clip
    float length() const;                 // of the clip last played
    float normalizedTime() const;         // in [0, 1]
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

  private:
    const AnimationClip* clip(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    std::string defaultClip_;
    std::string current_;
    float time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool fresh_ = false;
    bool playAutomatically_ = true;
    AnimationSystem* system_ = nullptr;
};

}  // namespace ob
