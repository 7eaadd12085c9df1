/*
 * Bakes navigation meshes from small scenes and checks position queries, paths, the choice of
 * sources and the reuse of baked results. A loaded scene gets its mesh from a new bake, from
 * memory or from a file in the data folder, and lastOrigin tells which. The cache tests depend on
 * that order: a relaunch drops the copy in memory, so the next load has to turn to the disk. They
 * then damage the file between launches and expect a logged message, a new bake and a usable file
 * afterwards.
 */
#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "nav/NavFixture.h"
#include "platform/core/DataDir.h"
#include "platform/nav/NavMesh.h"

namespace ob::test {
namespace {

class NavigationWorldTest : public NavFixture {
  protected:
    // A new launch: a fresh engine on the same data folder.
    void relaunch() {
        // The old engine must be gone before the new one is built; assigning directly would
        // construct the second while the first still lives. Pointers in agents die with it, so
        // agent() needs another loadWithAgents first.
        engine.reset();
        engine = std::make_unique<Engine>(Engine::Config{});
        world = &engine->addSystem<NavigationWorld>();
    }
    std::vector<std::filesystem::path> cacheFiles() const {
        std::vector<std::filesystem::path> out;
        // With an error code a missing folder gives an empty list instead of an exception. The
        // extension filter also leaves out files that were set aside as .bad.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(DataDir::path() / "navcache", ec))
            if (e.path().extension() == ".nav") out.push_back(e.path());
        return out;
    }
};

struct SampleCase {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool hit;
};

TEST_F(NavigationWorldTest, SamplePositionHonoursTheRadiusAndTheCutObstacles) {
    loadScene(buildWallLevel);
    // The mesh stops about the agent radius short of an edge, so from x = 25 the ground that ends
    // at x = 20 is roughly 5.5 m away: 2 m misses and 6.5 m hits. From inside the wall the nearest
    // mesh is about 1.4 m off, beyond the 0.8 m allowed. The roof has none, because an obstacle is
    // only cut out and never walked on.
    const SampleCase cases[] = {
        {"a metre above open ground", {5, 1, 5}, 1.5f, true},
        {"a metre above, radius too small", {5, 1, 5}, 0.5f, false},
        {"past the edge, radius too small", {25, 0, 0}, 2.0f, false},
        {"past the edge, radius large enough", {25, 0, 0}, 6.5f, true},
        {"inside the wall", {0, 1, 0}, 0.8f, false},
        {"on the wall's roof", {0, 2.5f, 3}, 1.0f, false},
        {"zero radius", {5, 0, 5}, 0.0f, false},
    };
    for (const SampleCase& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(world->samplePosition(c.point, c.maxDistance, hit), c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        // For a miss only the two flags are defined by this test; position and distance are not
        // looked at.
        if (!c.hit) continue;
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.what;
        // The baked surface follows the ground only approximately, hence the tolerance in height.
        EXPECT_NEAR(hit.position.y, 0, 0.15f) << c.what;
    }
    NavMeshHit beside;
    ASSERT_TRUE(world->samplePosition({0, 0, 0}, 3.0f, beside));
    // From the wall's centre the nearest mesh lies past its half width of 0.5 m plus the agent
    // radius; 0.4 m allows for the coarseness of the bake.
    EXPECT_GE(std::abs(beside.position.x), kWallHalfX + 0.4f) << "the wall keeps the agent radius";
}

TEST_F(NavigationWorldTest, PathsBetweenPointsReportTheirStatus) {
    loadScene(buildWallLevel);
    NavPath path;
    ASSERT_TRUE(world->calculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::complete);
    // Each half of the way round spans 8 m in x and 7 m in z, about 10.6 m, so the path is over
    // 20.7 m long where the straight line would be 16 m.
    EXPECT_GT(path.length(), 2 * std::hypot(8.0f, kWallHalfZ) - 0.5f) << "round the wall's end";
    EXPECT_LT(flatDistance(path.corners.front(), {-8, 0, 0}), 0.05f);
    EXPECT_LT(flatDistance(path.corners.back(), {8, 0, 0}), 0.05f);

    // The same path object is passed on purpose: it still holds the corners of the last result,
    // and a failed call has to clear them.
    EXPECT_FALSE(world->calculatePath({0, 20, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.length(), 0);

    EXPECT_TRUE(NavMesh::calculatePath({-8, 0, 0}, {-8, 0, 5}, path)) << "the static facade";
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavigationWorldTest, SceneWithoutMarkedGeometryHasNoNavMesh) {
    log::Capture capture;
    // An agent is placed although there is no mesh at all, so its requests and the frames at the
    // end must cope without one.
    loadWithAgents([](Scene&) {}, {{0, 0, 0}});
    EXPECT_FALSE(world->hasNavMesh());
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::none);
    EXPECT_TRUE(capture.has("no geometry marked for navigation in scene \"Test\""));
    EXPECT_FALSE(agent().setDestination({1, 0, 1}));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 5, hit));
    frames(5);
}

TEST_F(NavigationWorldTest, BrokenMeshIsLeftOutAndTheRestBakes) {
    log::Capture capture;
    auto broken = std::make_shared<MeshData>();
    broken->name = "broken";
    broken->positions = {{0, 0, 0}, {1, 0, 0}};
    // The third index points past the two vertices. Such a source is dropped as a whole, and the
    // wall level beside it still bakes.
    broken->indices = {0, 1, 7};
    loadScene([&](Scene& s) {
        buildWallLevel(s);
        addNavSource(s, "Junk", broken, {0, 0, 0}, false);
    });
    EXPECT_TRUE(capture.has(
        "mesh \"broken\" on Junk has broken triangle indices; left out of the navmesh"));
    EXPECT_TRUE(world->hasNavMesh());
}

TEST_F(NavigationWorldTest, ObstaclesAloneGiveNoWalkableSurface) {
    log::Capture capture;
    // An obstacle only removes surface, so without any ground there is nothing to cut it from.
    loadScene([](Scene& s) { addNavSource(s, "Crate", boxMesh({2, 2, 2}), {0, 0, 0}, true); });
    EXPECT_FALSE(world->hasNavMesh());
    EXPECT_TRUE(capture.has("the marked geometry has no walkable surface; no navmesh"));
}

TEST_F(NavigationWorldTest, InactiveAndDisabledSourcesAreNotBaked) {
    loadScene([](Scene& s) {
        addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
        // One box is left out through its object and the other through its component. Both are
        // probed at their centres with a reach of 0.2 m, which could not hit if a 4 m box had been
        // cut there.
        addNavSource(s, "Hidden", boxMesh({4, 2.5f, 4}), {5, 0, 5}, true).setActive(false);
        addNavSource(s, "Off", boxMesh({4, 2.5f, 4}), {-5, 0, -5}, true)
            .getComponent<NavMeshSource>()
            ->setEnabled(false);
    });
    NavMeshHit hit;
    EXPECT_TRUE(world->samplePosition({5, 0, 5}, 0.2f, hit));
    EXPECT_TRUE(world->samplePosition({-5, 0, -5}, 0.2f, hit));
}

TEST_F(NavigationWorldTest, RotatedObstacleIsCutAlongItsOwnAxes) {
    loadScene([](Scene& s) {
        addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
        addNavSource(s, "Beam", boxMesh({12, 2.5f, 1}), {0, 0, 0}, true, 90);  // now along z
    });
    NavMeshHit hit;
    // Turned by 90 degrees the beam covers z = -6 to 6 and only 1 m in x, so (0, 5) is inside it.
    // The point (5, 0) below would be covered if the rotation were ignored.
    EXPECT_FALSE(world->samplePosition({0, 0, 5}, 0.6f, hit));
    EXPECT_TRUE(world->samplePosition({5, 0, 0}, 0.2f, hit));
}

// ---- caching ------------------------------------------------------------------------

TEST_F(NavigationWorldTest, SecondLoadUsesMemoryAndSecondLaunchUsesDisk) {
    loadScene(buildWallLevel);
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::baked);
    ASSERT_EQ(cacheFiles().size(), 1u);

