// The city kit's buildings: what nobody can see is left out of their meshes
// (windows and walls inside a neighbour, facades turned away from every
// camera) without changing which of the other windows are lit, and each run of
// buildings comes as a chunk drawn in full near and as plain boxes far away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "game/missions/nightcity/CityBlocks.h"
#include "game/missions/nightcity/NightCityKit.h"
#include "platform/render/Camera.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/ShadowCasterChecks.h"

namespace ob::game::citykit {
namespace {

// A tall building and a lower one against its +X wall (the shared wall at x = 6).
const std::vector<Building> kPair = {{{0, 0, 0}, {12, 20, 10}, Vec4{0.4f, 0.4f, 0.4f, 1}},
                                     {{12, 0, 0}, {12, 14, 10}, Vec4{0.3f, 0.3f, 0.3f, 1}}};
constexpr float kSharedWall = 6;

using Facet = std::tuple<float, float, float, float, float, float, float, float, float>;

// Each facet's corners with their colour, for telling whether one mesh's facets
// are all in another.
std::set<std::tuple<Facet, float, float, float>> facets(const MeshData& m) {
    std::set<std::tuple<Facet, float, float, float>> out;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec4 colour = m.colors[m.indices[t]];
        out.insert({{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}, colour.r, colour.g, colour.b});
    }
    return out;
}

// Square metres of the facets lying in the plane x = `x` with all of y above `above`.
float areaInPlaneX(const MeshData& m, float x, float above = -1) {
    float area = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const bool inPlane =
            std::abs(a.x - x) < 1e-3f && std::abs(b.x - x) < 1e-3f && std::abs(c.x - x) < 1e-3f;
        if (inPlane && std::min({a.y, b.y, c.y}) >= above - 1e-3f)
            area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Whether a facet lies wholly inside the building's box (shrunk by `inset` metres).
bool inside(const MeshData& m, std::size_t t, const Building& b, float inset) {
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = m.positions[m.indices[t + static_cast<std::size_t>(k)]];
        const Vec3 away = glm::abs(p - (b.footprintCentre + Vec3{0, b.size.y / 2, 0}));
        if (glm::any(glm::greaterThan(away, b.size / 2.0f - Vec3{inset}))) return false;
    }
    return true;
}

TEST(CityKitTest, StreetPiecesCastTheirShadowsFromTheirOutlineInPlainBoxes) {
    const std::pair<CarKind, const char*> kinds[] = {
        {CarKind::sedan, "sedan"},       {CarKind::hatchback, "hatchback"},
        {CarKind::van, "van"},           {CarKind::taxi, "taxi"},
        {CarKind::police, "police car"}, {CarKind::burnt, "burnt car"}};
    for (const auto& [kind, name] : kinds)
        test::expectCasterOf(car(kind, Vec4{1}), carCaster(kind), name);
    test::expectCasterOf(jerseyBarrier(), jerseyBarrierCaster(), "barrier");
    test::expectCasterOf(lampPost(), lampPostCaster(), "lamp post");
    test::expectCasterOf(sandbagWall(4), sandbagWallCaster(4), "sandbags");
}

// The colours a mesh's corners carry, for telling that a look from afar paints
// the same parts.
std::set<std::tuple<float, float, float>> coloursOf(const MeshData& m) {
    std::set<std::tuple<float, float, float>> out;
    for (std::uint32_t i : m.indices) out.insert({m.colors[i].r, m.colors[i].g, m.colors[i].b});
    return out;
}

TEST(CityKitTest, StreetPiecesFromAfarAreTheSameShapesAndColoursInFewerTriangles) {
    struct Case {
        MeshData near, afar;
        const char* what;
    };
    const Vec4 red{0.6f, 0.05f, 0.04f, 1};
    std::vector<Case> cases;
    for (CarKind kind : {CarKind::sedan, CarKind::hatchback, CarKind::van, CarKind::taxi,
                         CarKind::police, CarKind::burnt})
        cases.push_back({car(kind, red), carFromAfar(kind, red), "car"});
    cases.push_back({jerseyBarrier(), jerseyBarrierFromAfar(), "barrier"});
    cases.push_back({lampPost(), lampPostCaster(), "lamp post"});
    for (const Case& c : cases) {
        EXPECT_LE(c.afar.triangleCount() * 10, c.near.triangleCount() * 7) << c.what;
        const test::MeshBox n = test::boxOf(c.near), a = test::boxOf(c.afar);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(a.lo[axis], n.lo[axis], 0.03f) << c.what << ", axis " << axis;
            EXPECT_NEAR(a.hi[axis], n.hi[axis], 0.03f) << c.what << ", axis " << axis;
        }
        EXPECT_EQ(coloursOf(c.afar), coloursOf(c.near)) << c.what;
    }
}

