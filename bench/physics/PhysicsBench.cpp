// Our physics against raw Bullet on the same level: ray casts, and stepping
// 500 capsule bodies that chase a moving point (as zombies chase the player).
//
// The level is 200 × 200 m with 300 static boxes, built from a fixed seed.
// Compare BM_Ray_Ours with BM_Ray_Raw and BM_Step500_Ours with BM_Step500_Raw.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace ob;

// Builds one random level per process and loads it into two worlds, one through the engine's
// components and one through Bullet directly. Each benchmark makes its world before the timed
// loop, and both constructors run one step first, so setup stays out of the results. The ray
// benchmarks leave out the capsules and cycle through the same list of rays. The step benchmarks
// steer the capsules with the same chase functions inside the loop, so steering counts as measured
// time. Sizes, masses and step length must stay equal in both worlds, or the pairs can no longer
// be compared.
constexpr float kDt = 0.02f;
constexpr int kBoxes = 300;
constexpr int kCapsules = 500;
constexpr int kRays = 1024;
constexpr float kRayLength = 100;
constexpr float kChaseSpeed = 3;  // m/s

struct Box {
    Vec3 center, size;
};

struct Level {
    std::vector<Box> boxes;
    std::vector<Vec3> capsuleStarts;
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, unit direction
};

// The static is built on the first call and then shared by both worlds. One generator feeds the
// loops in sequence, so an extra draw or a changed count in an early loop shifts everything drawn
// after it.
const Level& level() {
    static const Level lvl = [] {
        Level l;
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> coord(-95, 95), edge(1, 6), height(1, 4);
        std::uniform_real_distribution<float> angle(0, 6.2831853f), eye(0.5f, 2.0f);
        for (int i = 0; i < kBoxes; ++i) {
            Vec3 size(edge(rng), height(rng), edge(rng));
            // With half the height as y, a box stands on 0, the top of the ground slab: one 3 m
            // high is centred at 1.5. Boxes aren't kept apart and may overlap.
            l.boxes.push_back({Vec3(coord(rng), size.y / 2, coord(rng)), size});
        }
        // A capsule 1.8 m tall and centred at 1.2 has its lower end at 0.3, so it first drops to
        // the ground. Starts aren't checked against the boxes.
        for (int i = 0; i < kCapsules; ++i)
            l.capsuleStarts.push_back(Vec3(coord(rng), 1.2f, coord(rng)));
        for (int i = 0; i < kRays; ++i) {
            float a = angle(rng);
            // The slope takes a ray down 1 m over its 100 m, so one starting at 0.5 can meet the
            // ground after 50 m.
            l.rays.push_back(
                {Vec3(coord(rng), eye(rng), coord(rng)), Vec3(std::cos(a), -0.01f, std::sin(a))});
        }
        return l;
    }();
    return lvl;
}

// The point circles the origin at radius 50, turning 0.02 * 0.2 = 0.004 radians per step. That is
// 10 m/s against the chasers' 3 m/s, so their heading keeps changing.
Vec3 chaseTarget(int step) {
    float t = static_cast<float>(step) * kDt * 0.2f;
    return Vec3(50 * std::cos(t), 0, 50 * std::sin(t));
}

// Steers in the ground plane only and passes vy through, so that setting the velocity each step
// doesn't cancel falling. From (0, 1, 0) to (50, 0, 0) the result is (3, vy, 0).
Vec3 chaseVelocity(Vec3 from, Vec3 target, float vy) {
    Vec3 d = target - from;
    d.y = 0;
    float len = glm::length(d);
    // On top of the target the direction is undefined; the threshold avoids dividing by a length
    // near zero and stops the body instead.
    Vec3 v = len > 1e-3f ? d / len * kChaseSpeed : Vec3(0);
    v.y = vy;
    return v;
}

// ---- ours --------------------------------------------------------------------

struct OursWorld {
    OursWorld(bool withCapsules) {
        log::setQuiet(true);
        DataDir::set(std::filesystem::temp_directory_path() / "outbreak-physics-bench");
        engine = std::make_unique<Engine>(Engine::Config{});
        world = &engine->addSystem<PhysicsWorld>();
        // The callback captures this and appends to bodies, so the struct must stay where it was
        // constructed, and loading the scene again would add a second set of pointers.
        engine->registerScene(0, "Level", [this, withCapsules](Scene& s) {
            GameObject& ground = s.create("Ground");
            ground.transform().setPosition(Vec3(0, -0.5f, 0));
            ground.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
            for (const Box& b : level().boxes) {
                GameObject& o = s.create("Box");
                o.transform().setPosition(b.center);
                o.addComponent<BoxCollider>().setSize(b.size);
            }
            if (!withCapsules) return;
            for (Vec3 p : level().capsuleStarts) {
                GameObject& o = s.create("Zombie");
                o.transform().setPosition(p);
                auto& c = o.addComponent<CapsuleCollider>();
                c.setRadius(0.3f);
                c.setHeight(1.8f);
                auto& rb = o.addComponent<Rigidbody>();
                rb.setMass(70);
                rb.setFreezeRotation(true);
                bodies.push_back(&rb);
            }
        });
        engine->loadScene(0);
        world->onPhysicsStep(kDt);  // builds every shape
    }
    // Owns what world and bodies point to; both are usable only while the engine lives.
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> bodies;
};

