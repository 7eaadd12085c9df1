// A 200 x 200 m level with 300 boxes; 50, 500 and 1000 zombies chase one player
// who runs a circle. Our agents (NavMeshAgent through NavigationWorld) against a
// raw dtCrowd on the same navmesh, settings and retargeting, per physics step
// of 0.02 s. Also: loading the baked navmesh from the disk cache.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "NavBake.h"
#include "nav/NavTestGeometry.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"

namespace ob {
namespace {

constexpr float kStep = 0.02f;
constexpr float kLevelSize = 200;
constexpr int kBoxes = 300;
constexpr float kPlayerSpeed = 4;    // m/s
constexpr float kPlayerCircle = 40;  // m
constexpr int kWarmUpSteps = 100;    // 2 s: paths planned before timing
constexpr float kSlideLimit = 1.5f;  // the same retarget rule as NavMeshAgent

void buildLevel(Scene& s) {
    // Each benchmark calls this builder, and the fixed seed gives them all the same boxes. The
    // order of the draws is part of the level, so a new draw in between would move what follows.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kLevelSize / 2 + 5, kLevelSize / 2 - 5);
    std::uniform_real_distribution<float> side(2, 6), tall(2, 4), yaw(0, 90);
    test::addNavSource(s, "Ground", test::groundMesh(kLevelSize), {0, 0, 0}, false);
    for (int i = 0; i < kBoxes; ++i) {
        const Vec3 size{side(rng), tall(rng), side(rng)};
        const Vec3 at{pos(rng), 0, pos(rng)};
        test::addNavSource(s, "Box" + std::to_string(i), test::boxMesh(size), at, true, yaw(rng));
    }
}

Vec3 playerAt(int step) {
    // A step moves the player 0.02 * 4 = 0.08 m along the circle, or 0.002 rad. The warm-up of 100
    // steps therefore covers 8 m.
    const float angle = step * kStep * kPlayerSpeed / kPlayerCircle;
    return {std::cos(angle) * kPlayerCircle, 0, std::sin(angle) * kPlayerCircle};
}

// Zombie start points on the mesh, the same for both sides.
std::vector<Vec3> spawnPoints(NavigationWorld& world, int count) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kLevelSize / 2 + 2, kLevelSize / 2 - 2);
    std::vector<Vec3> out;
    // Rejected points are drawn again, so the result holds exactly count entries. This needs a
    // level with reachable mesh more than 15 m from the centre, or the loop would not end.
    while (static_cast<int>(out.size()) < count) {
        NavMeshHit hit;
        const Vec3 p{pos(rng), 0, pos(rng)};
        // Keeps the point found on the mesh, not the drawn one, which may lie a little off it.
        if (glm::length(p) > 15 && world.samplePosition(p, 1.0f, hit)) out.push_back(hit.position);
    }
    return out;
}

// A data folder of our own, holding the navmesh cache between benchmarks.
struct BenchData {
    BenchData() {
        log::setQuiet(true);
        folder = std::filesystem::temp_directory_path() / "outbreak-nav-bench";
        // Clears what an earlier process may have left, so the first load of this run has to bake
        // instead of reading an old cache.
        std::filesystem::remove_all(folder);
        DataDir::set(folder);
    }
    ~BenchData() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};
// The folder is set up on the first call and removed at exit; later calls change nothing, so the
// cache of one benchmark serves the next. Each benchmark calls this before it creates its engine,
// because the data folder must be set by then.
BenchData& benchData() {
    static BenchData data;
    return data;
}

// ---- ours ------------------------------------------------------------------------

