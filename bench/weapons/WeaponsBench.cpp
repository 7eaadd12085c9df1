// What a shot costs in a level of city scale: 200 x 200 m, 400 static blocks
// with surface tags, 60 zombie-shaped targets with a body and a head collider,
// built from a fixed seed.
//
//   BM_BulletRayAndRouting   one bullet's ray and its routing (no effect spawned)
//   BM_BulletLifetime        a real bullet template: spawn, its frame, the
//                            impact effect, removal (one frame of the level each)
//   BM_ShotgunMagazine       a full magazine (6 shells of 4 pellet rays), routed;
//                            reported per shell
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "game/records/bl_DamageDelegate.h"
#include "game/weapons/BulletShotGunScript.h"
#include "game/weapons/HitRouting.h"
#include "game/weapons/HitTargets.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ob;
using namespace ob::game;

constexpr int kBlocks = 400;
constexpr int kZombies = 60;
constexpr int kMagazine = 6;
constexpr float kFrame = 1.0f / 60;

// Adds up the damage and never dies or removes itself, so the city holds the same targets from the
// first pass to the last.
struct Target : Component, WalkingZombieTarget {
    int taken = 0;
    void damage(int amount, bool) override { taken += amount; }
};

struct City {
    std::unique_ptr<Engine> engine;
    std::vector<std::pair<Vec3, Vec3>> shots;  // origin, direction toward a zombie or a wall
};

// Built on the first call and shared by the three benchmarks, so what one leaves in the level is
// there for the next.
City& city() {
    static City c = [] {
        log::setQuiet(true);
        City out;
        out.engine = std::make_unique<Engine>(Engine::Config{});
        out.engine->addSystem<PhysicsWorld>();
        registerWeaponTemplates(*out.engine);
        // A fixed seed repeats the city from run to run. The distributions' output is up to the
        // standard library, so another library may lay it out differently.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> coord(-95, 95), edge(2, 12), height(3, 20);
        const char* surfaces[] = {"Concrete", "Metal", "Wood", "Glass", "Rock", "Destructible"};
        std::vector<Vec3> zombies;
        // The builder captures the generator and the zombie list by reference, so the scene has to
        // be built while this initialiser is still running.
        out.engine->registerScene(0, "City", [&](Scene& scene) {
            GameObject& ground = scene.create("Ground");
            ground.setTag("Dirt");
            // Half the 1 m thickness below zero puts the top of the ground at y = 0.
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>().setSize({200, 1, 200});
            for (int i = 0; i < kBlocks; ++i) {
                GameObject& b = scene.create("Block");
                b.setTag(surfaces[i % 6]);
                // Braces draw the numbers from left to right. Parentheses would leave the order to
                // the compiler and could change the city.
                Vec3 size{edge(rng), height(rng), edge(rng)};
                b.transform().setPosition({coord(rng), size.y / 2, coord(rng)});
                b.addComponent<BoxCollider>().setSize(size);
            }
            for (int i = 0; i < kZombies; ++i) {
                // 0.9 is half the 1.8 m body, so the feet stand on the ground.
                Vec3 at{coord(rng), 0.9f, coord(rng)};
                zombies.push_back(at);
                GameObject& z = scene.create("Zombie");
                z.setTag("Zombie");
                z.transform().setPosition(at);
                z.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.4f});
                z.addComponent<Target>();
                GameObject& head = scene.create("Head", &z);
                head.setTag("ZombieHead");
                // The offset is from the body's centre: the head sits at 0.9 + 1.1 = 2.0 m and
                // spans 1.85 to 2.15, just clear of the body's top at 1.8.
                head.transform().setLocalPosition({0, 1.1f, 0});
                head.addComponent<BoxCollider>().setSize(Vec3{0.3f});
            }
        });
        out.engine->loadScene(0);
        // One frame runs before any timing, and the zombie list is read only after it.
        out.engine->runFrame(kFrame);
        for (const Vec3& z : zombies) {
            // The shooter stands about 18 m off (15 and 10 along the axes) at a height of 1.7 m.
            // Each zombie gets two shots, one at the top of its body and one at its centre, 120 in
            // all; a block in between may stop either.
            Vec3 from = z + Vec3{15, 0.8f, 10};
            out.shots.push_back({from, glm::normalize(z + Vec3{0, 0.9f, 0} - from)});
            out.shots.push_back({from, glm::normalize(z - from)});
        }
        return out;
    }();
    return c;
}

void BM_BulletRayAndRouting(benchmark::State& state) {
    City& c = city();
    const ImpactSettings noEffects;  // routing only
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // Cycles through the shots, so the cost is averaged over near and far hits and not tied to
        // one lucky ray.
        const auto& [from, dir] = c.shots[i++ % c.shots.size()];
        RaycastHit hit;
        if (Physics::raycast(from, dir, hit, 1000000, layers::kAll)) {
            resolveShotHit(hit, ProjectileKind::bullet, 30, noEffects);
            ++hits;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // The share of rays that hit a collider: 1 means none left the level. A change here means the
    // timings cover different work.
    state.counters["hit_rate"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletRayAndRouting);

void BM_BulletLifetime(benchmark::State& state) {
    City& c = city();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, dir] = c.shots[i++ % c.shots.size()];
        c.engine->instantiate(weapon_templates::bullet, from, lookRotation(dir));
        // The only benchmark of the three that advances the engine, so its time includes a frame
        // of the whole level. The step is fixed, whatever the real time taken.
        c.engine->runFrame(kFrame);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BulletLifetime);

void BM_ShotgunMagazine(benchmark::State& state) {
    City& c = city();
    const ImpactSettings noEffects;
    BulletShotGunScript spread;  // offsets as a shell draws them
    // Four fixed x and y pairs in place of random draws, so every pass fires the same pattern.
    spread.randx = 0.05f, spread.randy = 0.03f, spread.randx1 = 0.07f, spread.randy1 = 0.02f;
    spread.randx2 = 0.04f, spread.randy2 = 0.06f, spread.randx3 = 0.01f, spread.randy3 = 0.08f;
    std::size_t i = 0;
    for (auto _ : state) {
        for (int shell = 0; shell < kMagazine; ++shell) {
            const auto& [from, dir] = c.shots[i++ % c.shots.size()];
            int ray = 1;
            for (Vec3 d : spread.pelletDirections(dir)) {
                RaycastHit hit;
                if (Physics::raycast(from, d, hit, 1000000, layers::kAll))
                    resolveShotHit(hit, ProjectileKind::pellet, kPelletDamage, noEffects, ray);
                // Counts misses too, so a number stays with its pellet.
                ++ray;
            }
        }
    }
    // Items are shells: 1000 passes count as 6000, each of them four rays.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMagazine);
}
BENCHMARK(BM_ShotgunMagazine);

}  // namespace
