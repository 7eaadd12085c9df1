// Starting the game as the executable does: scene names, the catalogue the help
// lists, what a direct mission start writes, and a first run without warnings.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/FrontendScenes.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/SceneCatalog.h"
#include "game/stage/BGMPlayer.h"
#include "platform/core/DataDir.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "support/EngineFixture.h"

namespace ob::game::test {
namespace {

// Checks how the game starts through installGame, and the scene lookup and catalogue that go with
// it. The damage delegate, BGMPlayer::thisone and the time scale are static state that outlives an
// engine, so the constructor and destructor reset them to keep one test from leaking into the
// next. Tests start the game with install; those that need a second start or a separate data
// folder call restart first, which replaces the engine. The warning tests open a log::Capture
// before install, run some seconds of play and pass the capture to warningsIn.
class GameSetupTest : public ob::test::EngineFixture {
  protected:
    GameSetupTest() {
        bl_DamageDelegate::clearAll();
        BGMPlayer::thisone.reset();
        save::configure(save::defaultConfig());
    }
    ~GameSetupTest() override {
        bl_DamageDelegate::clearAll();
        BGMPlayer::thisone.reset();
        Time::setTimeScale(1);
    }

    bool install(std::string scene, int mission = -1) {
        GameSetup setup;
        setup.startScene = std::move(scene);
        setup.autoplayMission = mission;
        return installGame(*engine, setup);
    }

    // A new start of the game, as the player opening it again; with `freshFolder`
    // on a data folder of its own.
    void restart(const std::string& freshFolder = {}) {
        BGMPlayer::thisone.reset();
        bl_DamageDelegate::clearAll();
        // Without this reset, the assignment below would build the new engine while the old one
        // was still alive. It also means the data folder changes when this fixture holds no
        // engine.
        engine.reset();
        if (!freshFolder.empty()) DataDir::set(folder.path() / freshFolder);
        engine = std::make_unique<Engine>(Engine::Config{});
    }

    // Keeps every line that is not info as "tag: message", so comparing with an empty vector
    // prints the offending lines on failure.
    static std::vector<std::string> warningsIn(const log::Capture& capture) {
        std::vector<std::string> out;
        for (const log::Capture::Line& l : capture.lines())
            if (l.level != log::Level::info) out.push_back(l.tag + ": " + l.message);
        return out;
    }
};

TEST_F(GameSetupTest, ScenesAreFoundByIndexOrByNameInAnySpelling) {
    registerScenes(*engine);
    struct Case {
        const char* wanted;
        // -1 means no match: 15 has no registered scene, "6x" is not read as 6, and "night" is not
        // accepted as a prefix of Night City.
        int index;
    } cases[] = {
        {"6", 6},          {"Night City", 6},
        {"NightCity", 6},  {"night-city", 6},
        {"NIGHT_CITY", 6}, {"nightcity", 6},
        {"training", 5},   {"mainmenu", 1},
        {"Main Menu", 1},  {"player-training-ground", 30},
        {"0", 0},          {"15", -1},
        {"7", 7},          {"Forest", 7},
        {"nope", -1},      {"-", -1},
        {"6x", -1},        {"night", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(findScene(*engine, c.wanted), c.index) << c.wanted;
}

TEST_F(GameSetupTest, TheCatalogueListsExactlyTheRegisteredScenes) {
    registerScenes(*engine);
    int listed = 0;
    for (const CatalogEntry& e : sceneCatalog()) {
        EXPECT_EQ(engine->sceneIndexByName(e.name), e.buildIndex) << e.name;
        ++listed;
    }
    // The loop above proves that each catalogue entry is registered; equal counts cover the other
    // direction, for indices below 1000.
    int registered = 0;
    for (int index = 0; index < 1000; ++index) registered += engine->hasScene(index) ? 1 : 0;
    EXPECT_EQ(listed, registered) << "a registered scene is missing from the catalogue";
    const std::string help = sceneListText();
    EXPECT_NE(help.find("   6  Night City\n"), std::string::npos) << help;
}

TEST_F(GameSetupTest, AnUnknownSceneIsRefused) {
    EXPECT_FALSE(install("Nowhere"));
}

TEST_F(GameSetupTest, ADirectMissionStartSetsTheCurrentLevelAsTheLoadingSceneWould) {
    struct Case {
        const char* scene;
        int mission;
        // None of these values is the 9 stored below, so a case passes only if the start wrote the
        // key.
        int curlvl;
    } cases[] = {{"night-city", -1, 6}, {"", 1, 5}, {"Training", -1, 5}};
    for (const Case& c : cases) {
        // The pointer difference is the case's position, giving folders "0", "1" and "2", so no
        // case sees another's data.
        restart(std::to_string(&c - cases));
        engine->prefs().setInt(keys::curlvl, 9);  // left by an earlier session
        ASSERT_TRUE(install(c.scene, c.mission)) << c.scene;
        EXPECT_EQ(engine->prefs().getInt(keys::curlvl), c.curlvl) << c.scene << c.mission;
    }
}

TEST_F(GameSetupTest, AStartAtTheBootSceneLeavesTheCurrentLevelToTheMenus) {
    engine->prefs().setInt(keys::curlvl, 9);
    ASSERT_TRUE(install(""));
    EXPECT_EQ(engine->prefs().getInt(keys::curlvl), 9);
    EXPECT_FALSE(save::store().keyExists(keys::gundata)) << "the menu's first run is its own";
}

TEST_F(GameSetupTest, ADirectStartKeepsAChosenSurvivalRun) {
    save::store().save(keys::survival, true);
    ASSERT_TRUE(install("NightCity"));
    EXPECT_TRUE(save::store().load<bool>(keys::survival));
    // Shows that the start did write save data, and spared the survival flag while doing so.
    EXPECT_TRUE(save::store().keyExists(keys::gundata));
}

// A first run, a normal start after it and a mission started in a fresh folder
// log no warning: each would mean something is wrong.
TEST_F(GameSetupTest, AFirstRunAndANormalStartLogNoWarning) {
    {
        log::Capture capture;
        ASSERT_TRUE(install(""));
        ob::test::EngineFixture::seconds(8);
        ASSERT_EQ(engine->activeScene()->buildIndex(), kMainMenuScene);
        EXPECT_EQ(warningsIn(capture), std::vector<std::string>{}) << "first run";
    }
    // No folder name is passed, so the first run's data stays and this counts as a later start.
    restart();
    log::Capture capture;
    ASSERT_TRUE(install(""));
    ob::test::EngineFixture::seconds(8);
    EXPECT_EQ(warningsIn(capture), std::vector<std::string>{}) << "normal start";
}

TEST_F(GameSetupTest, AMissionStartedInAFreshFolderLogsNoWarning) {
    for (const char* scene : {"Training", "NightCity"}) {
        restart(scene);
        // Opened after restart, so nothing logged while the previous engine shuts down is counted
        // against this scene.
        log::Capture capture;
        ASSERT_TRUE(install(scene));
        ob::test::EngineFixture::seconds(5);
        EXPECT_EQ(warningsIn(capture), std::vector<std::string>{}) << scene;
    }
}

}  // namespace
}  // namespace ob::game::test
