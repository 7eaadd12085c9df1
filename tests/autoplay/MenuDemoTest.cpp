// The menu's demo: the bot takes over an idle main menu with a random mission
// the player has opened, a touch brings the menu back, and the player's saved
// records are untouched.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/MenuDemo.h"
#include "game/frontend/FrontendScenes.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/SceneCatalog.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/GameServices.h"
#include "platform/core/DataDir.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "support/EngineFixture.h"

namespace ob::game::test {
namespace {

// Leaves the main menu idle until the demo starts a mission, then touches the screen and checks
// that the menu and the player's own records come back. SetUp installs the demo and bot ahead of
// the services, loads the menu, and only then writes the gold and progress that the tests rely on.
// Time alone starts a demo, so the tests steer it by waiting relative to kIdleSeconds and by
// calling touch().
class MenuDemoTest : public ob::test::EngineFixture {
  protected:
    void SetUp() override {
        // The damage delegate and the music player are static and outlive each test's engine, so
        // leftovers from an earlier test are dropped before anything is installed.
        bl_DamageDelegate::clearAll();
        BGMPlayer::thisone.reset();
        save::configure(save::defaultConfig());
        AutoplaySetup setup;
        setup.menuDemo = true;
        installAutoplay(*engine, setup);
        installServices(*engine);
        registerScenes(*engine);
        engine->loadScene(kMainMenuScene);
        frames(2);
        save::store().save(keys::gold, 777);          // the player's own gold
        save::store().save(keys::unlockedlevels, 2);  // the training to the forest are open
        demo = engine->system<MenuDemo>();
        bot = engine->system<AutoplayBot>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(bot, nullptr);
    }
    void TearDown() override {
        bl_DamageDelegate::clearAll();
        Time::setTimeScale(1);
    }
    // Presses and releases one finger within a single frame. The poller must be in place while
    // that frame runs and is emptied afterwards, or every later frame would touch again and the
    // idle clock could never run out.
    void touch() {
        engine->setInputPoller([](Input& in) {
            in.pointerDown(3, {640, 360});
            in.pointerUp(3, {640, 360});
        });
        frames(1);
        engine->setInputPoller({});
    }

    MenuDemo* demo = nullptr;
    AutoplayBot* bot = nullptr;
};

TEST_F(MenuDemoTest, IdleMenuPlaysAnOpenMissionUntilATouchOnACopyOfTheSaves) {
    std::filesystem::path playerData = DataDir::path();
    EXPECT_FALSE(bot->active()) << "no bot on a menu in use";
    seconds(MenuDemo::kIdleSeconds - 5);
    touch();  // a touch restarts the idle clock
    // The two waits add up to more than kIdleSeconds, yet only kIdleSeconds - 5 has passed since
    // the touch, so no demo may run. The 6 seconds that follow bring it to kIdleSeconds + 1.
    seconds(MenuDemo::kIdleSeconds - 5);
    EXPECT_FALSE(demo->playing());
    seconds(6);
    ASSERT_TRUE(demo->playing());
    // The mission is picked at random, so the test can only bound it: with 2 saved as progress, it
    // lies between the training and the forest.
    EXPECT_GE(engine->activeSceneIndex(), kTrainingScene);
    EXPECT_LE(engine->activeSceneIndex(), kForestScene);
    EXPECT_EQ(engine->activeSceneIndex(), demo->scene());
    EXPECT_TRUE(bot->active());
    EXPECT_NE(DataDir::path(), playerData) << "the demo saves into its own copy";
    EXPECT_EQ(save::store().load<int>(keys::gold), 777)
        << "the copy starts from the player's records";
    // This lands in the demo's copy; reading 777 again after the touch shows that the player's
    // store never received it.
    save::store().save(keys::gold, 5);  // what a mission's end would deposit
    seconds(5);
    touch();
    frames(2);
    EXPECT_FALSE(demo->playing());
    EXPECT_FALSE(bot->active());
    EXPECT_EQ(engine->activeSceneIndex(), kMainMenuScene);
    EXPECT_EQ(DataDir::path(), playerData);
    EXPECT_EQ(save::store().load<int>(keys::gold), 777);
}

TEST_F(MenuDemoTest, OpenMissionsFollowTheSavedProgressAndTheBuild) {
    // Progress counts up from the training at 0. A negative value puts lastOpen below the first
    // scene, so the loop adds nothing and an empty list is expected, while 99 is capped at the
    // last mission.
    struct Case {
        int unlocked;
        int lastOpen;  // build index of the last open mission, when the build has it
    } cases[] = {{0, kTrainingScene},
                 {-3, kTrainingScene - 1},  // as in mission select: even the training is locked
                 {2, kForestScene},
                 {4, kHelicopterScene},
                 {99, kLastMissionScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        save::store().save(keys::unlockedlevels, c.unlocked);
        std::vector<int> expected;
        // Scenes that this build does not register are left out of the expectation, so the test
        // holds for partial builds too.
        for (int scene = kTrainingScene; scene <= c.lastOpen; ++scene)
            if (engine->hasScene(scene)) expected.push_back(scene);
        EXPECT_EQ(MenuDemo::openMissions(*engine), expected);
    }
}

TEST_F(MenuDemoTest, EachIdleSpellPicksAgainAmongTheOpenMissions) {
    // A set keeps each scene index once, so a size above 1 means that at least two different
    // missions were played.
    std::set<int> played;
    for (int demoRun = 0; demoRun < 6; ++demoRun) {
        seconds(MenuDemo::kIdleSeconds + 1);
        ASSERT_TRUE(demo->playing());
        played.insert(engine->activeSceneIndex());
        touch();
        frames(2);
        // The next round counts idle time on the menu, so the loop stops here if the touch did not
        // lead back to it.
        ASSERT_EQ(engine->activeSceneIndex(), kMainMenuScene);
    }
    EXPECT_GT(played.size(), 1u) << "six demos, always the same mission";
    for (int scene : played) EXPECT_TRUE(scene >= kTrainingScene && scene <= kForestScene);
}

}  // namespace
}  // namespace ob::game::test
