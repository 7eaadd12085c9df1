// The car chase scene as the game loads it: the pickup drives the real course by
// itself, the real zombies run at it, and nobody fires.
#include <algorithm>

#include "missions/carchase/CarChaseFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ob::game::test {
namespace {

class CarChaseSceneTest : public CarChaseFixture {};

TEST_F(CarChaseSceneTest, TheCarDrivesItselfThroughTheCrowdToTheGateAndTheMissionIsWon) {
    load(Difficulty::med);
    EXPECT_GT(zombies().size(), 40u);
    EXPECT_FALSE(driver->path.closed());
    constexpr float kDt = 1.0f / 30;
    float slowest = 1e9f, seconds = 0;
    while (!hud->ended() && seconds < 200) {
        frames(1, kDt);
        seconds += kDt;
        if (seconds > 6) slowest = std::min(slowest, vehicle->speedKmh());
    }
    ASSERT_TRUE(hud->ended());
    EXPECT_GT(hud->Health, 0);
    EXPECT_LT(seconds, 150);  // about two minutes of road
    EXPECT_GT(seconds, 90);
    EXPECT_GT(slowest, 15);  // no stall anywhere on the way, zombies or wrecks
    EXPECT_EQ(driver->resets(), 0);
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 4);
    EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
    EXPECT_TRUE(gun->gameovr->activeInHierarchy());
    // The summary's continue button leads on to the next mission.
    EXPECT_TRUE(hud->contbtn->activeSelf());
}

TEST_F(CarChaseSceneTest, SurvivalLoopsTheWholeRoadWithAStandingCrowd) {
    load(Difficulty::easy, true);
    EXPECT_TRUE(driver->path.closed());
    GameObject* crowd = gun->holdersur.get();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->transform().childCount(), 22u);
    EXPECT_FALSE(gun->holder->activeSelf());
    EXPECT_FALSE(gun->finish->activeSelf());
    EXPECT_FLOAT_EQ(hud->Health, 200);
    seconds(20, 1.0f / 30);
    EXPECT_FALSE(hud->ended());
    EXPECT_GT(vehicle->speedKmh(), 15);
    EXPECT_GT(driver->progress(), 150);

    // The mission base's pause button stops the run and opens the controller's pause screen.
    GameObject* controls = engine->find("Controls Canvas");
    ASSERT_NE(controls, nullptr);
    GameObject* pause = controls->findChild("Pause");
    ASSERT_NE(pause, nullptr);
    pause->getComponent<ui::Button>()->press();
    frames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(gun->pause);
    EXPECT_TRUE(gun->pause->activeInHierarchy());
}

}  // namespace
}  // namespace ob::game::test
