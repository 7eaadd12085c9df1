#pragma once
// A thunderstorm: three looping rain systems, thunder every 10 to 19 s (the first
// after 3 s) and, a second after each clap, lightning made by flickering the
// view's post exposure for 25 double frames. `stopall` lets the rain run out,
// stops the thunder and removes the storm 10 s later.
//
// The rain systems keep centred over the player's view, so the rain falls
// wherever the player goes; the storm object itself stays where it was spawned.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ob {
class AudioSource;
class ParticleSystem;
class PostProcessVolume;
struct ColorAdjustments;
struct PostProcessProfile;
}  // namespace ob

namespace ob::game {

class thunderStormController : public Component {
  public:
    // ---- settings ----
    Ref<ParticleSystem> particle1, particle2, particle3;
    // The volume whose colour adjustments carry the exposure; the volume in force
    // when not set.
    Ref<PostProcessVolume> vol;
    std::vector<AudioClipPtr> thundersounds;
    // The view the rain follows across the ground; the main camera when not set.
    Ref<GameObject> follow;

    // ---- state ----
    ColorAdjustments* colorAdjustments = nullptr;
    Ref<AudioSource> thundercalp;
    bool canlap = true;
    bool first = true;

    static constexpr double kFirstThunder = 3;  // seconds
    static constexpr int kThunderGapMin = 10;   // whole seconds, inclusive
    static constexpr int kThunderGapMax = 19;
    static constexpr double kLightningDelay = 1;
    static constexpr int kFlashes = 25;
    static constexpr float kFlashExposureMin = 3;  // EV
    static constexpr float kFlashExposureMax = 7;
    static constexpr float kRestingExposure = 1;
    static constexpr double kStopSeconds = 10;

    // Ends the storm (started by the mission as a sequence named "stopall").
    Sequence stopall();
    bool flashing() const { return flashing_; }

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    Sequence thunderCycle();
    Sequence lightning();
    void playThunder();
    void setExposure(float ev);
    std::vector<ParticleSystem*> systems() const;

    std::shared_ptr<PostProcessProfile> profile_;  // keeps colorAdjustments valid
    bool flashing_ = false;
    bool reportedNoThunder_ = false;
};

}  // namespace ob::game
