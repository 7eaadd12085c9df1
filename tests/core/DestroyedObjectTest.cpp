// Nothing of an object that is being destroyed runs again: once an object (or an
// ancestor) is destroyed, the rest of the frame calls none of its components'
// steps, updates, contacts, sequences or animation events, even when the frame
// runs several physics steps.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// A frame of 50 ms runs two or three physics steps of 20 ms.
constexpr float kSlowFrame = 0.05f;

// Counts, per kind, the callbacks it receives once `counting` is set.
class Probe : public Component {
  public:
    enum Kind {
        fixedStep,
        frameUpdate,
        lateFrameUpdate,
        triggerStay,
        collisionStay,
        frameSequence,
        timedSequence,
        endOfFrameSequence,
        animationEvent,
        kindCount
    };
    static inline bool counting = false;
    // What `calls` held when the engine destroyed the probe.
    static inline int callsWhenDestroyed[kindCount] = {};
    int calls[kindCount] = {};

    void start() override {
        startSequence(everyFrame());
        startSequence(everyStep());
        startSequence(atEveryFrameEnd());
    }
    void fixedUpdate() override { note(fixedStep); }
    void update() override { note(frameUpdate); }
    void lateUpdate() override { note(lateFrameUpdate); }
    void onTriggerStay(Collider&) override { note(triggerStay); }
    void onCollisionStay(const Collision&) override { note(collisionStay); }
    void onAnimationEvent(const AnimationEvent&) override { note(animationEvent); }
    void onDestroy() override { std::copy(calls, calls + kindCount, callsWhenDestroyed); }

  private:
    void note(Kind k) {
        if (counting) ++calls[k];
    }
    Sequence everyFrame() {
        for (;;) {
            co_await nextFrame();
            note(frameSequence);
        }
    }
    Sequence everyStep() {
        for (;;) {
            co_await wait(0.02);
            note(timedSequence);
        }
    }
    Sequence atEveryFrameEnd() {
        for (;;) {
            co_await endOfFrame();
            note(endOfFrameSequence);
        }
    }
};

// Destroys its target in the first physics step after it is armed, as a corpse
// removes itself, and from then on the probe counts.
class Remover : public Component {
  public:
    Ref<GameObject> target;
    bool armed = false;
    void fixedUpdate() override {
        if (!armed || !target) return;
        armed = false;
        engine().destroy(*target);
        Probe::counting = true;
    }
};

// A looping state of one frame's length with an event half way: one event per frame.
SharedAnimatorController eventEveryFrame() {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base").addState("loop", kSlowFrame, true).addEvent(0.5f, "tick");
    return c;
}

class DestroyedObjectRuleTest : public EngineFixture {
  protected:
    DestroyedObjectRuleTest() {
        Probe::counting = false;
        std::fill(std::begin(Probe::callsWhenDestroyed), std::end(Probe::callsWhenDestroyed), -1);
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AnimationSystem>();
        loadScene([](Scene&) {});
    }
    ~DestroyedObjectRuleTest() override { Probe::counting = false; }

    Scene& scene() { return *engine->activeScene(); }

    // A dynamic ball resting on a static floor inside a trigger zone, with an
    // animator and a probe; `parent` holds it when given.
    Probe& spawnProbe(GameObject* parent) {
        GameObject& floor = scene().create("Floor");
        floor.transform().setPosition(Vec3(0, -0.5f, 0));
        floor.addComponent<BoxCollider>().setSize(Vec3(20, 1, 20));
        GameObject& zone = scene().create("Zone");
        auto& box = zone.addComponent<BoxCollider>();
        box.setSize(Vec3(4));
        box.setTrigger(true);

        GameObject& ball = scene().create("Ball", parent);
        ball.transform().setPosition(Vec3(0, 0.5f, 0));
        ball.addComponent<SphereCollider>().setRadius(0.5f);
        ball.addComponent<Rigidbody>();
        ball.addComponent<Animator>(eventEveryFrame());
        return ball.addComponent<Probe>();
    }

    Remover& spawnRemover(GameObject& target) {
        Remover& r = scene().create("Remover").addComponent<Remover>();
        r.target = Ref<GameObject>(target);
        return r;
    }

