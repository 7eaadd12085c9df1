// The mission-end watcher: how a run ended, its result line and exit status.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AutoplayFixture.h"

namespace ob::game::test {
namespace {

// Covers how the watcher reports a run that is won, lost or still going, and that its figures
// freeze at the end. There is no SetUp: each test calls start() itself, without the bot, so that
// it can choose whether the end quits the engine.
class MissionOutcomeTest : public AutoplayFixture {};

struct Ending {
    const char* name;
    std::function<void(bl_HudDamageManager&)> happen;  // empty: the mission goes on
    const char* word;
    int status;
};

TEST_F(MissionOutcomeTest, ResultLineAndStatusForEachEnding) {
    const Ending endings[] = {
        {"won", [](bl_HudDamageManager& h) { h.gameOver(false); }, "won", 0},
        {"died", [](bl_HudDamageManager& h) { h.OnDamage(bl_DamageInfo{500}); }, "died", 10},
        {"still running", nullptr, "timeout", 4},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // Each ending needs a fresh engine. The fixture's player, hud and outcome pointers dangle
        // from here until start() sets them again.
        engine.reset();
        engine = std::make_unique<Engine>(Engine::Config{});
        start(false);
        hud->incCoin(100);  // one kill's reward
        if (e.happen) e.happen(*hud);
        frames(2);
        EXPECT_EQ(outcome->exitStatus(), e.status);
        EXPECT_EQ(outcome->ended(), e.happen != nullptr);
        EXPECT_EQ(engine->quitRequested(), e.happen != nullptr) << "quits in the frame it ends";
        std::string line = outcome->resultLine();
        std::string expected = std::string("result: ") + e.word +
                               " scene=0 wave=0 gold=200 kills=1 headshots=0 seconds=";
        // Only the part up to "seconds=" is compared, leaving the measured time free.
        EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
    }
}

TEST_F(MissionOutcomeTest, EndKeepsItsFiguresAndDoesNotQuitWhenAskedNotTo) {
    start(false, /*quitAtEnd=*/false);
    seconds(1);
    hud->OnDamage(bl_DamageInfo{500});
    frames(1);
    ASSERT_TRUE(outcome->ended());
    EXPECT_FALSE(engine->quitRequested());
    double endedAt = outcome->report().seconds;
    // The fixture's 30 settling frames count too: 0.5 s plus the 1 s waited here.
    EXPECT_NEAR(endedAt, 1.5, 0.1);
    hud->incCoin(100);  // rewards after the end are not the mission's
    seconds(2);
    EXPECT_EQ(outcome->report().kills, 0);
    EXPECT_EQ(outcome->report().result, MissionOutcome::Result::died);
    EXPECT_DOUBLE_EQ(outcome->report().seconds, endedAt);
}

}  // namespace
}  // namespace ob::game::test
