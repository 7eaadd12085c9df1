// The vehicle package against a bare Bullet raycast vehicle on the same world.
//
// One world (our PhysicsWorld) holds two flat grounds: the service's static
// collider, which the package's wheels see, and 1 km away a bare static
// btRigidBody, which Bullet's default raycaster needs (it drives on rigid bodies
// only). Each car's rays meet exactly one ground. The cars rest on them and
// each benchmark runs one step of one car (four wheel rays, suspension, friction):
//   BM_VehicleStep_Bare    btRaycastVehicle::updateVehicle with btDefaultVehicleRaycaster
//   BM_VehicleStep_Ours    the package's step: its controls, then the same update
//                          with its own ground ray (layers, no triggers, not itself)
//   BM_DriverStep          one AI-driver step on a 400 m course (finding the car on
//                          the path, steering, speed)
//   BM_VehicleStep_Ratio   the two vehicle steps interleaved in one loop; the
//                          counter ours_over_bare is the package's cost (goal ≤ 1.2)
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>

#include "RaycastVehicleAction.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletHook.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleDriver.h"

namespace {

using namespace ob;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kInterleaved = 200;  // steps of each car in one ratio sample
constexpr float kBareX = 1000;     // metres: the bare car's ground, beyond the service's floor

GameObject& makeChassis(Scene& s, const char* name, Vec3 at) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({1.9f, 1, 4.4f});
    box.setCenter({0, 0.8f, 0});
    o.addComponent<Rigidbody>().setMass(1200);
    return o;
}

struct Bench {
    Engine engine{Engine::Config{}};
    PhysicsWorld* world = nullptr;
    btDiscreteDynamicsWorld* dynamics = nullptr;
    Rigidbody* oursChassis = nullptr;
    VehicleDriver* driver = nullptr;
    std::unique_ptr<vehicle_detail::RaycastVehicleAction> ours;

    std::unique_ptr<btBoxShape> groundShape, chassisShape;
    std::unique_ptr<btRigidBody> ground, bareChassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> bare;

    Bench() {
        log::setQuiet(true);
        world = &engine.addSystem<PhysicsWorld>();
        dynamics = &bullet_hook::dynamicsWorld(*world);
        engine.registerScene(0, "Bench", [this](Scene& s) { build(s); });
        engine.loadScene(0);
        engine.runFrame(kDt);  // starts the components and builds the shapes
        buildBare();
        ours = std::make_unique<vehicle_detail::RaycastVehicleAction>(*dynamics, *oursChassis,
                                                                      VehicleSetup{});
        for (int i = 0; i < 100; ++i) {  // all three settle on their wheels
            engine.runFrame(kDt);
            ours->updateAction(dynamics, kDt);
            bare->updateVehicle(kDt);
        }
    }
    ~Bench() {
        dynamics->removeRigidBody(ground.get());
        dynamics->removeRigidBody(bareChassis.get());
    }

    void build(Scene& s) {
        GameObject& floor = s.create("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({800, 1, 800});
        oursChassis = makeChassis(s, "Our Car", {-10, 1, 0}).getComponent<Rigidbody>();
        GameObject& driven = makeChassis(s, "Driven Car", {0, 1, 0});
        driven.addComponent<VehicleBody>();
        driver = &driven.addComponent<VehicleDriver>();
        driver->path = SplinePath({{{0, 0, 0}, 40},
                                   {{0, 0, 80}, 40},
                                   {{40, 0, 140}, 30},
                                   {{100, 0, 160}, 40},
                                   {{160, 0, 220}, 40},
                                   {{160, 0, 400}, 50}},
                                  false);
    }

    void buildBare() {
        groundShape = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
        ground = std::make_unique<btRigidBody>(0, nullptr, groundShape.get());
        ground->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kBareX, -0.5f, 0)));
        dynamics->addRigidBody(ground.get());
        chassisShape = std::make_unique<btBoxShape>(btVector3(0.95f, 0.5f, 2.2f));
        btVector3 inertia;
        chassisShape->calculateLocalInertia(1200, inertia);
        bareChassis = std::make_unique<btRigidBody>(1200, nullptr, chassisShape.get(), inertia);
        bareChassis->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kBareX, 1.3f, 0)));
        bareChassis->forceActivationState(DISABLE_DEACTIVATION);
        dynamics->addRigidBody(bareChassis.get());
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(dynamics);
        VehicleSetup setup;
        tuning.m_suspensionStiffness = setup.suspensionStiffness;
        tuning.m_suspensionCompression = setup.dampingCompression;
        tuning.m_suspensionDamping = setup.dampingRelaxation;
        tuning.m_frictionSlip = setup.frictionSlip;
        bare = std::make_unique<btRaycastVehicle>(tuning, bareChassis.get(), raycaster.get());
        bare->setCoordinateSystem(0, 1, 2);
        for (const WheelSetup& wheel : setup.wheels) {
            // Below the bare chassis' box, so its rays never start inside it.
            btVector3 at(wheel.connection.x, -0.5f, wheel.connection.z);
            bare->addWheel(at, {0, -1, 0}, {-1, 0, 0}, setup.suspensionRestLength,
                           setup.wheelRadius, tuning, wheel.steers);
        }
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_VehicleStep_Bare(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) b.bare->updateVehicle(kDt);
    state.counters["wheels_on_ground"] = b.bare->getWheelInfo(0).m_raycastInfo.m_isInContact;
}
BENCHMARK(BM_VehicleStep_Bare);

void BM_VehicleStep_Ours(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) b.ours->updateAction(b.dynamics, kDt);
    state.counters["wheels_on_ground"] =
        b.ours->vehicle().getWheelInfo(0).m_raycastInfo.m_isInContact;
}
BENCHMARK(BM_VehicleStep_Ours);

void BM_DriverStep(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) b.driver->fixedUpdate();
}
BENCHMARK(BM_DriverStep);

void BM_VehicleStep_Ratio(benchmark::State& state) {
    Bench& b = bench();
    double bareNs = 0, oursNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kInterleaved; ++i) b.bare->updateVehicle(kDt);
        auto t1 = Clock::now();
        for (int i = 0; i < kInterleaved; ++i) b.ours->updateAction(b.dynamics, kDt);
        auto t2 = Clock::now();
        bareNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        oursNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["bare_ns"] = bareNs / (state.iterations() * kInterleaved);
    state.counters["ours_ns"] = oursNs / (state.iterations() * kInterleaved);
    state.counters["ours_over_bare"] = bareNs > 0 ? oursNs / bareNs : 0;
}
BENCHMARK(BM_VehicleStep_Ratio);

}  // namespace
