// Math helpers: the rotation conventions and the smoothing every controller leans on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

namespace ob {
namespace {

TEST(MathTest, EulerAnglesFollowTheGameConventions) {
    Vec3 f = fromEuler(0, 90, 0) * axis::forward;
    EXPECT_NEAR(f.x, 1, 1e-5);  // positive yaw turns right
    Vec3 d = fromEuler(30, 0, 0) * axis::forward;
    EXPECT_LT(d.y, 0);  // positive pitch looks down
}

TEST(MathTest, EulerRoundTrips) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 359, 0}, {80, 45, 0}, {300, 170, 5}};
    for (Vec3 e : cases) {
        Quat q = fromEuler(e);
        // Compares the rotations and not the angles, since different angle triples can describe
        // the same rotation: 359 degrees of yaw equals -1.
        EXPECT_LT(angleBetween(q, fromEuler(toEuler(q))), 0.01f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathTest, LookRotationPointsForwardAndSurvivesZero) {
    Vec3 dir = glm::normalize(Vec3{1, 1, -2});
    Vec3 f = lookRotation(dir) * axis::forward;
    // Both vectors have unit length, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(f, dir), 1, 1e-5);
    // A zero vector has no direction to normalise; the result falls back to no rotation.
    EXPECT_LT(angleBetween(lookRotation(Vec3{0}), kIdentity), 1e-3f);
    Vec3 up = lookRotation(axis::up) * axis::forward;  // forward parallel to up
    EXPECT_NEAR(up.y, 1, 1e-4);
}

TEST(MathTest, SmoothDampArrivesWithoutOvershoot) {
    float v = 0, x = 0;
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        // The velocity v is carried from call to call, so it must live outside the loop. 300 steps
        // of 1/60 s make 5 s, many times the 0.3 s smoothing time.
        x = smoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(highest, 10.0f);
    float angleVelocity = 0;
    float a = smoothDampAngle(350, 10, angleVelocity, 0.1f, 0.05f);
    // The short way from 350 to 10 is +20 degrees through 0. Going the long way would give a value
    // between 10 and 350.
    EXPECT_TRUE(a > 350 || a < 10);  // goes the short way round
}

TEST(MathTest, AngleHelpers) {
    // 10 - 350 is -340, which wraps to +20; the reverse order gives -20.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    // The factor 2 is clamped to 1, so the result stops at the end value.
    EXPECT_FLOAT_EQ(lerp(0, 10, 2), 10);
    // Start and end are equal here, and the answer is 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(inverseLerp(5, 5, 7), 0);
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
}

TEST(MathTest, RandomRepeatsForTheSameSeedAndStaysInRange) {
    Random::seed(7);
    int a = Random::range(0, 1000);
    float b = Random::range(-1.0f, 1.0f);
    Random::seed(7);
    // The draws must come in the same order as before, integer first and then float, since each
    // one advances the generator.
    EXPECT_EQ(Random::range(0, 1000), a);
    EXPECT_EQ(Random::range(-1.0f, 1.0f), b);
    for (int i = 0; i < 1000; ++i) {
        int r = Random::range(3, 6);
        // The integer range leaves out its upper bound: 3, 4 and 5 can come up, 6 cannot. An empty
        // range such as (4, 4) gives its lower bound.
        EXPECT_TRUE(r >= 3 && r < 6);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
    EXPECT_EQ(Random::range(4, 4), 4);
}

TEST(MathTest, PerlinNoiseIsSmoothAndBounded) {
    for (float x = 0; x < 10; x += 0.37f) {
        float n = perlinNoise(x, 1.5f);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 1);
        // Smoothness is checked by a step of 0.01 in x, which may change the value by less than
        // 0.05.
        EXPECT_LT(std::abs(perlinNoise(x + 0.01f, 1.5f) - n), 0.05f);
    }
}

}  // namespace
}  // namespace ob
