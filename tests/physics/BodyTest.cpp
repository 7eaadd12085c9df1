/*
 * Checks how a Rigidbody moves under gravity, forces, drag and changes made to its transform.
 * Tests place bodies through the fixture's helpers, advance the world with steps(n), one physics
 * step per frame, and compare velocities and positions with values worked out by hand. Many switch
 * gravity off so that the tested push is the sole cause of motion. Some take a step before
 * pushing, so that the body has already entered the simulation at its starting pose.
 */
#include "PhysicsFixture.h"

namespace ob::test {
namespace {

using BodyTest = PhysicsFixture;

// Length of one physics step in seconds. The expected values are computed from it, so it has to
// equal the engine's fixedDeltaTime, which steps() uses.
constexpr float kDt = 0.02f;

TEST_F(BodyTest, BallFallsAndRestsOnTheFloor) {
    floor();
    Rigidbody& rb = ball(Vec3(0, 3, 0));
    // 150 steps are 3 s. The 2.5 m drop takes about 0.7 s, and the rest is time to settle.
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(BodyTest, FreeFallGainsGravityEverySecond) {
    Rigidbody& rb = ball(Vec3(0, 100, 0));
    steps(50);  // one second of game time
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // The transform must show the pose of the body itself, not one that lags behind it.
    EXPECT_NEAR(rb.transform().position().y, rb.position().y, 1e-5f);
}

TEST_F(BodyTest, NoStepRunsWhileTheTimeScaleIsZero) {
    Rigidbody& rb = ball(Vec3(0, 10, 0));
    Time::setTimeScale(0);
    frames(30);
    // Exact equality is intended: even a single step would have moved the ball.
    EXPECT_EQ(rb.transform().position().y, 10.0f);
    Time::setTimeScale(1);
    frames(30);
    EXPECT_LT(rb.transform().position().y, 10.0f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a 2 kg body
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByModeAndMass) {
    world.setGravity(Vec3(0));
    Rigidbody& rb = ball(Vec3(0));
    rb.setMass(2);
    rb.addForce(Vec3(10, 0, 0), GetParam().mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
    steps(1);  // continuous forces last one step only
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// With 10 units, 2 kg and a step of 0.02 s: force gives 10 × 0.02 / 2 = 0.1 m/s, acceleration
// ignores mass and gives 0.2, impulse ignores time and gives 5, and velocityChange ignores both
// and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::force, 10 * kDt / 2},
                                           ForceCase{ForceMode::acceleration, 10 * kDt},
                                           ForceCase{ForceMode::impulse, 10.0f / 2},
                                           ForceCase{ForceMode::velocityChange, 10.0f}));

TEST_F(BodyTest, RelativeForceFollowsTheBodysFacing) {
    world.setGravity(Vec3(0));
    Rigidbody& rb = ball(Vec3(0));
    rb.transform().setEulerAngles(Vec3(0, 90, 0));  // facing +X
    // Lets the body take over the new rotation before a push is given in its own axes. Local +Z
    // then points along world +X, so (0, 0, 3) becomes (3, 0, 0).
    steps(1);
    rb.addRelativeForce(Vec3(0, 0, 3), ForceMode::velocityChange);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-4f);
}

struct ExplosionCase {
    Vec3 bodyAt;
    float expectedSpeed;  // 100 N·s, radius 4, 1 kg: 100 × (1 − d / 4)
};

class ExplosionTest : public PhysicsFixture, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesAwayWithLinearFalloff) {
    world.setGravity(Vec3(0));
    const Vec3 blast(0, 0, 0);
    Rigidbody& rb = ball(GetParam().bodyAt);
    steps(1);
    rb.addExplosionForce(100, blast, 4, 0, ForceMode::impulse);
    // Read without a further step: the impulse has to show in the velocity at once.
    Vec3 v = rb.velocity();
    EXPECT_NEAR(glm::length(v), GetParam().expectedSpeed, 1e-3f);
    // A body out of range has zero velocity, which has no direction and can't be normalized.
    if (GetParam().expectedSpeed > 0) {
        Vec3 away = glm::normalize(GetParam().bodyAt - blast);
        EXPECT_NEAR(glm::dot(glm::normalize(v), away), 1.0f, 1e-4f);
    }
}

// Distances 1, 2 and 3 give 75, 50 and 25. At 4.5 the formula alone would give −12.5, a pull
// toward the blast, so the result must stop at 0 outside the radius.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         ::testing::Values(ExplosionCase{Vec3(1, 0, 0), 75},
                                           ExplosionCase{Vec3(0, 0, -2), 50},
                                           ExplosionCase{Vec3(0, 3, 0), 25},
                                           ExplosionCase{Vec3(4.5f, 0, 0), 0}));

