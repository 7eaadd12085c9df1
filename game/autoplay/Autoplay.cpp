#include "game/autoplay/Autoplay.h"

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/MenuDemo.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/scenes/SceneIndex.h"

namespace ob::game {

namespace {}  // namespace

void installAutoplay(Engine& engine, const AutoplaySetup& setup) {
    if ((setup.bot || setup.menuDemo) && !engine.system<AutoplayBot>())
        engine.addSystem<AutoplayBot>(engine).setActive(setup.bot);
    if (setup.menuDemo && !engine.system<MenuDemo>()) engine.addSystem<MenuDemo>(engine);
    if (setup.untilMissionEnd && !engine.system<MissionOutcome>())
        engine.addSystem<MissionOutcome>(engine, true);
}

int missionScene(int mission) {
    return kFirstMissionScene + mission - 1;
}

}  // namespace ob::game
