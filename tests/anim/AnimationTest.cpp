/*
 * Checks the single-clip Animation component: starting, stopping, looping and the end-of-clip
 * event. spawnClip() builds a scene with one object that carries the component and an event
 * recorder; the tests then let simulated time pass and compare the playback position with the
 * number of "done" events received.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"

namespace ob::test {
namespace {

class AnimationTest : public AnimFixture {
  protected:
    Animation& spawnClip(bool loop, bool playAutomatically = true) {
        loadScene([&](Scene& s) {
            GameObject& o = s.create("Label");
            animation = &o.addComponent<Animation>();
            AnimationClip clip{"popup", 0.5f, loop, {}};
            // Event times are fractions of the clip, so 1.0 marks its very end.
            clip.events.push_back({1.0f, {"done", 0, 0, {}}});
            animation->addClip(clip);
            animation->addClip({"popupclose", 0.8f, false, {}});
            animation->setPlayAutomatically(playAutomatically);
            recorder = &o.addComponent<EventRecorder>();
        });
        return *animation;
    }
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysItsClipOnceAndHoldsTheEnd) {
    Animation& a = spawnClip(false);
    EXPECT_TRUE(a.isPlaying("popup"));
    seconds(0.3);
    EXPECT_TRUE(a.isPlaying());
    // 0.3 s of a 0.5 s clip is 0.6; the tolerance of 0.04 allows for 0.02 s of frame rounding.
    EXPECT_NEAR(a.normalizedTime(), 0.6f, 0.04f);
    seconds(0.5);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(a.time(), a.length());
    EXPECT_EQ(recorder->count("done"), 1);
    seconds(1);
    EXPECT_EQ(recorder->count("done"), 1);
}

TEST_F(AnimationTest, PlayByNameRestartsAndUnknownNamesLog) {
    Animation& a = spawnClip(false, false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(a.clipName().empty());
    ASSERT_TRUE(a.play("popupclose"));
    seconds(0.4);
    EXPECT_TRUE(a.isPlaying("popupclose"));
    EXPECT_FALSE(a.isPlaying("popup"));
    log::Capture capture;
    EXPECT_FALSE(a.play("saved"));
    EXPECT_TRUE(capture.has("Label: no clip \"saved\""));
    EXPECT_TRUE(a.isPlaying("popupclose")) << "an unknown clip leaves the current one alone";
}

TEST_F(AnimationTest, LoopingClipKeepsPlayingAndFiresEachLoop) {
    Animation& a = spawnClip(true);
    seconds(1.6);
    EXPECT_TRUE(a.isPlaying());
    // 1.6 s holds three full loops of 0.5 s, so the end mark is passed at 0.5, 1.0 and 1.5 s.
    EXPECT_EQ(recorder->count("done"), 3);
}

TEST_F(AnimationTest, StandsStillAtTimeScaleZeroAndWhenStopped) {
    Animation& a = spawnClip(false);
    seconds(0.1);
    Time::setTimeScale(0);
    const float held = a.time();
    seconds(1);
    EXPECT_FLOAT_EQ(a.time(), held);
    Time::setTimeScale(1);
    a.stop();
    seconds(1);
    // stop() keeps the position instead of rewinding to zero.
    EXPECT_FLOAT_EQ(a.time(), held);
    EXPECT_EQ(recorder->count("done"), 0);
}

}  // namespace
}  // namespace ob::test
