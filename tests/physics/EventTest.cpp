/*
 * Checks which trigger and collision callbacks the physics step sends, to which objects, and when.
 * A test builds overlapping or touching objects, attaches Recorder components, advances time with
 * steps() and compares the recorded strings. The zone has no Rigidbody while the player is a
 * kinematic body, so the tests move the player by setting its transform. Recorders are attached
 * before the first step, because an enter is sent once and a later log would miss it.
 */
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

namespace ob::test {
namespace {

// Layers of this test's own; the engine names none but Default and Ignore Raycast.
constexpr int kGhostLayer = 16;
constexpr int kSensorLayer = 13;

// Writes every physics callback it receives as "<kind> <other object name>".
class Recorder : public Component {
  public:
    std::vector<std::string> events;
    // Written by the enter callback alone, so it still holds the values of the impact after later
    // stay and exit events.
    Collision lastCollision;
    // Optional reaction to a trigger enter. It runs after the event is recorded, so whatever it
    // causes is logged behind the enter that caused it.
    std::function<void(Collider&)> onEnterDo;

    // Matches the whole string, so both the kind of event and the other object's name must agree.
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    void onTriggerEnter(Collider& c) override {
        events.push_back("trigger enter " + c.gameObject().name());
        // Calling an empty std::function would throw, and most tests leave this one unset.
        if (onEnterDo) onEnterDo(c);
    }
    void onTriggerStay(Collider& c) override {
        events.push_back("trigger stay " + c.gameObject().name());
    }
    void onTriggerExit(Collider& c) override {
        events.push_back("trigger exit " + c.gameObject().name());
    }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("collision enter " + c.collider->gameObject().name());
        lastCollision = c;
    }
    void onCollisionStay(const Collision& c) override {
        events.push_back("collision stay " + c.collider->gameObject().name());
    }
    void onCollisionExit(const Collision& c) override {
        events.push_back("collision exit " + c.collider->gameObject().name());
    }
};

// Supplies the two halves of a trigger pair. One side needs a body for events to be raised, which
// the player's kinematic Rigidbody provides.
class EventTest : public PhysicsFixture {
  protected:
    // A static trigger box of 2 m at the origin.
    GameObject& zone(const std::string& name = "Zone") {
        GameObject& o = make(name, Vec3(0));
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(Vec3(2));
        box.setTrigger(true);
        return o;
    }
    // A kinematic player capsule well outside the zone.
    GameObject& player(Vec3 at = Vec3(-5, 0, 0)) {
        GameObject& o = make("Player", at);
        o.addComponent<Rigidbody>().setKinematic(true);
        o.addComponent<CapsuleCollider>().setRadius(0.3f);
        return o;
    }
};

// The zone spans -1 to 1 on x, so the capsule starts clear of it at -5, is set down in its middle,
// and is then set down beyond it at 5.
TEST_F(EventTest, MovingThroughATriggerSendsEnterStayExitToBothSides) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    GameObject& p = player();
    Recorder& playerLog = p.addComponent<Recorder>();
    steps(2);
    EXPECT_TRUE(zoneLog.events.empty());

    p.transform().setPosition(Vec3(0));
    steps(3);
    p.transform().setPosition(Vec3(5, 0, 0));
    steps(2);

    // Three steps inside give one enter and two stays, as the step that sends the enter sends no
    // stay. The exit comes from the steps after the player has left.
    std::vector<std::string> expected = {"trigger enter Player", "trigger stay Player",
                                         "trigger stay Player", "trigger exit Player"};
    EXPECT_EQ(zoneLog.events, expected);
    EXPECT_EQ(playerLog.count("trigger enter Zone"), 1);
    EXPECT_EQ(playerLog.count("trigger stay Zone"), 2);
    EXPECT_EQ(playerLog.count("trigger exit Zone"), 1);
}

// Switching a collider off ends its overlaps during the setEnabled() call itself, whereas
// switching it on waits for the next step to find the overlap again.
TEST_F(EventTest, DisablingTheColliderSendsExitsAndReEnablingEntersAgain) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    GameObject& p = player(Vec3(0));
    Recorder& playerLog = p.addComponent<Recorder>();
    steps(2);
    auto* capsule = p.getComponent<CapsuleCollider>();
    capsule->setEnabled(false);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);  // at once, not after the next step
    EXPECT_EQ(playerLog.count("trigger exit Zone"), 1);
    // Further steps must neither repeat the exit nor find the disabled capsule again, so both
    // counts stay at one.
    steps(3);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);
    EXPECT_EQ(zoneLog.count("trigger enter Player"), 1);
    capsule->setEnabled(true);
    steps(1);
    EXPECT_EQ(zoneLog.count("trigger enter Player"), 2);
}

