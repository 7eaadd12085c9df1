#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vehicle/VehicleFixture.h"

namespace ob::test {
namespace {

// About 420 m: a straight, a slow right-hander, an S-bend and a fast run to the end.
SplinePath course() {
    return SplinePath({{{0, 0, 0}, 45},
                       {{0, 0, 60}, 45},
                       {{10, 0, 100}, 25},
                       {{40, 0, 120}, 30},
                       {{80, 0, 125}, 40},
                       {{110, 0, 150}, 30},
                       {{110, 0, 190}, 30},
                       {{80, 0, 220}, 40},
                       {{70, 0, 280}, 55},
                       {{70, 0, 340}, 55}},
                      false);
}

class VehicleDriverTest : public VehicleFixture {
  protected:
    VehicleDriver& driver(SplinePath path = course()) {
        car(Vec3(0, 1.0f, 0));
        auto& d = vehicle->gameObject().addComponent<VehicleDriver>();
        d.path = std::move(path);
        return d;
    }

    struct Run {
        float seconds = 0;  // until it stopped at the end, or the limit
        float worstOffLine = 0;
        float slowestAfterStart = 1e9f;  // km/h, once under way and before the last stretch
    };

    Run driveToEnd(VehicleDriver& d, float dt, float limit = 60) {
        Run run;
        while (run.seconds < limit && !d.finished()) {
            frames(1, dt);
            run.seconds += dt;
            run.worstOffLine = std::max(run.worstOffLine, d.offLine());
            if (run.seconds > 4 && d.progress() < d.path.length() - 20)
                run.slowestAfterStart = std::min(run.slowestAfterStart, vehicle->speedKmh());
        }
        return run;
    }
};

TEST_F(VehicleDriverTest, ItDrivesTheCourseToTheEndWithoutStallingAtEveryFrameStep) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.05f}) {
        SCOPED_TRACE(dt);
        VehicleDriver& d = driver();
        Run run = driveToEnd(d, dt);
        EXPECT_TRUE(d.finished());
        EXPECT_LT(run.seconds, 50);
        EXPECT_LT(run.worstOffLine, 3.0f);
        EXPECT_GT(run.slowestAfterStart, 12);  // never crawling, let alone stalled
        EXPECT_EQ(d.resets(), 0);
        steps(100);
        EXPECT_NEAR(vehicle->speedKmh(), 0, 1.0f);  // it stops at the end
        EXPECT_NEAR(glm::length(Vec2(carPosition().x - 70, carPosition().z - 340)), 0, 8);
        vehicle->gameObject().setActive(false);
    }
}

TEST_F(VehicleDriverTest, ItHoldsTheTargetSpeedOfTheCurve) {
    VehicleDriver& d =
        driver(SplinePath({{{0, 0, 0}, 40}, {{0, 0, 150}, 40}, {{0, 0, 300}, 40}}, false));
    steps(400);  // 8 s: up to speed on the straight
    EXPECT_NEAR(vehicle->speedKmh(), 40, 5);
    EXPECT_LT(d.offLine(), 0.5f);
}

TEST_F(VehicleDriverTest, PushedOffTheLineItComesBackAndFinishes) {
    VehicleDriver& d = driver();
    steps(250);
    // A hard shove sideways, as a crowd or a wreck gives it.
    chassis().addForce({1200 * 16.0f, 0, 0}, ForceMode::impulse);
    float worst = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        worst = std::max(worst, d.offLine());
    }
    EXPECT_GT(worst, 3.5f);  // it really was pushed off
    driveToEnd(d, 1.0f / 60);
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(d.resets(), 0);
    EXPECT_LT(d.offLine(), 2);
}

TEST_F(VehicleDriverTest, StuckAgainstAWallItBacksUpThenDrivesOnOnceTheWayIsClear) {
    VehicleDriver& d = driver(SplinePath({{{0, 0, 0}, 30}, {{0, 0, 80}, 30}}, false));
    GameObject& wall = make("Wall", Vec3(0, 1, 20));
    wall.addComponent<BoxCollider>().setSize({12, 2, 1});
    float nearest = 0;
    bool backedUp = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        if (d.reversing()) {
            backedUp = true;
            break;
        }
        nearest = std::max(nearest, carPosition().z);
    }
    ASSERT_TRUE(backedUp);
    EXPECT_GT(nearest, 15);  // it had driven up to the wall
    steps(30);
    EXPECT_LT(vehicle->speedKmh(), -1);  // backing away from it
    wall.setActive(false);
    driveToEnd(d, 1.0f / 60, 30);
    EXPECT_TRUE(d.finished());
}

TEST_F(VehicleDriverTest, OnItsRoofItIsPutBackOnThePathUpright) {
    VehicleDriver& d = driver();
    steps(100);
    vehicle->transform().setPositionAndRotation({20, 2, 40}, angleAxis(180, axis::forward));
    steps(50 * 5);  // more than the 3 s it waits
    EXPECT_EQ(d.resets(), 1);
    EXPECT_GT(vehicle->transform().up().y, 0.9f);
    EXPECT_LT(d.offLine(), 2);
    driveToEnd(d, 1.0f / 60);
    EXPECT_TRUE(d.finished());
}

TEST_F(VehicleDriverTest, SwitchedOffItLetsGoAndTheCarStops) {
    VehicleDriver& d = driver();
    steps(250);
    ASSERT_GT(vehicle->speedKmh(), 20);
    d.setEnabled(false);
    steps(200);
    EXPECT_NEAR(vehicle->speedKmh(), 0, 1.0f);
    float at = d.progress();
    steps(100);
    EXPECT_EQ(d.progress(), at);  // it no longer drives or even looks
}

}  // namespace
}  // namespace ob::test