TEST(CityKitTest, BuildingsHaveNoUndersideToCastFrom) {
    Dice dice(3);
    const BlockMeshes meshes = buildings(kPair, dice);
    EXPECT_EQ(test::undersideTriangles(meshes.walls), 0);
    EXPECT_EQ(test::undersideTriangles(meshes.blocks), 0);
    EXPECT_NEAR(test::boxOf(meshes.blocks).lo.y, 0, 1e-4f) << "they still reach the ground";
}

TEST(CityKitTest, WindowsAgainstANeighboursWallAreLeftOutAndTheOthersKeepTheirLight) {
    Dice everything(7), seen(7);
    const BlockMeshes all = buildings(kPair, everything);
    Sight sight;
    sight.walls = &kPair;
    const BlockMeshes culled = buildings(kPair, seen, sight);

    EXPECT_LT(culled.walls.triangleCount(), all.walls.triangleCount());
    EXPECT_LT(culled.litWindows.triangleCount(), all.litWindows.triangleCount());
    // The dice are rolled for the windows left out too: every lit window that
    // stays is the same window in the same colour.
    const auto lit = facets(all.litWindows);
    for (const auto& f : facets(culled.litWindows)) EXPECT_TRUE(lit.count(f));
    // None of the glass is inside the lower neighbour; above its roof the tall
    // building's wall keeps its windows.
    int aboveTheRoof = 0;
    for (const MeshData* m : {&culled.walls, &culled.litWindows})
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            EXPECT_FALSE(inside(*m, t, kPair[1], 0.01f)) << m->name << " facet " << t / 3;
            const Vec3 p = m->positions[m->indices[t]];
            if (std::abs(p.x - (kSharedWall + 0.03f)) < 0.01f && p.y > 14) ++aboveTheRoof;
        }
    EXPECT_GT(aboveTheRoof, 0);
}

TEST(CityKitTest, AWallTwoBuildingsShareIsLeftOutBelowTheLowerRoof) {
    Sight sight;
    sight.walls = &kPair;
    Dice dice(7), again(7);
    const BlockMeshes culled = buildings(kPair, dice, sight);
    const BlockMeshes all = buildings(kPair, again);
    // The walls' boxes are chamfered by 8 cm: their flat faces are 9.84 m wide.
    const float face = 10 - 2 * 0.08f;
    EXPECT_NEAR(areaInPlaneX(all.walls, kSharedWall), face * (20 - 0.16f) + face * (14 - 0.16f),
                0.5f)
        << "both buildings' walls, before";
    // Of the tall building's wall only what stands above the low roof's chamfer is left.
    const float above = (20 - 0.08f) - (14 - 0.08f);
    EXPECT_NEAR(areaInPlaneX(culled.walls, kSharedWall), face * above, 0.05f);
    EXPECT_NEAR(areaInPlaneX(culled.walls, kSharedWall, 14 - 0.08f), face * above, 0.05f);
    // The plain boxes drawn from afar (and casting the shadows) likewise.
    EXPECT_NEAR(areaInPlaneX(culled.blocks, kSharedWall), 10 * (20 - 14), 0.05f);
    EXPECT_LT(culled.blocks.triangleCount() * 4, culled.walls.triangleCount());
}

TEST(CityKitTest, FacadesTurnedAwayFromEveryCameraHaveNoWindows) {
    // A skyline building north of the ground the cameras stay over.
    const std::vector<Building> skyline = {{{0, 0, 80}, {12, 30, 10}, Vec4{0.4f, 0.4f, 0.4f, 1}}};
    Sight sight;
    sight.bounded = true;
    sight.groundLo = Vec2{-70};
    sight.groundHi = Vec2{70};
    Dice dice(3), again(3);
    const BlockMeshes culled = buildings(skyline, dice, sight);
    const BlockMeshes all = buildings(skyline, again);
    // Glass and signs stand 3 and 6 cm proud of the far wall, at z = 85.
    auto onFarSide = [](const MeshData& m) {
        int n = 0;
        for (const Vec3& p : m.positions) n += p.z > 85.02f && p.z < 85.07f;
        return n;
    };
    EXPECT_GT(onFarSide(all.walls) + onFarSide(all.litWindows), 0);
    EXPECT_EQ(onFarSide(culled.walls) + onFarSide(culled.litWindows), 0);
    EXPECT_LT(culled.walls.triangleCount(), all.walls.triangleCount());
}

class CityBlockTest : public test::EngineFixture {};