    // Loads the same scene again in the running engine, where the mesh is still in memory.
    engine->loadScene(0);
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::memoryCache);

    relaunch();
    loadScene(buildWallLevel);
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::diskCache);
    NavPath path;
    EXPECT_TRUE(world->calculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::complete);
}

TEST_F(NavigationWorldTest, ChangedGeometryOrSettingsBakeAgain) {
    loadScene(buildWallLevel);
    loadScene([](Scene& s) {
        addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
        // The same wall moved by 0.5 m. The mesh data is unchanged, so the cache has to tell the
        // levels apart by the placement as well.
        addNavSource(s, "Wall", boxMesh({1, 2.5f, 14}), {0.5f, 0, 0}, true);
    });
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::baked);

    NavBakeSettings wide = world->settings();
    wide.agentRadius = 1.0f;
    world->setSettings(wide);
    // This level was already baked above, but with another radius; a result kept for the old
    // settings must not be used.
    loadScene(buildWallLevel);
    EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::baked);
    NavMeshHit beside;
    ASSERT_TRUE(world->samplePosition({0, 0, 0}, 3.0f, beside));
    EXPECT_GE(std::abs(beside.position.x), kWallHalfX + 0.9f);
    // Three bakes leave three files, so a changed level or setting does not replace the results of
    // the others.
    EXPECT_EQ(cacheFiles().size(), 3u);
}

