#pragma once
// A flat world with a car on it: a 1200 kg chassis box on four wheels.
#include "physics/PhysicsFixture.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleDriver.h"

namespace ob::test {

class VehicleFixture : public PhysicsFixture {
  protected:
    VehicleFixture() { floor(Vec3(800, 1, 800)); }

    // The chassis box sits 0.3–1.3 m above the object's origin, so the centre of
    // mass is low, as a loaded pickup's is.
    GameObject& car(Vec3 at = Vec3(0, 1.2f, 0), Quat facing = kIdentity) {
        GameObject& o = make("Car", at);
        o.transform().setRotation(facing);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({1.9f, 1.0f, 4.4f});
        box.setCenter({0, 0.8f, 0});
        o.addComponent<Rigidbody>().setMass(1200);
        vehicle = &o.addComponent<VehicleBody>();
        return o;
    }

    Rigidbody& chassis() { return *vehicle->gameObject().getComponent<Rigidbody>(); }
    Vec3 carPosition() { return vehicle->transform().position(); }

    VehicleBody* vehicle = nullptr;
};

}  // namespace ob::test