// Deactivating the whole object has to end the overlap as disabling its collider does: the exit is
// checked before another step runs and must not come a second time.
TEST_F(EventTest, DeactivatedObjectLeavesTheTrigger) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    GameObject& p = player(Vec3(0));
    steps(2);
    p.setActive(false);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);
    steps(2);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);
}

TEST_F(EventTest, DestroyedObjectSendsItsExitsOnce) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    GameObject& p = player(Vec3(0));
    // The destroyed object listens too, so sending the exits also involves a receiver that is
    // going away.
    p.addComponent<Recorder>();
    steps(2);
    engine->destroy(p);
    steps(3);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);
    EXPECT_EQ(zoneLog.events.back(), "trigger exit Player");
    // What remains is the zone's collider, which has no body. A higher count would mean the player
    // left something behind in the world.
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_EQ(world.bodyCount(), 0);
}

// The mirror case: here the trigger goes and the visitor stays. The recorder reads the zone's name
// inside the exit callback, so the zone must still be usable at that moment.
TEST_F(EventTest, DestroyedTriggerSendsExitToTheObjectInside) {
    GameObject& z = zone();
    GameObject& p = player(Vec3(0));
    Recorder& playerLog = p.addComponent<Recorder>();
    steps(2);
    engine->destroy(z);
    steps(1);
    EXPECT_EQ(playerLog.count("trigger exit Zone"), 1);
}

TEST_F(EventTest, ChildTriggerReportsToTheBodysObjectToo) {
    // The player's feet trigger is on a child; the player controller sits on the root.
    GameObject& p = player();
    Recorder& rootLog = p.addComponent<Recorder>();
    // Parented at local zero, the sensor moves with the player, and moving the root is enough to
    // bring both colliders into the water.
    GameObject& feet = make("Feet", Vec3(0), &p);
    auto& sensor = feet.addComponent<SphereCollider>();
    sensor.setTrigger(true);
    Recorder& feetLog = feet.addComponent<Recorder>();
    GameObject& water = make("Water", Vec3(0));
    water.addComponent<BoxCollider>().setSize(Vec3(2));
    water.getComponent<BoxCollider>()->setTrigger(true);
    Recorder& waterLog = water.addComponent<Recorder>();
    // A collider on a child belongs to the Rigidbody above it, and its hit object is that body's
    // object rather than the child.
    EXPECT_EQ(sensor.attachedRigidbody(), p.getComponent<Rigidbody>());
    EXPECT_EQ(&sensor.hitObject(), &p);

    p.transform().setPosition(Vec3(0));
    steps(2);
    EXPECT_EQ(feetLog.count("trigger enter Water"), 1);
    EXPECT_EQ(rootLog.count("trigger enter Water"), 2);  // one pair each: feet and body capsule
    // The water is told of the two colliders separately, under the names of the objects that carry
    // them, not twice under the name of the body's object.
    EXPECT_EQ(waterLog.count("trigger enter Feet"), 1);
    EXPECT_EQ(waterLog.count("trigger enter Player"), 1);
}

// The crate sits inside the zone, but neither has a Rigidbody, and such a pair raises no events
// however long it overlaps.
TEST_F(EventTest, StaticAgainstStaticTriggerSendsNothing) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    make("Crate", Vec3(0)).addComponent<BoxCollider>();
    steps(5);
    EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(EventTest, IgnoredLayersRaiseNoTriggers) {
    GameObject& z = zone();
    z.setLayer(kSensorLayer);
    Recorder& zoneLog = z.addComponent<Recorder>();
    GameObject& p = player(Vec3(0));
    p.setLayer(kGhostLayer);
    world.ignoreLayerCollision(kSensorLayer, kGhostLayer);
    steps(3);
    EXPECT_TRUE(zoneLog.events.empty());
    // Passing false lifts the ignore. The player has not moved, so the enter must come from the
    // overlap that was there throughout.
    world.ignoreLayerCollision(kSensorLayer, kGhostLayer, false);
    steps(1);
    EXPECT_EQ(zoneLog.count("trigger enter Player"), 1);
}