struct Corruption {
    const char* what;
    void (*apply)(std::string& bytes);
};

TEST_F(NavigationWorldTest, CorruptCacheFileLogsAndBakesAgain) {
    const Corruption cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
        {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
        {"foreign magic", [](std::string& b) { b.replace(0, 4, "JUNK"); }},
    };
    loadScene(buildWallLevel);
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::filesystem::path file = cacheFiles().front();
    // Each round damages the file that the previous round wrote anew, so one path serves all
    // cases.
    for (const Corruption& c : cases) {
        std::string bytes;
        ASSERT_TRUE(readWholeFile(file, bytes));
        c.apply(bytes);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the next launch reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        // Without a relaunch the copy in memory would answer and the damaged file would never be
        // read.
        relaunch();
        log::Capture capture;
        loadScene(buildWallLevel);
        EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::baked) << c.what;
        bool logged = false;
        for (const auto& line : capture.lines())
            logged |= line.level == log::Level::warning &&
                      line.message.find("baking again") != std::string::npos;
        EXPECT_TRUE(logged) << c.what;
        NavMeshHit hit;
        EXPECT_TRUE(world->samplePosition({5, 0, 5}, 0.5f, hit)) << c.what;

        // A second launch shows that the new bake replaced the damaged file and did not just serve
        // the one load.
        relaunch();
        loadScene(buildWallLevel);
        EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::diskCache) << c.what << ": rewritten";
    }
}

// A cache file whose checksum is made to match but whose first tile lies about
// itself: Detour would read past the tile (or crash) if it ever saw it.
struct CraftedTile {
    const char* what;
    // A case edits either the header copy, which the test writes back afterwards, or the polygon
    // bytes in place.
    void (*apply)(dtMeshHeader& header, std::string& bytes, std::size_t headerAt);
};

std::size_t firstPolyOffset(const dtMeshHeader& h, std::size_t headerAt) {
    // Rounds up to a multiple of four, e.g. 13 to 16 and 16 to 16. Detour stores the header, then
    // the vertices with three floats each, then the polygons, each block padded this way.
    auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    return headerAt + align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount);
}

void rewriteChecksum(std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over everything before the sum
    // The last eight bytes hold the sum and stay out of it: for 100 bytes, 0 to 91 are hashed and
    // 92 to 99 are overwritten. The input must have at least eight bytes.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    std::memcpy(bytes.data() + bytes.size() - 8, &h, 8);
}

