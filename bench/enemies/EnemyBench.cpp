// 50, 500 and 1000 walking zombies (the eight templates in turn) chase a player
// who runs a 40 m circle through a 200 x 200 m level of 300 solid boxes. One
// iteration is one rendered frame holding exactly one physics step of 0.02 s:
// the zombies' AI, the crowd, the physics step, the animators and the rigs.
// "per_zombie_step" is the time of one zombie's share of a step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/ZombieNormal.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/vocabulary/WorldNames.h"
#include "nav/NavTestGeometry.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace ob::game {
namespace {

// Serves both as the frame time and as the time base of the player's path. It has to equal the
// physics step, or a frame would no longer hold exactly one.
constexpr float kStep = 0.02f;
constexpr float kLevelSize = 200;
constexpr int kBoxes = 300;
constexpr float kPlayerSpeed = 4;    // m/s
// This is the radius: a lap is about 251 m and takes about 63 s, or some 3140 steps.
constexpr float kPlayerCircle = 40;  // m
constexpr int kWarmUpSteps = 150;    // 3 s: awake, paths planned, running

void buildLevel(Scene& s) {
    // A fixed seed gives the same level in every run, so figures can be compared.
    std::mt19937 rng(7);
    // Box centres stay 5 m inside the edge. The widest box, 6 x 6 m, reaches 4.24 m from its
    // centre at the corners, so none hangs over the edge at any yaw.
    std::uniform_real_distribution<float> pos(-kLevelSize / 2 + 5, kLevelSize / 2 - 5);
    std::uniform_real_distribution<float> side(2, 6), tall(2, 4), yaw(0, 90);
    GameObject& ground =
        test::addNavSource(s, "Ground", test::groundMesh(kLevelSize), {0, 0, 0}, false);
    auto& floor = ground.addComponent<BoxCollider>();
    floor.setSize({kLevelSize, 1, kLevelSize});
    // The floor is 1 m thick, so a centre at -0.5 puts its top at y = 0, the height of the ground
    // mesh.
    floor.setCenter({0, -0.5f, 0});
    for (int i = 0; i < kBoxes; ++i) {
        // Braces evaluate their values from left to right, which fixes the order of the random
        // draws. Parentheses would leave the order to the compiler and could change the level.
        const Vec3 size{side(rng), tall(rng), side(rng)};
        const Vec3 at{pos(rng), 0, pos(rng)};
        GameObject& box = test::addNavSource(s, "Box", test::boxMesh(size), at, true, yaw(rng));
        auto& solid = box.addComponent<BoxCollider>();
        solid.setSize(size);
        // The box stands on the ground, so its centre is half its height up. Mesh and collider
        // share `size`, which keeps navigation and physics in agreement.
        solid.setCenter({0, size.y / 2, 0});
    }
    GameObject& p = s.create("Player");
    p.setTag("Player");
    p.setLayer(layers::Player);
    // The same point as playerAt(0), so the first frame doesn't make the player jump.
    p.transform().setPosition({kPlayerCircle, 1, 0});
    auto& capsule = p.addComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    GameObject& cam = s.create("Main Camera", &p);
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.addComponent<StressReceiver>();
    p.addComponent<PlayerMovementScript>();
}

Vec3 playerAt(int step) {
    // Distance run divided by the radius is the angle in radians: 0.08 m per step over 40 m is
    // 0.002, so step 785 is about a quarter of a lap.
    const float angle = step * kStep * kPlayerSpeed / kPlayerCircle;
    return {std::cos(angle) * kPlayerCircle, 1, std::sin(angle) * kPlayerCircle};
}

// The constructor does all the setup and the warm-up, so the timed loop contains nothing but
// frame().
struct Chase {
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    int step = 0;

    explicit Chase(int zombies) {
        log::setQuiet(true);
        DataDir::set(std::filesystem::temp_directory_path() / "outbreak-enemies-bench");
        engine = std::make_unique<Engine>(Engine::Config{});
        engine->addSystem<PhysicsWorld>();
        NavBakeSettings nav;
        // Has to stay above the largest zombie count passed to the benchmark, now 1000.
        nav.maxAgents = 1100;
        engine->addSystem<NavigationWorld>(nav);
        engine->addSystem<AnimationSystem>();
        engine->addSystem<AudioSystem>(*engine);
        registerEnemyTemplates(*engine);
        engine->registerScene(0, "Chase", buildLevel);
        engine->loadScene(0);
        player = engine->findWithTag("Player");
        auto& world = *engine->system<NavigationWorld>();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-kLevelSize / 2 + 2, kLevelSize / 2 - 2);
        // Counts placed zombies, not attempts: a refused point is simply drawn again.
        for (int spawned = 0; spawned < zombies;) {
            NavMeshHit hit;
            const Vec3 at{pos(rng), 0, pos(rng)};
            // The distance is from the middle of the level, not from the player: (8, 0, 12) is
            // 14.4 m out and refused.
            if (glm::length(at) < 15 || !world.samplePosition(at, 1.0f, hit)) continue;
            // `spawned` advances only on success, so the templates stay evenly shared: of 50
            // zombies, two of the eight kinds get 7 and the others 6.
            auto kind = kWalkingZombieTemplates[spawned % kWalkingZombieTemplates.size()];
            engine->instantiate(kind, hit.position)->getComponent<ZombieNormal>()->startwait = 0;
            ++spawned;
        }
        for (int i = 0; i < kWarmUpSteps; ++i) frame();
    }
    void frame() {
        // Moves the player before the frame, so the zombies chase this step's position. The
        // warm-up uses steps 0 to 149, and measuring starts at step 150.
        player->transform().setPosition(playerAt(step++));
        engine->runFrame(kStep);
    }
};

void BM_ZombiesChasing(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    // The library may call this function several times to settle on an iteration count; each call
    // builds a new Chase, so each starts from the same state.
    Chase chase(zombies);
    for (auto _ : state) chase.frame();
    // The rate flag divides all zombie steps by the measured time and the invert flag turns that
    // into time per step. With 1000 zombies, 100 iterations in 0.5 s are 200000 steps per second,
    // shown as 5 microseconds.
    state.counters["per_zombie_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * zombies,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZombiesChasing)->Arg(50)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ob::game
