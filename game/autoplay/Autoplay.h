#pragma once
// Switches on the autoplay bot, the mission-end watcher and the menu's demo.
#include <functional>
#include <optional>
#include <string>

#include "game/records/Difficulty.h"
#include "platform/core/Engine.h"

namespace ob::game {

struct AutoplaySetup {
    bool bot = false;              // the bot plays the mission the run starts in
    bool untilMissionEnd = false;  // watch the mission and stop the run at its end
    bool menuDemo = false;         // the bot plays a demo when the menu is left idle
    // The bot plays the whole story through the menus (CampaignBot), on this
    // difficulty (empty: the saved one), and hands each mission's result line
    // to `announce`.
    bool campaign = false;
    std::optional<Difficulty> difficulty;
    std::function<void(const std::string&)> announce;
};

// Call before the game's services are installed: the bot's touches must be
// made before the interface routes them each frame.
void installAutoplay(Engine& engine, const AutoplaySetup& setup);

// The build index where mission `mission` (1 the training, 2 the night city,
// ... 6) is played.
int missionScene(int mission);

}  // namespace ob::game
