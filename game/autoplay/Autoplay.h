#pragma once
// Switches on the autoplay bot and the mission-end watcher for a run.
#include "platform/core/Engine.h"

namespace ob::game {

// Adds the bot (when `bot`) and the watcher of the mission's end (which asks
// the host loop to stop there when `quitAtMissionEnd`). Call before the game's
// services are installed: the bot's touches must be made before the interface
// routes them each frame.
void installAutoplay(Engine& engine, bool bot, bool quitAtMissionEnd);

// The build index where mission `mission` (1 the training, 2 the night city,
// ... 6) is played.
int missionScene(int mission);

}  // namespace ob::game
