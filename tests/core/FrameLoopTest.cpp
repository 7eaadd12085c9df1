// The frame loop: callback order, physics steps, time scale, activation and destruction.
#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Checks the engine's frame loop by logging callbacks in the order they arrive. Recorder
// components append "id.callback" strings to this shared list, and the tests compare it with the
// exact sequence they expect, usually clearing it first to drop the setup calls. Frame lengths are
// chosen on purpose: 0.02 s holds one physics step, while 0.001 s is used where no step should
// appear. The list is global, so the fixture empties it before each test.
std::vector<std::string> gCalls;

// Logs each lifecycle callback under its id, which tells several recorders in one scene apart.
// Physics steps are also counted, so tests over many frames can check a number instead of a long
// list.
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
    void note(const char* what) { gCalls.push_back(id_ + "." + what); }
    std::string id_;
};

class FrameLoopTest : public EngineFixture {
  protected:
    FrameLoopTest() { gCalls.clear(); }
    // Loads a new empty scene before creating the object, so a second call would replace the scene
    // and take the first object with it. Tests that need more objects create them through
    // activeScene().
    GameObject& spawn(std::string name = "thing") {
        loadScene([](Scene&) {});
        return engine->activeScene()->create(std::move(name));
    }
};

TEST_F(FrameLoopTest, CallbacksRunInFrameOrder) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    // Both calls arrive inside addComponent, before any frame has run; start waits for the first
    // frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    gCalls.clear();
    frames(1, 0.02f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    auto& r = spawn().addComponent<Recorder>();
    seconds(1.0);
    // One second at 0.02 s per step gives 50 steps. At scale 0 the next second adds none, and only
    // the real clock moves on to 2.0. At scale 0.5 a further second is half a second of game time,
    // so 25 more steps make 75.
    EXPECT_EQ(r.fixedSteps, 50);
    Time::setTimeScale(0);
    seconds(1.0);
    EXPECT_EQ(r.fixedSteps, 50);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
    Time::setTimeScale(0.5f);
    seconds(1.0);
    EXPECT_EQ(r.fixedSteps, 75);
}

TEST_F(FrameLoopTest, ALongStallRunsAtMostTheMaximumDelta) {
    auto& r = spawn().addComponent<Recorder>();
    frames(1, 5.0f);
    // The 5 s frame is cut to a third of a second, and 0.333 / 0.02 is about 16.7, so 17 steps is
    // the upper limit.
    EXPECT_LE(r.fixedSteps, 17);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-5);
}

TEST_F(FrameLoopTest, DeactivationDisablesAndReactivationDoesNotStartAgain) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    // This frame uses up the one start call, so a second start after reactivation would show in
    // the log.
    frames(1);
    gCalls.clear();
    o.setActive(false);
    frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.onDisable"}));
    gCalls.clear();
    o.setActive(true);
    // A 1 ms frame keeps a physics step out of the expected list.
    frames(1, 0.001f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.onEnable", "r.update", "r.lateUpdate"}));
}

TEST_F(FrameLoopTest, ChildOfInactiveParentWaitsForActivation) {
    GameObject& parent = spawn("parent");
    parent.setActive(false);
    GameObject& child = engine->activeScene()->create("child", &parent);
    child.addComponent<Recorder>();
    // Under an inactive parent even awake is held back. Activating the parent then delivers awake
    // and onEnable at once, without a frame in between.
    EXPECT_TRUE(gCalls.empty());
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
}

TEST_F(FrameLoopTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& o = spawn();
    o.addComponent<Recorder>();
    Ref<GameObject> ref(o);
    frames(1);
    gCalls.clear();
    engine->destroy(o);
    EXPECT_TRUE(ref);  // still readable until the frame ends
    frames(1, 0.001f);
    EXPECT_FALSE(ref);
    // Only the last entry is checked, because the object may still receive other callbacks earlier
    // in its final frame.
    EXPECT_EQ(gCalls.back(), "r.onDestroy");
}

