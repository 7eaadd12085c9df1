#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "vehicle/VehicleFixture.h"

namespace ob::test {
namespace {

class VehicleBodyTest : public VehicleFixture {};

TEST_F(VehicleBodyTest, ItSettlesOnItsFourWheelsWithTheChassisOffTheGround) {
    car();
    steps(150);  // 3 s
    EXPECT_EQ(vehicle->wheelsOnGround(), 4);
    EXPECT_NEAR(vehicle->speedKmh(), 0, 0.5f);
    // Bullet's spring force is stiffness × squeeze × chassis mass, so four springs
    // carry the weight squeezed by g / (4 × stiffness); the springs start 0.5 m up.
    const VehicleSetup& s = vehicle->setup;
    float squeeze = 9.81f / (4 * s.suspensionStiffness);
    float y = carPosition().y;
    EXPECT_NEAR(y, s.wheelRadius + s.suspensionRestLength - squeeze - 0.5f, 0.04f);
    EXPECT_GT(y + 0.3f, 0.5f);  // the chassis floor well clear of the road
    EXPECT_GT(vehicle->transform().up().y, 0.99f);
    for (int i = 0; i < vehicle->wheelCount(); ++i) {
        VehicleBody::WheelPose pose = vehicle->wheelPose(i);
        EXPECT_TRUE(pose.onGround) << i;
        EXPECT_NEAR(pose.position.y, 0.42f, 0.05f) << i;  // the wheel centre a radius up
    }
}

TEST_F(VehicleBodyTest, ThrottleDrivesItForwardAndTheSpeedIsInKilometresPerHour) {
    car();
    steps(50);
    vehicle->setThrottle(1);
    steps(150);
    float kmh = vehicle->speedKmh();
    EXPECT_GT(kmh, 25);
    EXPECT_NEAR(kmh, chassis().velocity().z * 3.6f, 1.0f);
    EXPECT_GT(carPosition().z, 10);
    EXPECT_NEAR(carPosition().x, 0, 0.5f);  // straight ahead with the wheels straight

    vehicle->setThrottle(-1);  // reverse: first it slows, then it backs
    steps(400);
    EXPECT_LT(vehicle->speedKmh(), -5);
}

TEST_F(VehicleBodyTest, SteeringTurnsItTowardThatSide) {
    const struct {
        float steer;
        float side;  // sign of the x it drifts to
    } cases[] = {{1, 1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steer);
        GameObject& o = car(Vec3(c.side * 60, 1.2f, 0));
        steps(50);
        vehicle->setThrottle(0.6f);
        vehicle->setSteer(c.steer);
        steps(100);
        float dx = carPosition().x - c.side * 60;
        EXPECT_GT(dx * c.side, 2);
        EXPECT_GT(vehicle->transform().forward().x * c.side, 0.3f);
        o.setActive(false);
    }
}

TEST_F(VehicleBodyTest, BrakesAndParkingStopTheCar) {
    car();
    steps(50);
    vehicle->setThrottle(1);
    steps(200);
    ASSERT_GT(vehicle->speedKmh(), 30);
    vehicle->setBrake(1);  // full brakes win over the throttle still held
    steps(150);
    EXPECT_NEAR(vehicle->speedKmh(), 0, 1.0f);

    vehicle->setBrake(0);
    steps(200);
    ASSERT_GT(vehicle->speedKmh(), 30);
    vehicle->setEnabled(false);  // switched off: parked, though the throttle is still set
    steps(200);
    EXPECT_NEAR(vehicle->speedKmh(), 0, 1.0f);
    EXPECT_EQ(vehicle->wheelsOnGround(), 4);
    vehicle->setEnabled(true);
    steps(100);
    EXPECT_GT(vehicle->speedKmh(), 10);
}

TEST_F(VehicleBodyTest, WheelsRollOnlyOnSolidsOfTheGroundLayers) {
    // A trigger slab and a slab on a layer the car does not drive on, both over
    // the floor: the car sinks through both onto the floor.
    const struct {
        const char* what;
        bool trigger;
        int layer;
    } cases[] = {{"trigger", true, 0}, {"other layer", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& slab = make("Slab", Vec3(0, 0.6f, 0));
        slab.setLayer(c.layer);
        auto& box = slab.addComponent<BoxCollider>();
        box.setSize({10, 0.2f, 10});
        box.setTrigger(c.trigger);
        GameObject& o = make("Car", Vec3(0, 1.2f, 0));
        auto& body = o.addComponent<BoxCollider>();
        body.setSize({1.9f, 1.0f, 4.4f});
        body.setCenter({0, 0.8f, 0});
        o.setLayer(3);
        o.addComponent<Rigidbody>().setMass(1200);
        auto& v = o.addComponent<VehicleBody>();
        v.setup.groundMask = layers::bit(0) & ~layers::bit(7);
        if (!c.trigger) world.ignoreLayerCollision(3, 7);  // the chassis passes it too
        steps(150);
        EXPECT_EQ(v.wheelsOnGround(), 4);
        EXPECT_LT(o.transform().position().y, 0.6f);  // on the floor, not the slab at 0.7
        o.setActive(false);
        slab.setActive(false);
    }
}

TEST_F(VehicleBodyTest, WithoutARigidbodyItLogsAndStaysInert) {
    GameObject& o = make("Cart", Vec3(0, 1, 0));
    auto& v = o.addComponent<VehicleBody>();
    v.setThrottle(1);
    steps(20);
    EXPECT_EQ(v.speedKmh(), 0);
    EXPECT_EQ(v.wheelsOnGround(), 0);
    EXPECT_FALSE(v.wheelPose(0).onGround);
}

TEST_F(VehicleBodyTest, LosingItsRigidbodyLeavesTheWorldSteppingSafely) {
    GameObject& o = car();
    vehicle->setThrottle(1);
    steps(30);
    o.getComponent<Rigidbody>()->setEnabled(false);  // chassis out of the world
    steps(10);
    o.getComponent<Rigidbody>()->setEnabled(true);
    steps(30);
    EXPECT_GT(vehicle->speedKmh(), 1);
    engine->destroy(*o.getComponent<Rigidbody>());
    steps(30);  // its Bullet body is gone; the vehicle must not touch it
    EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(VehicleBodyTest, WheelModelsFollowTheWheels) {
    GameObject& o = car();
    GameObject& wheel = make("Wheel Model");
    vehicle->wheelModels = {Ref<GameObject>(wheel)};
    vehicle->setThrottle(1);
    steps(100);
    VehicleBody::WheelPose pose = vehicle->wheelPose(0);
    EXPECT_NEAR(glm::length(wheel.transform().position() - pose.position), 0, 0.05f);
    // Front left: ahead of the centre and to its left.
    Vec3 local = o.transform().inverseTransformPoint(wheel.transform().position());
    EXPECT_NEAR(local.x, -0.85f, 0.05f);
    EXPECT_NEAR(local.z, 1.5f, 0.05f);
}

}  // namespace
}  // namespace ob::test
