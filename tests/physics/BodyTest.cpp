#include "PhysicsFixture.h"

namespace ob::test {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, BallFallsAndRestsOnTheFloor) {
    floor();
    Rigidbody& rb = ball(Vec3(0, 3, 0));
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

}  // namespace
}  // namespace ob::test
