/*
 * Checks how an Animator steps through its controller: triggers, conditions, exit times, blends,
 * events, layers and speed. Most tests build a small controller, spawn one object with it, set
 * parameters, let simulated time pass, and then read the current state, the pose and the recorded
 * events. Most states last one second, so that elapsed seconds and normalized time are the same
 * number.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "platform/core/Time.h"

namespace ob::test {
namespace {

using Mode = AnimatorCondition::Mode;

class AnimatorTest : public AnimFixture {};

// Two layers that both leave idle on the same trigger.
SharedAnimatorController twoLayersOnOneTrigger() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "hurt";
    c->addTrigger("hit");
    for (const char* layerName : {"Body", "Face"}) {
        AnimatorLayer& l = c->addLayer(layerName);
        // Both layers have a state named "idle", while the hurt state's name differs by layer;
        // tests that look states up by name rely on this.
        l.addState("idle", 1, true);
        l.addState(std::string("hurt") + layerName, 1);
        // A blend of 0 completes the change at once, so a test can read the new state after a
        // single frame.
        l.addAnyStateTransition(std::string("hurt") + layerName).when("hit").blend(0);
    }
    return c;
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionOnly) {
    Animator& a = spawn(twoLayersOnOneTrigger());
    a.setTrigger("hit");
    // A pending trigger reads as true through getBool(), which lets the tests see when it is
    // consumed.
    EXPECT_TRUE(a.getBool("hit"));
    frames(1);
    EXPECT_EQ(a.currentStateName(0), "hurtBody");
    EXPECT_EQ(a.currentStateName(1), "idle") << "the first layer took the trigger";
    EXPECT_FALSE(a.getBool("hit"));
    // The transition starts from any state, hurtBody included, so a trigger left set would show up
    // as a restart or reach the second layer.
    frames(10);
    EXPECT_EQ(a.currentStateName(0), "hurtBody") << "not re-entered without a new trigger";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilItsTransitionCanRun) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("attack");
    AnimatorLayer& l = c->addLayer("Base");
    l.addState("idle", 1, true);
    l.addState("atk", 1);
    // The condition and the exit time must both hold. At 0.3 s the trigger is set but the state is
    // not yet at 0.5; at 0.6 s both are met and the trigger is consumed.
    l.addTransition("idle", "atk").when("attack").exitAt(0.5f).blend(0);
    Animator& a = spawn(c);
    a.setTrigger("attack");
    seconds(0.3);
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_TRUE(a.getBool("attack")) << "waiting for the exit time";
    seconds(0.3);
    EXPECT_EQ(a.currentStateName(), "atk");
    EXPECT_FALSE(a.getBool("attack"));
    a.setTrigger("attack");
    seconds(0.5);
    EXPECT_TRUE(a.getBool("attack")) << "no transition from atk uses it";
    a.resetTrigger("attack");
    EXPECT_FALSE(a.getBool("attack"));
}

SharedAnimatorController walkCycle() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->addLayer("Base");
    // The state lasts 1 s and loops, so each mark comes round once a second: "begin" at 0, 1, 2
    // and so on, "playfootstep" at 0.5, 1.5, 2.5.
    l.addState("walk", 1, true)
        .addEvent(0.0f, "begin")
        .addEvent(0.5f, "playfootstep", 3, 1.5f, "left");
    return c;
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    spawn(walkCycle());
    seconds(0.45);
    EXPECT_EQ(recorder->count("begin"), 1) << "a mark at 0 fires on entering";
    EXPECT_EQ(recorder->count("playfootstep"), 0);
    seconds(0.1);
    ASSERT_EQ(recorder->count("playfootstep"), 1);
    // The reference points into the recorder's vector, so it must not be used once more time
    // passes and further events are added.
    const AnimationEvent& e = recorder->events.back();
    EXPECT_EQ(e.intParameter, 3);
    EXPECT_FLOAT_EQ(e.floatParameter, 1.5f);
    EXPECT_EQ(e.stringParameter, "left");
    seconds(2.5);  // 3.05 s in all
    // By 3.05 s the footstep has fired at 0.5, 1.5 and 2.5, and "begin" at 0, 1, 2 and 3, one more
    // because it also fires on entry.
    EXPECT_EQ(recorder->count("playfootstep"), 3);
    EXPECT_EQ(recorder->count("begin"), 4);
    // normalizedTime() keeps counting over the loops while the pose uses only the fraction: about
    // 3.05 becomes 0.05.
    EXPECT_FLOAT_EQ(animator->pose().time,
                    animator->normalizedTime() - std::floor(animator->normalizedTime()));
}

TEST_F(AnimatorTest, EndMarkOfAOneShotStateFiresOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("dieback", 1.2f).addEvent(1.0f, "playfallsound");
    Animator& a = spawn(c);
    // 3 s is two and a half lengths of the 1.2 s state; a mark that fired again on every further
    // length would be counted twice.
    seconds(3);
    EXPECT_EQ(recorder->count("playfallsound"), 1);
    EXPECT_GT(a.normalizedTime(), 1.0f) << "time runs on past the end";
    EXPECT_FLOAT_EQ(a.pose().time, 1.0f) << "the pose holds the last frame";
}

TEST_F(AnimatorTest, EventsReachHandlersBoundByName) {
    spawn(walkCycle());
    int steps = 0;
    recorder->bindAnimationEvent("playfootstep", [&](const AnimationEvent& e) {
        ++steps;
        EXPECT_EQ(e.intParameter, 3);
    });
    // The mark is passed at 0.5 and 1.5 s.
    seconds(1.6);
    EXPECT_EQ(steps, 2);
}

TEST_F(AnimatorTest, HandlerMayReplayItsAnimator) {
    spawn(walkCycle());
    // The handler restarts the state while its event is still being delivered, so the animator has
    // to cope with its own state changing under it.
    recorder->bindAnimationEvent("playfootstep",
                                 [&](const AnimationEvent&) { animator->play("walk"); });
    seconds(1.2);
    EXPECT_EQ(recorder->count("playfootstep"), 2) << "restarted at 0.5 s, so 1.0 s fires again";
    // The second restart comes at about 1.0 s, which leaves roughly 0.2 at 1.2 s.
    EXPECT_LT(animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, NothingAdvancesAtTimeScaleZeroExceptUnscaledAnimators) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->addLayer("Base");
    l.addState("walk", 1, true).addEvent(0.5f, "playfootstep");
    l.addState("run", 1, true);
    l.addTransition("walk", "run").exitAt(0.9f).blend(0);
    Animator& a = spawn(c);
    seconds(0.2);
    const float before = a.normalizedTime();
    Time::setTimeScale(0);
    // Two seconds at normal scale would pass both the event at 0.5 and the exit at 0.9, so neither
    // happening shows that time stood still.
    seconds(2);
    EXPECT_FLOAT_EQ(a.normalizedTime(), before);
    EXPECT_EQ(recorder->count("playfootstep"), 0);
    EXPECT_EQ(a.currentStateName(), "walk");

    a.setUpdateMode(Animator::UpdateMode::unscaledTime);  // a pause menu's fade
    // Goes on from the held 0.2 to about 0.7: past the event at 0.5 but short of the exit at 0.9.
    seconds(0.5);
    EXPECT_EQ(recorder->count("playfootstep"), 1);
    Time::setTimeScale(1);
}

struct ConditionCase {
    const char* what;
    const char* parameter;
    Mode mode;
    float threshold;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*set)(Animator&);
    bool taken;
};

TEST_F(AnimatorTest, ConditionsCompareParametersAsDeclared) {
    // Each kind of comparison is tried with declared parameters. Equality at the limit counts as
    // not greater: 2 against a threshold of 2 leaves the state at idle.
    const ConditionCase cases[] = {
        {"bool true", "walk", Mode::isTrue, 0, [](Animator& a) { a.setBool("walk", true); }, true},
        {"bool still false", "walk", Mode::isTrue, 0, [](Animator&) {}, false},
        {"bool false", "walk", Mode::isFalse, 0, [](Animator&) {}, true},
        {"int equals", "state", Mode::equals, 2, [](Animator& a) { a.setInteger("state", 2); },
         true},
        {"int equals other", "state", Mode::equals, 2,
         [](Animator& a) { a.setInteger("state", 1); }, false},
        {"int greater", "stage", Mode::greater, 1, [](Animator& a) { a.setInteger("stage", 2); },
         true},
        {"int not greater", "stage", Mode::greater, 2,
         [](Animator& a) { a.setInteger("stage", 2); }, false},
        {"int less", "stage", Mode::less, 1, [](Animator& a) { a.setInteger("stage", 0); }, true},
        {"float greater", "walkspeed", Mode::greater, 0.1f,
         [](Animator& a) { a.setFloat("walkspeed", 0.5f); }, true},
        {"float not less", "walkspeed", Mode::less, 0.1f,
         [](Animator& a) { a.setFloat("walkspeed", 0.5f); }, false},
        {"float not equal", "walkspeed", Mode::notEqual, 0,
         [](Animator& a) { a.setFloat("walkspeed", 0.5f); }, true},
    };
    for (const ConditionCase& k : cases) {
        // A new controller and a new scene for each case, so no parameter value or state carries
        // over from the one before.
        auto c = std::make_shared<AnimatorController>();
        c->addBool("walk");
        c->addInt("state");
        c->addInt("stage");
        c->addFloat("walkspeed");
        AnimatorLayer& l = c->addLayer("Base");
        l.addState("idle", 1, true);
        l.addState("next", 1, true);
        l.addTransition("idle", "next").when(k.parameter, k.mode, k.threshold).blend(0);
        Animator& a = spawn(c);
        k.set(a);
        frames(1);
        EXPECT_EQ(a.currentStateName(), k.taken ? "next" : "idle") << k.what;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionBlendsForItsDuration) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->addLayer("Base");
    l.addState("intro", 1);
    l.addState("idle", 2, true);
    // The blend starts at the end of the 1 s intro and lasts 0.5 s, so it runs from 1.0 to 1.5 s.
    l.addTransition("intro", "idle").exitAt(1.0f).blend(0.5f);
    Animator& a = spawn(c);
    seconds(0.9);
    EXPECT_FALSE(a.isInTransition());
    seconds(0.35);  // 1.25 s: a quarter of a second into the blend
    ASSERT_TRUE(a.isInTransition());
    const AnimatorPose p = a.pose();
    EXPECT_EQ(p.state, "intro");
    EXPECT_EQ(p.nextState, "idle");
    // 0.25 s into a 0.5 s blend is one half. The next state has been playing since the blend
    // began, so in its 2 s length it stands at 0.125.
    EXPECT_NEAR(p.blend, 0.5f, 0.08f);
    EXPECT_NEAR(a.nextStateInfo().normalizedTime, 0.25f / 2, 0.03f);
    // Brings the total to 1.6 s, past the end of the blend at 1.5 s.
    seconds(0.35);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_TRUE(a.pose().nextState.empty());
}

TEST_F(AnimatorTest, PlayFindsTheStateOnAnyLayerAndLogsUnknownOnce) {
    Animator& a = spawn(twoLayersOnOneTrigger());
    // No layer is given, so the state is searched for; only the second layer has it, and the first
    // must stay as it was.
    a.play("hurtFace");
    EXPECT_EQ(a.currentStateName(1), "hurtFace");
    EXPECT_EQ(a.currentStateName(0), "idle");
    log::Capture capture;
    a.play("fadeout");
    a.play("fadeout");
    EXPECT_EQ(capture.count("Zombie: state \"fadeout\" not found"), 1);
    EXPECT_EQ(a.currentStateName(1), "hurtFace");
    // "idle" exists on both layers, so the last argument is needed to choose the second one.
    a.crossFade("idle", 0.2f, 1);
    EXPECT_TRUE(a.isInTransition(1));
    seconds(0.3);
    EXPECT_EQ(a.currentStateName(1), "idle");
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("walkspeed", 1);
    AnimatorState& walk = c->addLayer("Base").addState("walk", 1, true);
    // The state's rate is the animator's speed times this parameter: 2 x 1 over 0.25 s gives 0.5.
    walk.speedParameter = "walkspeed";
    Animator& a = spawn(c);
    a.setSpeed(2);
    seconds(0.25);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);
    // Either factor at zero stops playback; the position stays at 0.5 here and again below with
    // the speed at 0.
    a.setFloat("walkspeed", 0);
    seconds(0.25);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);
    a.setFloat("walkspeed", 1);
    a.setSpeed(0);  // the crab's slow-down at its extreme
    seconds(0.25);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ZeroWeightLayerSendsNoEventsAndWeightsClamp) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("idle", 1, true);
    // The zero is the layer's starting weight.
    c->addLayer("Arms", 0).addState("grip", 1, true).addEvent(0.5f, "grip");
    Animator& a = spawn(c);
    // Long enough to pass the mark at 0.5, which sends nothing while the weight is 0.
    seconds(1);
    EXPECT_EQ(recorder->count("grip"), 0);
    a.setLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(a.layerWeight(1), 1);
    EXPECT_EQ(a.layerIndex("Arms"), 1);
    // Now the next pass of the mark, at 1.5 s, is sent; the one missed earlier is not made up, so
    // the count is 1.
    seconds(1);
    EXPECT_EQ(recorder->count("grip"), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    Animator& a = spawn(walkCycle());
    seconds(0.2);
    a.setEnabled(false);
    const float held = a.normalizedTime();
    seconds(1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), held);
    a.setEnabled(true);
    seconds(0.2);
    EXPECT_GT(a.normalizedTime(), held);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOnceAndReadAsDefaults) {
    Animator& a = spawn(twoLayersOnOneTrigger());
    log::Capture capture;
    // Two writes to the same missing name should leave a single log line, and the later read still
    // gives 0.
    a.setFloat("runspeed", 2);
    a.setFloat("runspeed", 3);
    EXPECT_EQ(a.getFloat("runspeed"), 0);
    // The name exists but with another type, which is logged as a different fault from a missing
    // name.
    a.setInteger("hit", 1);
    EXPECT_EQ(capture.count("Zombie: parameter \"runspeed\" does not exist"), 1);
    EXPECT_EQ(capture.count("Zombie: parameter \"hit\" is a trigger, not a int"), 1);
    EXPECT_FALSE(a.hasParameter("runspeed"));
    EXPECT_TRUE(a.hasParameter("hit"));
}

TEST_F(AnimatorTest, ControllerFaultsAreLoggedAndSkipped) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "broken";
    AnimatorLayer& l = c->addLayer("Base");
    l.addState("idle", 1, true);
    l.addTransition("idle", "nowhere").when("x");
    l.addTransition("idle", "idle");  // neither condition nor exit time
    // Must start before spawn(), since the faults are logged while the controller is being taken
    // over.
    log::Capture capture;
    Animator& a = spawn(c);
    EXPECT_TRUE(
        capture.has("controller \"broken\": transition idle -> nowhere names an unknown state"));
    EXPECT_TRUE(
        capture.has("controller \"broken\": transition idle -> idle has neither a condition nor an "
                    "exit time; ignored"));
    seconds(1);
    // Neither faulty transition is followed, and the valid state keeps playing.
    EXPECT_EQ(a.currentStateName(), "idle");
}

TEST_F(AnimatorTest, WithoutControllerItReportsNothing) {
    // A null controller is allowed: frames still run, and the queries give zero, an empty name or
    // false.
    Animator& a = spawn(nullptr);
    frames(3);
    EXPECT_EQ(a.layerCount(), 0);
    EXPECT_TRUE(a.currentStateName().empty());
    EXPECT_FALSE(a.isInTransition());
}

}  // namespace
}  // namespace ob::test
