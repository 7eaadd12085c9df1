// The campaign from a first run, in the game's own setup: the bot chooses the
// difficulty asked for, wins the training, changes and saves a setting, starts
// the night city through mission select, and a mission lost three times (the
// player killed at each start) ends the campaign as stuck.
#include <gtest/gtest.h>

#include <string>

#include "game/autoplay/CampaignBot.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "support/EngineFixture.h"

namespace ob::game::test {
namespace {

class CampaignBotTest : public ob::test::EngineFixture {
  protected:
    void SetUp() override {
        bl_DamageDelegate::clearAll();
        BGMPlayer::thisone.reset();
        save::configure(save::defaultConfig());
        GameSetup setup;
        setup.campaign = true;
        setup.difficulty = "hard";
        ASSERT_TRUE(installGame(*engine, setup));
        campaign = engine->system<CampaignBot>();
        ASSERT_NE(campaign, nullptr);
    }
    void TearDown() override {
        bl_DamageDelegate::clearAll();
        Time::setTimeScale(1);
    }

    // Runs until the scene is active with a live HUD, or `limit` seconds pass.
    bl_HudDamageManager* playUntilMission(int scene, double limit) {
        for (double t = 0; t < limit; t += 0.5) {
            seconds(0.5);
            if (engine->activeSceneIndex() != scene) continue;
            auto* hud = engine->findObjectOfType<bl_HudDamageManager>();
            if (hud && hud->Health > 0) return hud;
        }
        return nullptr;
    }

    CampaignBot* campaign = nullptr;
};

TEST_F(CampaignBotTest, AMissionLostThreeTimesIsStuckAfterTheMenusWereWalked) {
    EXPECT_EQ(campaign->exitStatus(), CampaignBot::kTimeoutStatus) << "a run stopped now";
    int gold = 100;  // the first run's purse and what each lost try deposits
    for (int attempt = 1; attempt <= CampaignBot::kTriesPerMission; ++attempt) {
        SCOPED_TRACE(attempt);
        bl_HudDamageManager* hud = playUntilMission(kNightCityScene, 120);
        ASSERT_NE(hud, nullptr) << "the night city never started";
        if (attempt == 1) {
            // The menus on the way: the chooser, the training's win, the settings.
            EXPECT_EQ(save::store().load<Difficulty>(keys::difficulty), Difficulty::hard);
            EXPECT_EQ(campaign->missionsWon(), 1);
            EXPECT_TRUE(campaign->visitedSettings());
            EXPECT_FALSE(save::store().load<settings>(keys::setting).vibration)
                << "the changed setting is saved";
            EXPECT_FALSE(campaign->visitedShop()) << "100 gold buys nothing";
        }
        hud->OnDamage(bl_DamageInfo{500});
        gold += (hud->gold + hud->totalkill) / 5;
        seconds(1);
        EXPECT_EQ(campaign->deaths(), attempt);
    }
    seconds(1);
    EXPECT_EQ(campaign->result(), CampaignBot::Result::stuck);
    EXPECT_EQ(campaign->exitStatus(), CampaignBot::kStuckStatus);
    EXPECT_TRUE(engine->quitRequested());
    const std::string expected =
        "campaign: stuck missions=1 deaths=3 gold=" + std::to_string(gold) +
        " diamonds=10 unlocked=1 seconds=";
    EXPECT_EQ(campaign->resultLine().substr(0, expected.size()), expected)
        << campaign->resultLine();
}

}  // namespace
}  // namespace ob::game::test
