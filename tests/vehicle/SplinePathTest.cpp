#include <gtest/gtest.h>

#include "platform/vehicle/SplinePath.h"

namespace ob::test {
namespace {

SplinePath straight(bool closed = false) {
    return SplinePath({{{0, 0, 0}, 10}, {{0, 0, 50}, 30}, {{0, 0, 100}, 50}}, closed);
}

// A figure of eight: the curve crosses itself near the origin.
SplinePath figureEight() {
    return SplinePath({{{0, 0, 0}, 40},
                       {{30, 0, 30}, 40},
                       {{60, 0, 0}, 40},
                       {{30, 0, -30}, 40},
                       {{0, 0, 0}, 40},
                       {{-30, 0, 30}, 40},
                       {{-60, 0, 0}, 40},
                       {{-30, 0, -30}, 40}},
                      true);
}

TEST(SplinePathTest, FewerThanTwoPointsGiveAnEmptyPath) {
    EXPECT_TRUE(SplinePath().empty());
    SplinePath one({{{3, 0, 4}, 20}}, false);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(one.positionAt(10), Vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(one.speedAt(10), 20);
    EXPECT_FLOAT_EQ(one.nearestDistance({9, 9, 9}), 0);
}

TEST(SplinePathTest, PassesThroughItsControlPointsWithTheirSpeeds) {
    SplinePath p = straight();
    EXPECT_NEAR(p.length(), 100, 0.01f);
    const struct {
        float distance;
        Vec3 position;
        float speed;
    } cases[] = {{0, {0, 0, 0}, 10},   {50, {0, 0, 50}, 30}, {100, {0, 0, 100}, 50},
                 {25, {0, 0, 25}, 20}, {-5, {0, 0, 0}, 10},  {130, {0, 0, 100}, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Vec3 at = p.positionAt(c.distance);
        EXPECT_NEAR(at.z, c.position.z, 0.3f);
        EXPECT_NEAR(at.x, 0, 1e-4f);
        EXPECT_NEAR(p.speedAt(c.distance), c.speed, 1.5f);
    }
    EXPECT_NEAR(glm::dot(p.directionAt(40), Vec3(0, 0, 1)), 1, 1e-4f);
}

TEST(SplinePathTest, AClosedPathWrapsAroundAndRunsBackToItsStart) {
    SplinePath ring({{{0, 0, 0}, 20}, {{40, 0, 0}, 20}, {{40, 0, 40}, 20}, {{0, 0, 40}, 20}}, true);
    ASSERT_FALSE(ring.empty());
    EXPECT_GT(ring.length(), 140);  // more than the square's sides: the corners are rounded out
    Vec3 start = ring.positionAt(0);
    Vec3 lapped = ring.positionAt(ring.length());
    EXPECT_NEAR(glm::length(start - lapped), 0, 0.05f);
    EXPECT_NEAR(glm::length(ring.positionAt(-1) - ring.positionAt(ring.length() - 1)), 0, 0.05f);
    // Near the start, the nearest place of a point just behind it is at the end of the lap.
    float behind = ring.nearestDistance(ring.positionAt(ring.length() - 3));
    EXPECT_NEAR(behind, ring.length() - 3, 0.5f);
}

TEST(SplinePathTest, TheSearchWindowKeepsTheDriverOnItsOwnStretchWhereTheCourseCrossesItself) {
    SplinePath eight = figureEight();
    float half = eight.nearestDistance({0, 0, 0}, 0, 5, 5);
    EXPECT_LT(half, 5.0f);  // the window around the start finds the start
    float crossing = eight.length() / 2;
    float second = eight.nearestDistance({0.5f, 0, 0.5f}, crossing, 5, 5);
    EXPECT_NEAR(second, crossing, 5.0f);  // the same point, found on the second pass
    // Without a window the nearest of both passes wins, wherever the driver was.
    float global = eight.nearestDistance(eight.positionAt(crossing + 1));
    EXPECT_NEAR(global, crossing + 1, 1.0f);
}

TEST(SplinePathTest, MinSpeedAheadFindsTheSlowStretchComing) {
    SplinePath p({{{0, 0, 0}, 60}, {{0, 0, 50}, 60}, {{0, 0, 100}, 15}, {{0, 0, 150}, 60}}, false);
    EXPECT_NEAR(p.minSpeedAhead(0, 10), 60, 0.5f);
    EXPECT_NEAR(p.minSpeedAhead(20, 90), 15, 1.0f);
    EXPECT_NEAR(p.lateralOffset({3, 7, 20}, 20), 3, 0.05f);  // height is ignored
}

}  // namespace
}  // namespace ob::test
