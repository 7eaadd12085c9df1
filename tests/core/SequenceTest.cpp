// Timed sequences: waits on game and real time, frames, conditions, nesting and stopping.
#include <vector>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

class Steps : public Component {
  public:
    // Each sequence adds its own numbers, so the order in which several of them ran can be read
    // from this one list.
    std::vector<int> marks;

    Sequence gameWait(double s) {
        marks.push_back(1);
        co_await wait(s);
        marks.push_back(2);
    }
    Sequence realWait(double s) {
        co_await waitReal(s);
        marks.push_back(3);
    }
    Sequence inner() {
        co_await nextFrame();
        marks.push_back(10);
    }
    // Awaiting inner() runs it to its end before the next mark is added, so 11 can never come
    // before the first 10.
    Sequence outer() {
        co_await inner();
        marks.push_back(11);
        co_await inner();
        marks.push_back(12);
    }
    // The flag is taken by reference and read again on later frames, so the caller's variable must
    // outlive the sequence.
    Sequence until(bool& flag) {
        co_await waitUntil([&flag] { return flag; });
        marks.push_back(4);
    }
    // Has no end of its own and gives control back each frame through nextFrame; without that wait
    // it would hang the engine.
    Sequence forever() {
        for (;;) {
            co_await nextFrame();
            marks.push_back(5);
        }
    }
};

class SequenceTest : public EngineFixture {
  protected:
    // Builds the scene and the component on the first call and returns the same component
    // afterwards. object_ stays null until then, so a test must call steps() before it uses
    // object_.
    Steps& steps() {
        if (!steps_) {
            loadScene([](Scene&) {});
            object_ = &engine->activeScene()->create("steps");
            steps_ = &object_->addComponent<Steps>();
        }
        return *steps_;
    }
    GameObject* object_ = nullptr;
    Steps* steps_ = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWait) {
    steps().startSequence("w", steps().gameWait(1.0));
    EXPECT_EQ(steps().marks, (std::vector<int>{1}));
    EXPECT_TRUE(steps().isSequenceRunning("w"));
}

TEST_F(SequenceTest, GameWaitsStandStillAtTimeScaleZeroButRealWaitsRunOn) {
    steps().startSequence(steps().gameWait(0.5));
    steps().startSequence(steps().realWait(0.5));
    Time::setTimeScale(0);
    seconds(1.0);
    // Mark 1 is set at the start and 3 by the real clock after 0.5 s. Mark 2 has to wait for game
    // time, which comes with the 0.6 s after the scale is restored.
    EXPECT_EQ(steps().marks, (std::vector<int>{1, 3}));
    Time::setTimeScale(1);
    seconds(0.6);
    EXPECT_EQ(steps().marks, (std::vector<int>{1, 3, 2}));
}

TEST_F(SequenceTest, GameWaitEndsAfterItsDuration) {
    steps().startSequence(steps().gameWait(1.0));
    // 0.95 s is just short of the 1 s wait; another 0.1 s makes 1.05 s and ends it.
    seconds(0.95);
    EXPECT_EQ(steps().marks.size(), 1u);
    seconds(0.1);
    EXPECT_EQ(steps().marks.size(), 2u);
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndInsideTheCaller) {
    steps().startSequence(steps().outer());
    frames(1);
    // When inner ends in the first frame, outer goes on within that same frame, adds 11 and starts
    // the second inner, which then waits for frame two.
    EXPECT_EQ(steps().marks, (std::vector<int>{10, 11}));
    frames(1);
    EXPECT_EQ(steps().marks, (std::vector<int>{10, 11, 10, 12}));
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    steps().startSequence(steps().until(flag));
    frames(3);
    EXPECT_TRUE(steps().marks.empty());
    flag = true;
    frames(1);
    EXPECT_EQ(steps().marks, (std::vector<int>{4}));
}

TEST_F(SequenceTest, StoppingByNameAndByDeactivation) {
    steps().startSequence("loop", steps().forever());
    frames(2);
    steps().stopSequence("loop");
    frames(2);
    // One mark for each of the two frames before the stop, and none for the two after it.
    EXPECT_EQ(steps().marks.size(), 2u);

    steps().startSequence("loop", steps().forever());
    object_->setActive(false);
    frames(2);
    // The second loop was still at its first wait when the object was deactivated, so it adds
    // nothing to the two marks.
    EXPECT_EQ(steps().marks.size(), 2u);
    EXPECT_EQ(steps().runningSequenceCount(), 0);
    EXPECT_EQ(steps().startSequence(steps().forever()), 0u);  // refused while inactive
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    steps().startSequence(steps().forever());
    engine->destroy(*object_);
    frames(3);
    // The loop never finishes by itself, so a count of zero can only come from the destruction of
    // its owner.
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

}  // namespace
}  // namespace ob::test
