#pragma once
// A mission's music: hands its loop to the music player that survives scene
// loads, or, when the mission was started on its own (a development run with no
// menu before it), plays it on its own 2D source.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ob::game {

class MissionMusic : public Component {
  public:
    AudioClipPtr clip;
    float volume = 0.6f;  // 0..1

    void start() override;
};

}  // namespace ob::game