TEST_F(BodyTest, ExplosionUpwardsModifierLiftsTheBody) {
    world.setGravity(Vec3(0));
    Rigidbody& rb = ball(Vec3(2, 0, 0));
    steps(1);
    rb.addExplosionForce(10, Vec3(0), 0, 2, ForceMode::velocityChange);  // radius 0: no falloff
    Vec3 v = rb.velocity();
    EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f);
    // With a speed of 10 at 45 degrees, both components are about 7.07.
    EXPECT_NEAR(v.x, v.y, 1e-3f);  // from (0, -2, 0) toward (2, 0, 0): 45 degrees up
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesBalls) {
    floor();
    GameObject& wall = make("Wall", Vec3(-3, 1, 0));
    wall.addComponent<BoxCollider>().setSize(Vec3(0.5f, 2, 4));
    Rigidbody& mover = wall.addComponent<Rigidbody>();
    mover.setKinematic(true);
    Rigidbody& target = ball(Vec3(0, 0.5f, 0));
    steps(20);
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.05 m take the wall from x = −3 to 2, at 2.5 m/s. Its front face ends at
        // 2.25, and the ball has to be carried along ahead of it.
        wall.transform().translate(Vec3(0.05f, 0, 0), true);
        steps(1);
    }
    EXPECT_NEAR(wall.transform().position().x, 2.0f, 1e-4f);  // gravity and contacts ignored
    EXPECT_NEAR(wall.transform().position().y, 1.0f, 1e-4f);
    EXPECT_GT(target.transform().position().x, 2.2f);  // pushed ahead of the wall
}

TEST_F(BodyTest, FrozenRotationKeepsAnOffCentrePushFromTurningTheBody) {
    world.setGravity(Vec3(0));
    GameObject& free = make("Free", Vec3(0));
    free.addComponent<BoxCollider>();
    Rigidbody& spinning = free.addComponent<Rigidbody>();
    GameObject& held = make("Held", Vec3(5, 0, 0));
    held.addComponent<BoxCollider>();
    Rigidbody& frozen = held.addComponent<Rigidbody>();
    frozen.setFreezeRotation(true);
    steps(1);
    // Both boxes are hit 0.5 m to the side of their centre with the same impulse, which turns a
    // free body about the y axis. The frozen one must still take the full linear part: 5 N·s on 1
    // kg is 5 m/s.
    spinning.addForceAtPosition(Vec3(0, 0, 5), Vec3(0.5f, 0, 0), ForceMode::impulse);
    frozen.addForceAtPosition(Vec3(0, 0, 5), Vec3(5.5f, 0, 0), ForceMode::impulse);
    steps(10);
    EXPECT_GT(glm::length(spinning.angularVelocity()), 1.0f);
    EXPECT_EQ(glm::length(frozen.angularVelocity()), 0.0f);
    EXPECT_LT(angleBetween(held.transform().rotation(), kIdentity), 1e-3f);
    EXPECT_NEAR(frozen.velocity().z, 5.0f, 1e-3f);
}

TEST_F(BodyTest, DragDividesVelocityEveryStep) {
    world.setGravity(Vec3(0));
    Rigidbody& rb = ball(Vec3(0));
    rb.setDrag(5);
    rb.setVelocity(Vec3(10, 0, 0));
    steps(10);
    // The divisor is 1 + 5 × 0.02 = 1.1 per step, so ten steps leave 10 / 1.1^10 ≈ 3.86 m/s.
    // Continuous decay would give 3.68, which the tolerance rejects.
    EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0f + 5 * kDt, 10.0f), 0.01f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody& rb = ball(Vec3(0, 50, 0));
    steps(5);
    rb.transform().setPosition(Vec3(7, 20, 0));
    steps(1);
    EXPECT_NEAR(rb.transform().position().x, 7.0f, 1e-4f);
    // The loose tolerance leaves room for one step of falling; with the speed gained in six steps
    // that is about 0.024 m.
    EXPECT_NEAR(rb.transform().position().y, 20.0f, 0.1f);
}

TEST_F(BodyTest, RemovedBodyLeavesItsColliderAsAStaticOne) {
    floor();
    Rigidbody& rb = ball(Vec3(0, 5, 0));
    // Fetched now because `rb` dangles once the component is destroyed, while its object lives on.
    GameObject& o = rb.gameObject();
    steps(10);
    float y = o.transform().position().y;
    engine->destroy(rb);
    steps(20);
    EXPECT_EQ(o.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(o.transform().position().y, y);
    RaycastHit hit;
    // The ray comes from above and meets the ball's collider before the floor, which shows that
    // the collider still takes part in queries, now without a body.
    ASSERT_TRUE(Physics::raycast(Vec3(0, 20, 0), -axis::up, hit));
    EXPECT_EQ(hit.gameObject.get(), &o);
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(BodyTest, BodyWithoutGravityFloats) {
    Rigidbody& rb = ball(Vec3(0, 5, 0));
    rb.setUseGravity(false);
    steps(50);
    EXPECT_EQ(rb.transform().position().y, 5.0f);
}

TEST_F(BodyTest, RefusesANonPositiveMass) {
    Rigidbody& rb = ball(Vec3(0));
    // Opened after the ball is built, so the single line counted below comes from setMass().
    log::Capture capture;
    rb.setMass(0);
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace ob::test
