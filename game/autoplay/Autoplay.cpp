#include "game/autoplay/Autoplay.h"

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/CampaignBot.h"
#include "game/autoplay/MenuDemo.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/scenes/SceneIndex.h"

namespace ob::game {

void installAutoplay(Engine& engine, const AutoplaySetup& setup) {
    bool bot = setup.bot || setup.campaign;
    if ((bot || setup.menuDemo) && !engine.system<AutoplayBot>())
        engine.addSystem<AutoplayBot>(engine).setActive(bot);
    // The campaign is the player at the menu: no demo takes the menu from it.
    if (setup.menuDemo && !setup.campaign && !engine.system<MenuDemo>())
        engine.addSystem<MenuDemo>(engine);
    // The campaign watches mission after mission; the watcher stops the run only
    // for a single mission.
    if ((setup.untilMissionEnd || setup.campaign) && !engine.system<MissionOutcome>())
        engine.addSystem<MissionOutcome>(engine, !setup.campaign);
    if (setup.campaign && !engine.system<CampaignBot>())
        engine.addSystem<CampaignBot>(engine,
                                      CampaignBot::Settings{setup.difficulty, setup.announce});
}

int missionScene(int mission) {
    // Mission 1 gives 5 and mission 6 gives 10; the number is not checked.
    return kFirstMissionScene + mission - 1;
}

}  // namespace ob::game
