// The menu's demo: the bot takes over an idle main menu with the night city,
// a touch brings the menu back, and the player's saved records are untouched.
#include <gtest/gtest.h>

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

class MenuDemoTest : public ob::test::EngineFixture {
  protected:
    void SetUp() override {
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
        save::store().save(keys::gold, 777);  // the player's own gold
        demo = engine->system<MenuDemo>();
        bot = engine->system<AutoplayBot>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(bot, nullptr);
    }
    void TearDown() override {
        bl_DamageDelegate::clearAll();
        Time::setTimeScale(1);
    }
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

TEST_F(MenuDemoTest, IdleMenuPlaysTheNightCityUntilATouchOnACopyOfTheSaves) {
    std::filesystem::path playerData = DataDir::path();
    EXPECT_FALSE(bot->active()) << "no bot on a menu in use";
    seconds(MenuDemo::kIdleSeconds - 5);
    touch();  // a touch restarts the idle clock
    seconds(MenuDemo::kIdleSeconds - 5);
    EXPECT_FALSE(demo->playing());
    seconds(6);
    ASSERT_TRUE(demo->playing());
    EXPECT_EQ(engine->activeSceneIndex(), kNightCityScene);
    EXPECT_TRUE(bot->active());
    EXPECT_NE(DataDir::path(), playerData) << "the demo saves into its own copy";
    EXPECT_EQ(save::store().load<int>(keys::gold), 777)
        << "the copy starts from the player's records";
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

}  // namespace
}  // namespace ob::game::test
