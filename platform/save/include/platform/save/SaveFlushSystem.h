#pragma once
// Writes the game's store out before a scene is unloaded: a scene switch is the
// natural point to wait for saves still being written (the frame pays nothing
// while playing, and a switch already shows a loading screen).
//
//   engine.addSystem<save::SaveFlushSystem>();
#include "platform/core/Engine.h"

namespace ob::save {

class SaveFlushSystem : public EngineSystem {
  public:
    void onSceneUnloading(Scene& scene) override;
};

}  // namespace ob::save