// ---- raw Bullet ------------------------------------------------------------------

struct RawWorld {
    RawWorld(bool withCapsules) {
        world.setGravity(btVector3(0, -9.81f, 0));
        addStatic(Vec3(0, -0.5f, 0), Vec3(200, 1, 200));
        for (const Box& b : level().boxes) addStatic(b.center, b.size);
        if (!withCapsules) return;
        // Bullet's capsule height leaves out the round ends: 1.2 + 2 * 0.3 = 1.8, the height given
        // to CapsuleCollider. One shape serves all the bodies.
        capsule = std::make_unique<btCapsuleShape>(0.3f, 1.2f);
        btVector3 inertia;
        capsule->calculateLocalInertia(70, inertia);
        for (Vec3 p : level().capsuleStarts) {
            btRigidBody::btRigidBodyConstructionInfo info(70, nullptr, capsule.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto rb = std::make_unique<btRigidBody>(info);
            // A zero angular factor keeps the capsules upright, the counterpart of
            // setFreezeRotation in the other world.
            rb->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(rb.get());
            bodies.push_back(std::move(rb));
        }
        // Passing kDt as the fixed step gives exactly one full step. With Bullet's default of 1/60
        // s and one substep, a call would advance less than 0.02 s.
        world.stepSimulation(kDt, 1, kDt);
    }
    // The body vectors are destroyed before world, which holds plain pointers to the bodies, so
    // they have to be taken out first.
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& b : statics) world.removeRigidBody(b.get());
    }
    void addStatic(Vec3 c, Vec3 size) {
        // Bullet takes half extents, hence the 0.5. Bodies don't own their shape, so shapes keeps
        // it alive.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        // A mass of 0 makes the body static.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(c.x, c.y, c.z));
        statics.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(statics.back().get());
    }

    // Declaration order matters: world is built from the four members above it and must be
    // destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::unique_ptr<btCapsuleShape> capsule;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// ---- ray casts ---------------------------------------------------------------------

void BM_Ray_Ours(benchmark::State& state) {
    OursWorld ours(false);
    const auto& rays = level().rays;
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const auto& [o, d] = rays[i++ % rays.size()];
        hits += ours.world->raycast(o, d, hit, kRayLength, layers::kDefaultRaycast);
        benchmark::DoNotOptimize(hit);
    }
    // Both ray benchmarks should report nearly the same rate; a clear gap means that the two
    // worlds differ.
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Ray_Ours);

void BM_Ray_Raw(benchmark::State& state) {
    RawWorld raw(false);
    const auto& rays = level().rays;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [o, d] = rays[i++ % rays.size()];
        btVector3 from(o.x, o.y, o.z);
        btVector3 to = from + btVector3(d.x, d.y, d.z) * kRayLength;
        // The callback remembers the closest hit so far, so each ray needs a new one.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        raw.world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Ray_Raw);

// ---- stepping 500 capsules -------------------------------------------------------------

void BM_Step500_Ours(benchmark::State& state) {
    OursWorld ours(true);
    int step = 0;
    for (auto _ : state) {
        Vec3 target = chaseTarget(step++);
        for (Rigidbody* rb : ours.bodies)
            rb->setVelocity(chaseVelocity(rb->position(), target, rb->velocity().y));
        ours.world->onPhysicsStep(kDt);
    }
    state.counters["us_per_body"] = benchmark::Counter(
        double(state.iterations()) * kCapsules,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Step500_Ours)->Unit(benchmark::kMillisecond);

void BM_Step500_Raw(benchmark::State& state) {
    RawWorld raw(true);
    int step = 0;
    for (auto _ : state) {
        Vec3 target = chaseTarget(step++);
        for (auto& rb : raw.bodies) {
            const btVector3& p = rb->getWorldTransform().getOrigin();
            Vec3 v = chaseVelocity(Vec3(p.x(), p.y(), p.z()), target, rb->getLinearVelocity().y());
            rb->setLinearVelocity(btVector3(v.x, v.y, v.z));
            // Setting a velocity doesn't wake a sleeping Bullet body; without this, a capsule held
            // up by a box could drop out of the simulation.
            rb->activate(true);
        }
        raw.world.stepSimulation(kDt, 1, kDt);
    }
    // The rate is bodies per second, and kInvert turns it into seconds per body: a 1 ms step gives
    // 500 / 0.001 = 500,000, inverted 2e-6 s, or 2 us.
    state.counters["us_per_body"] = benchmark::Counter(
        double(state.iterations()) * kCapsules,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Step500_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