    // Lets the ball settle, checks the probe hears `kind`, then removes `victim`
    // in the first step of a slow frame and runs that frame out.
    void removeDuringASlowFrame(Probe& probe, GameObject& victim, Probe::Kind kind) {
        Remover& remover = spawnRemover(victim);
        frames(40, kSlowFrame);
        Probe::counting = true;
        frames(1, kSlowFrame);
        ASSERT_GT(probe.calls[kind], 0) << "the probe never hears this kind of callback";
        probe.calls[kind] = 0;
        Probe::counting = false;
        Ref<GameObject> ref(victim);
        remover.armed = true;
        const double stepsBefore = engine->time().fixedTime;
        frames(1, kSlowFrame);
        ASSERT_GE(engine->time().fixedTime - stepsBefore, 2 * 0.02 - 1e-6)
            << "the frame must run two physics steps or more";
        EXPECT_FALSE(ref) << "the object is gone at the end of the frame";
    }
};

class DestroyedObjectTest : public DestroyedObjectRuleTest,
                            public ::testing::WithParamInterface<Probe::Kind> {};

TEST_P(DestroyedObjectTest, NothingOfADestroyedObjectRunsInTheRestOfTheFrame) {
    Probe& probe = spawnProbe(nullptr);
    removeDuringASlowFrame(probe, probe.gameObject(), GetParam());
    EXPECT_EQ(Probe::callsWhenDestroyed[GetParam()], 0);
}

TEST_P(DestroyedObjectTest, NothingOfAChildOfADestroyedObjectRunsInTheRestOfTheFrame) {
    GameObject& holder = scene().create("Holder");
    Probe& probe = spawnProbe(&holder);
    removeDuringASlowFrame(probe, holder, GetParam());
    EXPECT_EQ(Probe::callsWhenDestroyed[GetParam()], 0);
}

std::string kindName(const ::testing::TestParamInfo<Probe::Kind>& info) {
    static const char* names[] = {"FixedStep",     "Update",
                                  "LateUpdate",    "TriggerStay",
                                  "CollisionStay", "NextFrameSequence",
                                  "TimedSequence", "EndOfFrameSequence",
                                  "AnimationEvent"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(CallbackKinds, DestroyedObjectTest,
                         ::testing::Values(Probe::fixedStep, Probe::frameUpdate,
                                           Probe::lateFrameUpdate, Probe::triggerStay,
                                           Probe::collisionStay, Probe::frameSequence,
                                           Probe::timedSequence, Probe::endOfFrameSequence,
                                           Probe::animationEvent),
                         kindName);

// A delayed destroy is no destroy yet: the object runs until its time comes.
TEST_F(DestroyedObjectRuleTest, ADelayedDestroyKeepsTheObjectRunningUntilItIsDue) {
    Probe& probe = spawnProbe(nullptr);
    frames(10, kSlowFrame);
    Probe::counting = true;
    engine->destroy(probe.gameObject(), 0.5f);
    EXPECT_FALSE(probe.beingDestroyed());
    frames(5, kSlowFrame);
    EXPECT_GE(probe.calls[Probe::fixedStep], 10);
    EXPECT_EQ(probe.calls[Probe::frameUpdate], 5);
    EXPECT_EQ(probe.calls[Probe::animationEvent], 5);
}

// Moving a child out from under a destroyed parent takes it out of the destruction.
TEST_F(DestroyedObjectRuleTest, AChildMovedAwayFromADestroyedParentKeepsRunning) {
    GameObject& holder = scene().create("Holder");
    Probe& probe = spawnProbe(&holder);
    frames(2, kSlowFrame);
    engine->destroy(holder);
    EXPECT_TRUE(probe.beingDestroyed());
    probe.gameObject().setParent(nullptr);
    EXPECT_FALSE(probe.beingDestroyed());
    Ref<GameObject> ref(probe.gameObject());
    Probe::counting = true;
    frames(2, kSlowFrame);
    ASSERT_TRUE(ref);
    EXPECT_EQ(probe.calls[Probe::frameUpdate], 2);
}

}  // namespace
}  // namespace ob::test