TEST_F(EventTest, CallbackThatDisablesAColliderGetsItsExitInTheSameStep) {
    // A pickup that switches itself off when touched.
    GameObject& z = zone("Pickup");
    Recorder& zoneLog = z.addComponent<Recorder>();
    // The collider is switched off while the step is still delivering its events, so the exit
    // arises in the middle of that delivery.
    zoneLog.onEnterDo = [&](Collider&) { z.getComponent<BoxCollider>()->setEnabled(false); };
    GameObject& p = player(Vec3(0));
    Recorder& playerLog = p.addComponent<Recorder>();
    steps(1);
    // The player must see a complete pair, enter before exit, within the single step, although the
    // pickup is already off by the end of it.
    std::vector<std::string> expected = {"trigger enter Pickup", "trigger exit Pickup"};
    EXPECT_EQ(playerLog.events, expected);
    EXPECT_EQ(zoneLog.count("trigger exit Player"), 1);
    steps(2);
    EXPECT_EQ(playerLog.events.size(), 2u);
}

TEST_F(EventTest, LandingBallGetsCollisionEnterStayAndExit) {
    BoxCollider& ground = floor();
    Recorder& groundLog = ground.gameObject().addComponent<Recorder>();
    Rigidbody& rb = ball(Vec3(0, 2, 0));
    Recorder& ballLog = rb.gameObject().addComponent<Recorder>();
    // Long enough for the fall and for more than ten steps of rest, which the stay count below
    // relies on.
    steps(60);

    ASSERT_EQ(ballLog.count("collision enter Floor"), 1);
    EXPECT_EQ(groundLog.count("collision enter Ball"), 1);
    EXPECT_GT(ballLog.count("collision stay Floor"), 10);
    const Collision& hit = ballLog.lastCollision;
    EXPECT_EQ(hit.collider, &ground);
    // The floor has no Rigidbody, so the ball's side gets null here, while the floor's side gets
    // the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &ground.gameObject());
    EXPECT_EQ(hit.thisCollider, rb.gameObject().getComponent<SphereCollider>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    // Falling 1.5 m: about 5.4 m/s down at impact, relative to the still floor.
    EXPECT_NEAR(hit.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_EQ(groundLog.lastCollision.rigidbody, &rb);
    // The normal is given from the receiver's point of view, so the floor sees the opposite
    // direction to the one the ball saw.
    EXPECT_NEAR(groundLog.lastCollision.contacts[0].normal.y, -1.0f, 1e-3f);

    // Lifting the ball clear of the floor ends the contact, and the next step must report that to
    // both sides.
    rb.transform().setPosition(Vec3(0, 5, 0));
    steps(1);
    EXPECT_EQ(ballLog.count("collision exit Floor"), 1);
    EXPECT_EQ(groundLog.count("collision exit Ball"), 1);
}

// Unlike a trigger, which does report a kinematic visitor, solid contact between a kinematic body
// and a collider without a body sends no collision events.
TEST_F(EventTest, KinematicBodyOnStaticGroundRaisesNoContacts) {
    Recorder& groundLog = floor().gameObject().addComponent<Recorder>();
    player(Vec3(0, 0.9f, 0));
    steps(5);
    EXPECT_TRUE(groundLog.events.empty());
}

TEST_F(EventTest, SceneUnloadSendsNoExits) {
    Recorder& zoneLog = zone().addComponent<Recorder>();
    GameObject& keeper = make("Keeper", Vec3(0));
    keeper.addComponent<Rigidbody>().setKinematic(true);
    keeper.addComponent<SphereCollider>();
    Recorder& keeperLog = keeper.addComponent<Recorder>();
    // The keeper outlives the scene that holds the zone, so it is the one object left that could
    // receive an exit.
    engine->keepAcrossLoads(keeper);
    steps(2);
    // Proves that the overlap existed before the load; without it, the missing exit below would
    // mean nothing.
    ASSERT_EQ(zoneLog.count("trigger enter Keeper"), 1);
    engine->registerScene(1, "Next", [](Scene&) {});
    engine->loadScene(1);
    steps(2);
    EXPECT_EQ(keeperLog.count("trigger exit Zone"), 0);
    // Only the keeper's collider is left, so the zone is really gone and its exit was withheld
    // rather than still to come.
    EXPECT_EQ(world.colliderCount(), 1);
}

}  // namespace
}  // namespace ob::test
