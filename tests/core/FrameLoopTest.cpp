// The frame loop: callback order, physics steps, time scale, activation and destruction.
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// One log is shared by all recorders, so calls from several objects keep their true order. It
// lives outside the engine and would carry entries over from one test to the next if the fixture
// did not empty it.
std::vector<std::string> gCalls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++fixedSteps;
        note("fixedUpdate");
    }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    int fixedSteps = 0;

  private:
    // Entries read "id.callback", as in "late.start", so a test can tell which recorder spoke as
    // well as what was called.
    void note(const char* what) { gCalls.push_back(id_ + "." + what); }
    std::string id_;
};

class FrameLoopTest : public EngineFixture {
  protected:
    FrameLoopTest() { gCalls.clear(); }
    // Loads an empty scene before creating the object, so tests call it once and create any
    // further objects through the active scene.
    GameObject& spawn(std::string name = "thing") {
        loadScene([](Scene&) {});
        return engine->activeScene()->create(std::move(name));
    }
};

TEST_F(FrameLoopTest, CallbacksRunInFrameOrder) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    // awake and onEnable run inside addComponent, before any frame. start waits for the first
    // frame, which is why the log is cleared between the two checks.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    gCalls.clear();
    // A frame of 0.02 s is exactly one physics step long, so fixedUpdate appears once.
    frames(1, 0.02f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    auto& r = spawn().addComponent<Recorder>();
    seconds(1.0);
    // One second at 0.02 s per step makes 50 steps.
    EXPECT_EQ(r.fixedSteps, 50);
    Time::setTimeScale(0);
    seconds(1.0);
    EXPECT_EQ(r.fixedSteps, 50);
    // Only the first second counted as game time; the second one, at scale 0, moved the real clock
    // alone.
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
    Time::setTimeScale(0.5f);
    seconds(1.0);
    // At half scale a real second gives 0.5 s of game time, which is 25 steps: 50 + 25 = 75.
    EXPECT_EQ(r.fixedSteps, 75);
}

TEST_F(FrameLoopTest, ALongStallRunsAtMostTheMaximumDelta) {
    auto& r = spawn().addComponent<Recorder>();
    frames(1, 5.0f);
    // The 5 s frame is cut to a third of a second, and 0.333 / 0.02 is about 16.7 steps. The bound
    // of 17 leaves room for rounding, while an uncut frame would run 250.
    EXPECT_LE(r.fixedSteps, 17);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-5);
}

TEST_F(FrameLoopTest, DeactivationDisablesAndReactivationDoesNotStartAgain) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    frames(1);
    gCalls.clear();
    o.setActive(false);
    frames(1);
    // The single entry also proves that the frame after setActive(false) made no update calls.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.onDisable"}));
    gCalls.clear();
    o.setActive(true);
    // A 1 ms frame is far shorter than a physics step, which keeps fixedUpdate out of the expected
    // list.
    frames(1, 0.001f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.onEnable", "r.update", "r.lateUpdate"}));
}

TEST_F(FrameLoopTest, ChildOfInactiveParentWaitsForActivation) {
    GameObject& parent = spawn("parent");
    parent.setActive(false);
    GameObject& child = engine->activeScene()->create("child", &parent);
    child.addComponent<Recorder>();
    // The child is active itself, yet even awake is held back while its parent is inactive.
    EXPECT_TRUE(gCalls.empty());
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
}

TEST_F(FrameLoopTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    // After the frame ends, the plain reference o must not be used; the Ref can still be tested
    // because it turns false.
    Ref<GameObject> ref(o);
    frames(1);
    gCalls.clear();
    engine->destroy(o);
    EXPECT_TRUE(ref);  // still readable until the frame ends
    frames(1, 0.001f);
    EXPECT_FALSE(ref);
    // Only the last entry is compared, so whatever the object logs earlier in that frame does not
    // matter.
    EXPECT_EQ(gCalls.back(), "r.onDestroy");
}

TEST_F(FrameLoopTest, DelayedDestroyWaitsGameSeconds) {
    GameObject& o = spawn();
    Ref<GameObject> ref(o);
    engine->destroy(o, 2.0f);
    // 1.9 s falls short of the 2 s delay, and the next 0.2 s brings the total to 2.1 s, just past
    // it.
    seconds(1.9);
    EXPECT_TRUE(ref);
    seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(FrameLoopTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = spawn("parent");
    GameObject& child = engine->activeScene()->create("child", &parent);
    Ref<GameObject> childRef(child);
    engine->destroy(parent);
    frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine->find("child"), nullptr);
}

TEST_F(FrameLoopTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    class Spawner : public Component {
      public:
        void update() override {
            // The flag keeps later frames from adding another recorder each time update runs.
            if (!done) gameObject().addComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    spawn().addComponent<Spawner>();
    frames(1);
    // The new component wakes at once but gets neither start nor lateUpdate in the frame that
    // added it; those come with the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.awake", "late.onEnable"}));
    gCalls.clear();
    frames(1, 0.001f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(FrameLoopTest, ASystemAddedFromAHookJoinsTheLoopSafely) {
    // Services created on first use (render settings, say) may be added while
    // the systems are being called; the new one runs from the next hook on.
    struct Late : EngineSystem {
        int renders = 0;
        void onRender() override { ++renders; }
    };
    struct Adder : EngineSystem {
        Engine* engine = nullptr;
        void onBeforeUpdate(float) override {
            if (!engine->system<Late>()) engine->addSystem<Late>();
        }
    };
    engine->addSystem<Adder>().engine = engine.get();
    frames(2);
    ASSERT_NE(engine->system<Late>(), nullptr);
    // Late is added before the update of the first frame and rendering comes later in that same
    // frame, so two frames give two renders, not one.
    EXPECT_EQ(engine->system<Late>()->renders, 2);
}

TEST_F(FrameLoopTest, FindSkipsInactiveObjectsAndMatchesTags) {
    GameObject& a = spawn("a");
    a.setTag("Player");
    GameObject& b = engine->activeScene()->create("b");
    b.setTag("Player");
    b.setActive(false);
    EXPECT_EQ(engine->findWithTag("Player"), &a);
    // Both objects carry the tag, but b is inactive, so only a is counted.
    EXPECT_EQ(engine->findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(engine->find("b"), nullptr);
}

}  // namespace
}  // namespace ob::test
