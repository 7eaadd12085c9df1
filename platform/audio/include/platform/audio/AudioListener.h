#pragma once
// The ears of the game: one listener, on the main camera. 3D sources are heard
// from its position and facing. The volume and pause are global (they belong to
// the engine's AudioSystem, not to one listener), as the settings screens set
// them without knowing which camera is live.
#include "platform/core/Component.h"

namespace ob {

class AudioListener : public Component {
  public:
    // Master volume 0 to 1 (the settings' volume / 10; 0 when sound is off).
    // Without an AudioSystem in the current engine: logs once, reads 1.
    static void setVolume(float volume);
    static float volume();
    // Holds every source that does not ignore the listener pause (their sounds
    // stay "playing" and continue when the pause ends).
    static void setPause(bool paused);
    static bool pause();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ob