TEST_F(FrameLoopTest, DelayedDestroyWaitsGameSeconds) {
    GameObject& o = spawn();
    Ref<GameObject> ref(o);
    engine->destroy(o, 2.0f);
    // The two waits bracket the 2 s delay: the object must still exist at 1.9 s and be gone by 2.1
    // s.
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
    // Adds a recorder from inside its first update; the flag keeps later frames from adding more.
    class Spawner : public Component {
      public:
        void update() override {
            if (!done) gameObject().addComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    spawn().addComponent<Spawner>();
    frames(1);
    // The new component gets neither start nor lateUpdate in the frame that created it. Its first
    // full round comes in the next frame, with start ahead of update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.awake", "late.onEnable"}));
    gCalls.clear();
    frames(1, 0.001f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.start", "late.update", "late.lateUpdate"}));
}

// Most components (renderers, colliders) have no per-frame work: the engine
// stops calling a phase on a component once it runs the base version, while
// the others keep their creation order.
TEST_F(FrameLoopTest, EachPhaseCallsOnlyTheComponentsThatOverrideIt) {
    class Quiet : public Component {};
    class UpdateOnly : public Component {
      public:
        void update() override { gCalls.push_back("u.update"); }
    };
    // Inherits its update from UpdateOnly, so it logs "u.update" as well. That is why the expected
    // frame holds this entry twice, and it shows that an override inherited from a middle class
    // still counts.
    class LateFromBase : public UpdateOnly {
      public:
        void lateUpdate() override { gCalls.push_back("l.lateUpdate"); }
    };
    GameObject& o = spawn();
    // Counts are compared as differences from this baseline, so components that exist already do
    // not affect the result.
    const Engine::PhaseCounts before = engine->phaseCounts();
    o.addComponent<Recorder>("a");
    o.addComponent<Quiet>();
    o.addComponent<UpdateOnly>();
    o.addComponent<LateFromBase>();
    o.addComponent<Recorder>("b");
    // The first frame delivers the start calls and lets the engine find out which phases each
    // component leaves at the base version; the two frames after it show the settled order.
    frames(1, 0.02f);
    gCalls.clear();
    frames(2, 0.02f);
    // Phases run one after another over all components, and within a phase the components keep the
    // order in which they were added.
    const std::vector<std::string> frame = {"a.fixedUpdate", "b.fixedUpdate", "a.update",
                                            "u.update",      "u.update",      "b.update",
                                            "a.lateUpdate",  "l.lateUpdate",  "b.lateUpdate"};
    std::vector<std::string> twoFrames = frame;
    twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
    EXPECT_EQ(gCalls, twoFrames);
    const Engine::PhaseCounts after = engine->phaseCounts();
    EXPECT_EQ(after.components - before.components, 5u);
    EXPECT_EQ(after.fixedUpdate - before.fixedUpdate, 2u) << "the two recorders";
    EXPECT_EQ(after.update - before.update, 4u) << "all but the quiet one";
    EXPECT_EQ(after.lateUpdate - before.lateUpdate, 3u) << "the recorders and the late one";
}

// A callback may destroy any object at once, its own included: the loop skips
// what is gone and still reaches everything after it.
TEST_F(FrameLoopTest, AnUpdateDestroyingObjectsAtOnceSkipsOnlyThose) {
    // Does nothing while victim is null, so a test can arm it for a chosen frame.
    class Destroyer : public Component {
      public:
        void update() override {
            if (!victim) return;
            GameObject& doomed = *victim;
            victim = nullptr;  // before: the object may be this one's own
            gameObject().scene().engine().destroyImmediate(doomed);
        }
        GameObject* victim = nullptr;
    };
    GameObject& first = spawn("first");
    first.addComponent<Recorder>("first");
    auto& killer = engine->activeScene()->create("killer").addComponent<Destroyer>();
    GameObject& victim = engine->activeScene()->create("victim");
    victim.addComponent<Recorder>("victim");
    auto& suicide = engine->activeScene()->create("suicide").addComponent<Destroyer>();
    // Armed before the first frame, so this object destroys itself there, while the killer still
    // has no victim.
    suicide.victim = &suicide.gameObject();
    engine->activeScene()->create("last").addComponent<Recorder>("last");
    frames(1, 0.001f);
    // The killer was created before the victim, so in the recorded frame it runs first: the victim
    // logs onDisable and onDestroy in the middle of the update phase and never its own update, and
    // "last" is still reached.
    killer.victim = &victim;
    gCalls.clear();
    frames(1, 0.001f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"first.update", "victim.onDisable", "victim.onDestroy",
                                        "last.update", "first.lateUpdate", "last.lateUpdate"}));
    EXPECT_EQ(engine->find("suicide"), nullptr);
    EXPECT_EQ(engine->find("victim"), nullptr);
}

// An object whose destruction waits for the end of the frame still belongs to
// its scene: a switch in between destroys it with the rest, callbacks and all,
// and the next frames never reach its components.
TEST_F(FrameLoopTest, ASceneSwitchTakesObjectsWaitingForDestructionWithIt) {
    GameObject& doomed = spawn("doomed");
    doomed.addComponent<Recorder>("doomed");
    engine->activeScene()->create("child", &doomed).addComponent<Recorder>("child");
    frames(1);
    engine->destroy(doomed, 5);
    // The object is now due for destruction twice, once after 5 s and once at the end of the
    // frame. The counts of 1 below show that onDestroy still runs a single time for it and for its
    // child.
    engine->destroy(doomed);
    gCalls.clear();
    loadScene([](Scene& s) { s.create("next").addComponent<Recorder>("next"); });
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "doomed.onDestroy"), 1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "child.onDestroy"), 1);
    gCalls.clear();
    frames(2);
    // rfind with position 0 matches only at the start of the string, so this tests for the prefix
    // "next." and fails on a call from any object of the old scene.
    for (const std::string& call : gCalls) EXPECT_EQ(call.rfind("next.", 0), 0u) << call;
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
            // The lookup keeps this from adding a second Late in the next frame.
            if (!engine->system<Late>()) engine->addSystem<Late>();
        }
    };
    engine->addSystem<Adder>().engine = engine.get();
    frames(2);
    ASSERT_NE(engine->system<Late>(), nullptr);
    // Late is added before the update of the first frame and still renders in that same frame, so
    // two frames give two renders.
    EXPECT_EQ(engine->system<Late>()->renders, 2);
}

TEST_F(FrameLoopTest, FindSkipsInactiveObjectsAndMatchesTags) {
    GameObject& a = spawn("a");
    a.setTag("Player");
    GameObject& b = engine->activeScene()->create("b");
    b.setTag("Player");
    // Both objects carry the tag, so only the inactive state can keep this one out of the tag
    // searches and the search by name.
    b.setActive(false);
    EXPECT_EQ(engine->findWithTag("Player"), &a);
    EXPECT_EQ(engine->findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(engine->find("b"), nullptr);
}

}  // namespace
}  // namespace ob::test