TEST_F(NavigationWorldTest, CraftedCacheWithAMatchingChecksumIsSetAsideAndBakedAgain) {
    const CraftedTile cases[] = {
        {"polygon count inflated",
         [](dtMeshHeader& h, std::string&, std::size_t) { h.polyCount *= 100; }},
        {"vertex count negative",
         [](dtMeshHeader& h, std::string&, std::size_t) { h.vertCount = -5; }},
        {"BV nodes beyond the tile",
         [](dtMeshHeader& h, std::string&, std::size_t) { h.bvNodeCount += 1000000; }},
        {"polygon vertex out of range",
         [](dtMeshHeader& h, std::string& b, std::size_t at) {
             // Copied out and back because the polygon's place in the byte string need not be
             // aligned for direct access.
             dtPoly p;
             std::memcpy(&p, b.data() + firstPolyOffset(h, at), sizeof p);
             p.verts[0] = 0xfff0;
             std::memcpy(b.data() + firstPolyOffset(h, at), &p, sizeof p);
         }},
        {"neighbour out of range",
         [](dtMeshHeader& h, std::string& b, std::size_t at) {
             dtPoly p;
             std::memcpy(&p, b.data() + firstPolyOffset(h, at), sizeof p);
             // Detour marks a link to another tile with the bit 0x8000. It is clear here, so the
             // value reads as a neighbour within the same tile, far beyond its polygons.
             p.neis[0] = 0x7ff0;
             std::memcpy(b.data() + firstPolyOffset(h, at), &p, sizeof p);
         }},
    };
    loadScene(buildWallLevel);
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::filesystem::path file = cacheFiles().front();
    std::string good;
    ASSERT_TRUE(readWholeFile(file, good));
    // magic, Detour version, geometry key, mesh parameters, tile count, first tile's size
    const std::size_t headerAt = 8 + 4 + 8 + sizeof(dtNavMeshParams) + 4 + 4;
    for (const CraftedTile& c : cases) {
        std::string bytes = good;
        dtMeshHeader header;
        std::memcpy(&header, bytes.data() + headerAt, sizeof header);
        // If the file layout ever changes, the test stops here instead of altering bytes at the
        // wrong place and passing for another reason.
        ASSERT_EQ(header.magic, DT_NAVMESH_MAGIC) << "the layout this test crafts";
        c.apply(header, bytes, headerAt);
        std::memcpy(bytes.data() + headerAt, &header, sizeof header);
        // Has to come after the header is written back, since the sum covers it. With a matching
        // sum only the check of the tile itself can reject the file.
        rewriteChecksum(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        relaunch();
        log::Capture capture;
        loadScene(buildWallLevel);
        EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::baked) << c.what;
        bool logged = false;
        for (const auto& line : capture.lines())
            logged |= line.message.find("bad tile 0") != std::string::npos &&
                      line.message.find("set aside") != std::string::npos;
        EXPECT_TRUE(logged) << c.what;
        std::string aside;
        EXPECT_TRUE(readWholeFile(file.string() + ".bad", aside)) << c.what;
        // Compared in each round, so the file set aside must be the one just crafted and not one
        // left from an earlier case.
        EXPECT_EQ(aside, bytes) << c.what << ": the crafted file is kept for inspection";
        NavMeshHit hit;
        EXPECT_TRUE(world->samplePosition({5, 0, 5}, 0.5f, hit)) << c.what;

        relaunch();
        loadScene(buildWallLevel);
        EXPECT_EQ(world->lastOrigin(), NavMeshOrigin::diskCache) << c.what << ": rewritten";
    }
}

TEST_F(NavigationWorldTest, AgentsInAPersistentSceneMoveOntoTheNextSceneMesh) {
    loadScene(buildWallLevel);
    GameObject& keeper = engine->activeScene()->create("Dog");
    keeper.transform().setPosition({-8, 0, 12});
    NavMeshAgent& dog = keeper.addComponent<NavMeshAgent>();
    engine->keepAcrossLoads(keeper);
    engine->registerScene(1, "Other", [](Scene& s) {
        addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
    });
    engine->loadScene(1);
    EXPECT_TRUE(dog.isOnNavMesh());
    // The reference stays valid because the object outlives the load. The straight way to the goal
    // is 20 m and passes x = 0 at z = 6, where the previous scene had its wall.
    ASSERT_TRUE(dog.setDestination({8, 0, 0}));
    seconds(6);
    EXPECT_LT(flatDistance(dog.transform().position(), {8, 0, 0}), 0.5f);
}

}  // namespace
}  // namespace ob::test