TEST_F(CityBlockTest, EachRowIsAChunkDrawnInFullNearAndAsPlainBoxesFarAway) {
    // Two rows of three with an alley between them, as the night city's inner blocks.
    std::vector<Building> block;
    for (float z : {14.0f, 0.0f})
        for (float x : {-10.0f, 0.0f, 10.0f})
            block.push_back({{x, 0, z}, {10, 20, 9}, Vec4{0.4f, 0.4f, 0.4f, 1}});
    Camera* camera = nullptr;
    loadScene([&](Scene& scene) {
        GameObject& eye = scene.create("Eye");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 60;
        Dice dice(11);
        Sight foggy;
        foggy.detailUpTo = 75;
        placeBlock(scene, "Block", block, dice, foggy);
        // A city with no fog to hide its windows draws them at every distance.
        Dice same(11);
        placeBlock(scene, "Clear Block", block, same);
    });
    int clearChunks = 0;
    for (MeshRenderer* r : engine->findObjectsOfType<MeshRenderer>()) {
        const GameObject* chunk = r->gameObject().parent();
        if (!chunk || chunk->name() != "Clear Block") continue;
        ++clearChunks;
        EXPECT_EQ(r->shadowMesh(), nullptr) << "the full walls cast their own shadows";
    }
    EXPECT_EQ(clearChunks, 2);
    std::vector<LodGroup*> chunks;
    for (LodGroup* g : engine->findObjectsOfType<LodGroup>()) chunks.push_back(g);
    ASSERT_EQ(chunks.size(), 2u) << "a row behind another across the alley is a chunk of its "
                                    "own, and only the foggy block has levels";
    for (LodGroup* chunk : chunks) {
        ASSERT_EQ(chunk->levels.size(), 2u);
        MeshRenderer* full = chunk->levels[0].renderers.at(0).get();
        MeshRenderer* plain = chunk->levels[1].renderers.at(0).get();
        ASSERT_TRUE(full && plain);
        EXPECT_LT(plain->mesh()->triangleCount() * 4, full->mesh()->triangleCount());
        EXPECT_EQ(full->shadowMesh(), plain->mesh()) << "the plain boxes cast the shadows";
        EXPECT_EQ(chunk->levels[1].screenHeight, 0) << "never culled";
        // Measured from the row's middle, not from the object at the origin.
        struct Case {
            float metres;
            std::size_t level;
        } cases[] = {{30, 0}, {70, 0}, {80, 1}, {300, 1}};
        const Vec3 middle = chunk->localReferencePoint;
        EXPECT_NEAR(middle.x, 0, 0.01f);
        for (const Case& c : cases) {
            camera->transform().setPosition(middle + Vec3{0, 1.7f, -c.metres});
            EXPECT_EQ(chunk->levelFor(*camera), c.level) << c.metres << " m";
            EXPECT_EQ(chunk->levelFor(*camera, 1.5f), c.metres > 110 ? 1u : 0u)
                << c.metres << " m, the highest levels' bias";
        }
    }
}

TEST_F(CityBlockTest, APieceShowsItsPlainLookBeyondItsDistanceWithTheSameMaterialAndShadow) {
    Camera* camera = nullptr;
    MeshRenderer* near = nullptr;
    GameObject* piece = nullptr;
    const SharedMaterial paint = material("paint", 0.4f);
    const SharedMesh caster = mesh::share(jerseyBarrierCaster());
    loadScene([&](Scene& scene) {
        GameObject& eye = scene.create("Eye");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 60;
        piece = &scene.create("Barrier");
        piece->transform().setPosition({5, 0, 0});
        near = &piece->addComponent<MeshRenderer>(mesh::share(jerseyBarrier()), paint);
        near->setShadowMesh(caster);
        showFromAfar(scene, *piece, *near, mesh::share(jerseyBarrierFromAfar()), 30);
    });
    auto* lod = piece->getComponent<LodGroup>();
    ASSERT_TRUE(lod);
    ASSERT_EQ(lod->levels.size(), 2u);
    EXPECT_EQ(lod->levels[0].renderers.at(0).get(), near);
    MeshRenderer* afar = lod->levels[1].renderers.at(0).get();
    ASSERT_TRUE(afar && afar != near);
    EXPECT_EQ(afar->sharedMaterial(), paint);
    EXPECT_EQ(afar->shadowMesh(), caster) << "both looks cast the same outline";
    EXPECT_LT(afar->mesh()->triangleCount(), near->mesh()->triangleCount());
    const struct {
        float metres;
        std::size_t level;
    } cases[] = {{5, 0}, {28, 0}, {32, 1}, {500, 1}};
    for (const auto& c : cases) {
        camera->transform().setPosition({5, 0, -c.metres});
        EXPECT_EQ(lod->levelFor(*camera), c.level) << c.metres << " m";
    }
}

}  // namespace
}  // namespace ob::game::citykit