void BM_OurAgents(benchmark::State& state) {
    benchData();
    const int count = static_cast<int>(state.range(0));
    Engine engine(Engine::Config{});
    auto& world = engine.addSystem<NavigationWorld>();
    engine.registerScene(0, "Level", buildLevel);
    engine.loadScene(0);
    std::vector<NavMeshAgent*> agents;
    // Agents are added after the scene has loaded, since picking their places needs the finished
    // navmesh. Each object is moved to its place before it gets its agent.
    for (const Vec3& p : spawnPoints(world, count)) {
        GameObject& o = engine.activeScene()->create("Zombie");
        o.transform().setPosition(p);
        agents.push_back(&o.addComponent<NavMeshAgent>());
    }
    int step = 0;
    auto chase = [&] {
        const Vec3 player = playerAt(step++);
        for (NavMeshAgent* a : agents) a->setDestination(player);
        // Steps the navigation world directly and not through an engine frame, so the figure
        // leaves out the rest of the frame, as the raw crowd's does.
        world.step(kStep);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) chase();
    // The step number runs on from the warm-up, so the player does not jump when timing starts. In
    // the counter below, 500 agents and 1.6 ms a step come out as 3.2 µs.
    for (auto _ : state) chase();
    // Seconds per agent per step (printed with an SI prefix: 3.2u is 3.2 µs).
    state.counters["per_agent_step"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- raw dtCrowd -----------------------------------------------------------------

void BM_RawCrowd(benchmark::State& state) {
    benchData();
    const int count = static_cast<int>(state.range(0));
    // The same scene, settings and baked tiles as ours.
    Engine engine(Engine::Config{});
    // This world supplies the spawn points and settings. The raw crowd walks on a mesh of its own,
    // baked below from the same scene.
    auto& world = engine.addSystem<NavigationWorld>();
    engine.registerScene(0, "Level", buildLevel);
    engine.loadScene(0);
    const std::vector<Vec3> spawns = spawnPoints(world, count);
    const NavBakeSettings settings = world.settings();
    auto baked = bakeNavMesh(gatherNavGeometry(*engine.activeScene()), settings);
    DetourNavMeshPtr mesh = createDetourNavMesh(*baked);

    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // 2048 is the size of the query's node pool, which bounds how far a search can spread.
    query->init(mesh.get(), 2048);
    dtCrowd* crowd = dtAllocCrowd();
    // The second argument is the largest agent radius the crowd has to handle, kept at 1 m or more
    // here.
    crowd->init(settings.maxAgents, std::max(1.0f, settings.agentRadius * 2), mesh.get());
    dtQueryFilter filter;
    // The same filter serves the nearest-polygon lookup and, through slot 0, the crowd's path
    // searches. If they differed, a target could be picked on a polygon that the agents may not
    // enter.
    filter.setIncludeFlags(kWalkableFlag);
    *crowd->getEditableFilter(0) = filter;
    // The agents' default avoidance level (AvoidanceQuality::low).
    dtObstacleAvoidanceParams low = *crowd->getObstacleAvoidanceParams(0);
    low.velBias = 0.5f;
    low.adaptiveDivs = 5;
    low.adaptiveRings = 2;
    low.adaptiveDepth = 1;
    // The copy of slot 0 is written back with four values changed. It takes effect because
    // obstacleAvoidanceType below selects slot 0.
    crowd->setObstacleAvoidanceParams(0, &low);

    // Empty braces set the remaining fields to zero, and that makes the agents use query filter 0.
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8;
    params.maxSpeed = 3.5f;
    // Both ranges grow with the radius: 0.5 * 12 = 6 m for looking at neighbours and 0.5 * 30 = 15
    // m for shortening the path.
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    std::vector<int> ids;
    // These two run parallel to ids. planned holds the target of the last full request and is not
    // updated when a target is merely slid, so small moves add up until they reach the slide
    // limit.
    std::vector<Vec3> planned(spawns.size());
    std::vector<bool> hasTarget(spawns.size(), false);
    const Vec3 extents = settings.placementHalfExtents * 2.0f;
    // The vector's x, y and z lie next to each other, so the address of x can stand for the float
    // array that Detour expects.
    for (const Vec3& p : spawns) ids.push_back(crowd->addAgent(&p.x, &params));

    int step = 0;
    auto chase = [&] {
        const Vec3 player = playerAt(step++);
        dtPolyRef ref = 0;
        float onMesh[3];
        // All agents chase the same player, so one lookup a step is enough for them.
        query->findNearestPoly(&player.x, &extents.x, &filter, &ref, onMesh);
        // A ref of 0 means that no polygon was found near the player. The loop is then skipped and
        // the agents keep their old targets.
        for (std::size_t i = 0; ref && i < ids.size(); ++i) {
            dtCrowdAgent* ag = crowd->getEditableAgent(ids[i]);
            const Vec3 target{onMesh[0], onMesh[1], onMesh[2]};
            // At 0.08 m a step the player needs about 19 steps to get 1.5 m away from the planned
            // point, so most steps get by without a new path.
            const bool nearPlan = hasTarget[i] && glm::distance(target, planned[i]) < kSlideLimit;
            hasTarget[i] = true;
            const bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            // Asking again while a request is still pending would replace it and start the search
            // over, and with a target that moves each step it might not finish.
            if (pending) continue;
            if (nearPlan && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                // A partial path ends short of its target, so there is no end to slide. It is kept
                // until the player has moved past the slide limit.
                if (ag->partial) continue;
                // Sliding moves the end of the corridor over the mesh without a path search, but
                // it can stop early at a wall. The end must therefore lie within 1 cm of the
                // wanted point (1e-4 is the squared distance); otherwise the full request below
                // takes over.
                if (ag->corridor.moveTargetPosition(onMesh, query, &filter) &&
                    dtVdist2DSqr(ag->corridor.getTarget(), onMesh) < 1e-4f) {
                    // The agent's own target has to follow the corridor's new end, or a later
                    // replan would head for the old one.
                    ag->targetRef = ag->corridor.getLastPoly();
                    dtVcopy(ag->targetPos, ag->corridor.getTarget());
                    continue;
                }
            }
            crowd->requestMoveTarget(ids[i], ref, onMesh);
            planned[i] = target;
        }
        crowd->update(kStep, nullptr);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) chase();
    for (auto _ : state) chase();
    // Seconds per agent per step (printed with an SI prefix: 3.2u is 3.2 µs).
    state.counters["per_agent_step"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The crowd and the query hold plain pointers to the mesh, so they are freed by hand here,
    // before the mesh's owner goes out of scope.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

// ---- navmesh loading -----------------------------------------------------------------

// A mission load: the scene activates and the navmesh comes from the disk cache.
void BM_LoadNavMeshFromDiskCache(benchmark::State& state) {
    benchData();
    Engine engine(Engine::Config{});
    auto& world = engine.addSystem<NavigationWorld>();
    engine.registerScene(0, "Level", buildLevel);
    engine.loadScene(0);  // bakes once and writes the cache (if no earlier benchmark did)
    for (auto _ : state) {
        // Forces the bake call past the memory cache, which would otherwise answer from the second
        // iteration on at the latest. Clearing it is part of the measured time.
        world.clearMemoryCache();
        world.bake(*engine.activeScene());
        // A fresh bake would also succeed, only far more slowly, so the origin is checked to keep
        // such a time from passing as a disk load.
        if (world.lastOrigin() != NavMeshOrigin::diskCache)
            state.SkipWithError("not loaded from disk");
    }
}

void BM_LoadNavMeshFromMemoryCache(benchmark::State& state) {
    benchData();
    Engine engine(Engine::Config{});
    auto& world = engine.addSystem<NavigationWorld>();
    engine.registerScene(0, "Level", buildLevel);
    engine.loadScene(0);
    // Unlike the disk benchmark, this one leaves the memory cache filled between calls.
    for (auto _ : state) world.bake(*engine.activeScene());
}

void BM_BakeLevel(benchmark::State& state) {
    benchData();
    Engine engine(Engine::Config{});
    engine.registerScene(0, "Level", buildLevel);
    engine.loadScene(0);
    // Gathered once outside the loop, so only the bake is timed. This engine has no
    // NavigationWorld, and bakeNavMesh is called directly, so no cache of that world comes into
    // play.
    const NavGeometry geometry = gatherNavGeometry(*engine.activeScene());
    for (auto _ : state) benchmark::DoNotOptimize(bakeNavMesh(geometry, NavBakeSettings{}));
}

BENCHMARK(BM_OurAgents)->Arg(50)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCrowd)->Arg(50)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadNavMeshFromDiskCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNavMeshFromMemoryCache)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at three because each one bakes the whole level.
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ob
