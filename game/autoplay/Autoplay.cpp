#include "game/autoplay/Autoplay.h"

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/MissionOutcome.h"

namespace ob::game {

namespace {
constexpr int kFirstMissionScene = 5;  // the training; the missions follow in order
}  // namespace

void installAutoplay(Engine& engine, bool bot, bool quitAtMissionEnd) {
    if (bot && !engine.system<AutoplayBot>()) engine.addSystem<AutoplayBot>(engine);
    if (!engine.system<MissionOutcome>())
        engine.addSystem<MissionOutcome>(engine, quitAtMissionEnd);
}

int missionScene(int mission) {
    return kFirstMissionScene + mission - 1;
}

}  // namespace ob::game
