// Cutscene timelines on game time: keyed moves, activations, cues, finishing.
#include "platform/render/Timeline.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Sets up a 2 s timeline that moves the camera over the first second, shows the boss from 0.5 to
// 1.5 s and fires a cue at 1 s. Counters record the callbacks.
class TimelineTest : public EngineFixture {
  protected:
    void SetUp() override {
        loadScene([this](Scene& scene) {
            camera = &scene.create("Cam");
            boss = &scene.create("Boss");
            boss->setActive(false);
            GameObject& director = scene.create("Director");
            // Switched off before the component is added, because a timeline plays when enabled.
            // Each test starts it only after the tracks below are filled in.
            director.setActive(false);
            timeline = &director.addComponent<Timeline>();
        });
        timeline->duration = 2;
        timeline->moves.push_back(
            {camera, {{0, {0, 0, 0}, kIdentity}, {1, {10, 0, 0}, fromEuler(0, 90, 0)}}});
        timeline->activations.push_back({boss, 0.5f, 1.5f});
        timeline->cues.push_back({1.0f, [this] { ++roars; }});
        timeline->onFinished = [this] { ++finished; };
    }
    GameObject* camera = nullptr;
    GameObject* boss = nullptr;
    Timeline* timeline = nullptr;
    int roars = 0;
    int finished = 0;
};

TEST_F(TimelineTest, EnablingPlaysMovesActivatesCuesAndFinishesOnce) {
    timeline->gameObject().setActive(true);  // plays on enable
    EXPECT_TRUE(timeline->isPlaying());
    // Stops one frame short of 0.5 s, so the boss must still be hidden. The camera covers 10 m in
    // a second and is one frame's travel short of x = 5.
    seconds(0.5 - kFrame);
    EXPECT_NEAR(camera->transform().position().x, 5 - 10 * kFrame, 0.2f);
    EXPECT_FALSE(boss->activeSelf());
    // Now near 1.1 s: past the cue and the last key, but inside the boss's span.
    seconds(0.6);
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_EQ(roars, 1);
    EXPECT_NEAR(camera->transform().position().x, 10, 1e-4f) << "holds the last key";
    EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 0.1f);
    seconds(1);
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_FALSE(timeline->isPlaying());
    // Extra time after the end shows that neither the cue nor onFinished fires again.
    seconds(1);
    EXPECT_EQ(roars, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimelineTest, StopFreezesAndLoopingRepeatsCues) {
    timeline->loop = true;
    timeline->gameObject().setActive(true);
    seconds(0.25);
    timeline->stop();
    float x = camera->transform().position().x;
    seconds(1);
    EXPECT_FLOAT_EQ(camera->transform().position().x, x);
    timeline->play();
    // Whether playback goes on from 0.25 s or starts over, 4.1 s cross the cue at 1 s and again at
    // 3 s, but do not reach 5 s.
    seconds(4.1);
    EXPECT_EQ(roars, 2);
    EXPECT_TRUE(timeline->isPlaying());
    // Wrapping round in a loop does not count as finishing.
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace ob::test
