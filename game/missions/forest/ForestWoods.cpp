/*
 * Builds the forest's static world from one seeded Dice: two rings of spawn positions come first,
 * then the floor, then the woods, which keep their trunks away from those positions, and last the
 * clearing's cover, which draws no random numbers. The earlier steps consume one shared random
 * stream, so an extra draw in one of them changes what follows. Solid scenery pairs what is
 * rendered with a collider and a navmesh source, while grass and the campfire are only rendered.
 * Lighting, mist and wind have their own entry point, which shares no state with the build.
 */
#include "game/missions/forest/ForestWoods.h"

#include <cmath>
#include <string>

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/nightcity/NightCityKit.h"
#include "game/stage/SceneLook.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game {

namespace {

using citykit::at;
using citykit::Dice;

constexpr float kTwoPi = 6.2831853f;
constexpr float kGroundSize = 260;    // metres across
constexpr float kWoodsEdge = 100;     // metres from the centre to the last trees
constexpr float kTreeSpacing = 3.4f;  // metres at the least between trunks
// A target rather than a guarantee: woods() gives up after 20000 candidates, so a wider spacing or
// a larger clearance can leave fewer trees than this.
constexpr int kTreeCount = 420;
// This ring lies inside the tree belt, which runs from 15 to 100 m, so the woods must leave gaps
// for it.
constexpr float kSpawnRingMin = 34, kSpawnRingMax = 44;
constexpr int kSpawnPoints = 20;
constexpr float kSpawnClearance = 2.5f;  // metres kept free of trunks round a spawn point

constexpr Vec4 kEarth{0.09f, 0.1f, 0.07f, 1};
constexpr Vec4 kMoss{0.1f, 0.15f, 0.08f, 1};
constexpr Vec4 kBark{0.2f, 0.15f, 0.11f, 1};
constexpr Vec4 kNeedles{0.09f, 0.2f, 0.14f, 1};
constexpr Vec4 kBlade{0.16f, 0.26f, 0.12f, 1};
constexpr Vec4 kStone{0.32f, 0.33f, 0.34f, 1};
constexpr Vec4 kLog{0.27f, 0.2f, 0.14f, 1};

GameObject& staticPiece(Scene& scene, const std::string& name, const char* tag,
                        GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    return o;
}

void ground(Scene& scene, Dice& dice) {
    GameObject& g = staticPiece(scene, "Forest Floor", "Dirt");
    std::vector<MeshData> keep;
    keep.reserve(2);
    keep.push_back(mesh::plane({kGroundSize, kGroundSize}, kEarth, 16));
    keep.push_back(mesh::cylinder(1, 0.02f, kMoss, 10));
    std::vector<mesh::Part> parts{{&keep[0], at({0, 0, 0}), Vec4{1}}};
    // Merged while parts holds nothing but the bare plane, so the navmesh gets a flat sheet.
    // Moving this below the loop would bake the moss discs into it.
    MeshData walkable = mesh::merge(parts, "forest navigation");
    // Moss and leaf litter, so the floor is not one flat colour.
    for (int i = 0; i < 160; ++i) {
        float a = dice.range(0.0f, kTwoPi), r = dice.range(2.0f, kWoodsEdge);
        float shade = dice.range(0.7f, 1.3f);
        parts.push_back({&keep[1],
                         at({r * std::sin(a), 0.01f, r * std::cos(a)}, dice.range(0.0f, 180.0f),
                            {dice.range(1.5f, 5.0f), 1, dice.range(1.0f, 3.5f)}),
                         Vec4{shade, shade, shade, 1}});
    }
    auto& look = g.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "forest floor")));
    look.castShadows = false;
    auto& floor = g.addComponent<BoxCollider>();
    floor.setSize({kGroundSize, 1, kGroundSize});
    // The box is 1 m thick and centred half a metre down, which puts its top face at y = 0, level
    // with the plane.
    floor.setCenter({0, -0.5f, 0});
    staticPiece(scene, "Floor Navigation", "Dirt", &g)
        .addComponent<NavMeshSource>(mesh::share(std::move(walkable)));
}

// Three pines of different builds, shared by every tree.
std::vector<SharedMesh> pineMeshes() {
    std::vector<SharedMesh> out;
    const struct {
        float trunk, height, crown;
        int tiers;
    } kinds[] = {{0.28f, 9, 2.4f, 4}, {0.34f, 12, 2.9f, 5}, {0.22f, 7, 1.9f, 3}};
    for (const auto& k : kinds) {
        MeshData trunk = mesh::cylinder(k.trunk, k.height, kBark, 7);
        std::vector<MeshData> keep;
        // parts keeps pointers into keep while it is still growing, so the room must be reserved
        // first; a reallocation would leave the earlier pointers dangling.
        keep.reserve(k.tiers);
        std::vector<mesh::Part> parts{{&trunk, at({0, k.height / 2, 0}), Vec4{1}}};
        for (int t = 0; t < k.tiers; ++t) {
            // f climbs from 0 towards 1 without reaching it, narrowing, raising and lightening
            // each tier. For the 9 m pine with four tiers, the lowest has radius 2.4 at 3.15 m and
            // the top one (f = 0.75) about 1.41 at 7.2 m.
            float f = static_cast<float>(t) / static_cast<float>(k.tiers);
            float radius = k.crown * (1 - 0.55f * f);
            keep.push_back(mesh::cone(radius, 3.2f, kNeedles, 8));
            float shade = 0.8f + 0.3f * f;
            parts.push_back({&keep.back(), at({0, k.height * (0.35f + 0.6f * f), 0}, 20.0f * t),
                             Vec4{shade, shade, shade, 1}});
        }
        out.push_back(mesh::share(mesh::merge(parts, "pine")));
    }
    return out;
}

// Compares x and z only, so height plays no part. A point exactly at the given distance passes,
// and so does any point against an empty list, which lets the first trunk in.
bool farFrom(Vec3 p, const std::vector<Vec3>& others, float distance) {
    for (Vec3 o : others)
        if (glm::distance(Vec2{p.x, p.z}, Vec2{o.x, o.z}) < distance) return false;
    return true;
}

// Cuts the circle into equal slices and puts one point in each, 10 to 90 percent of the way
// across, so points spread all round and neighbours never share a bearing. With 20 points a slice
// is 18 degrees and neighbours stay at least 3.6 degrees apart.
std::vector<Vec3> ring(Dice& dice, int count, float rMin, float rMax) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        float a = kTwoPi * (static_cast<float>(i) + dice.range(0.1f, 0.9f)) / count;
        float r = dice.range(rMin, rMax);
        out.push_back({r * std::sin(a), 0, r * std::cos(a)});
    }
    return out;
}

// Trunks collide ("Tree", so shots chip bark) and cut the navmesh: the
// zombies weave between them.
GameObject& tree(Scene& scene, GameObject& parent, const SharedMesh& pine, Vec3 at, float scale,
                 float yaw) {
    GameObject& t = staticPiece(scene, "Pine", "Tree", &parent);
    t.transform().setPosition(at);
    t.transform().setEulerAngles({0, yaw, 0});
    t.transform().setLocalScale(Vec3{scale});
    t.addComponent<MeshRenderer>(pine);
    // Centred at 3 m with a height of 6, the capsule starts at the foot of the tree. The same size
    // serves all three pine builds, whatever their drawn trunk radius.
    auto& trunk = t.addComponent<CapsuleCollider>();
    trunk.setRadius(0.35f);
    trunk.setHeight(6);
    trunk.setCenter({0, 3, 0});
    t.addComponent<NavMeshSource>(mesh::share(mesh::box({0.8f, 4, 0.8f})), true);
    return t;
}

// Adds neither a collider nor a navmesh source, so a patch blocks nothing and may lie anywhere,
// even in the clearing.
GameObject& grassPatch(Scene& scene, GameObject& parent, const SharedMesh& tufts, Vec3 at,
                       float yaw) {
    GameObject& g = staticPiece(scene, "Grass Patch", "Untagged", &parent);
    g.transform().setPosition(at);
    g.transform().setEulerAngles({0, yaw, 0});
    g.addComponent<MeshRenderer>(tufts).castShadows = false;
    return g;
}

// One tuft mesh, built once and shared by all patches; only position and yaw tell them apart. Each
// blade is stretched by h and lifted by 0.3 * h, half its stretched height, so tall and short
// blades start at the same level.
SharedMesh grassMesh(Dice& dice) {
    MeshData blade = mesh::cone(0.05f, 0.6f, kBlade, 3);
    std::vector<mesh::Part> parts;
    for (int i = 0; i < 26; ++i) {
        float a = dice.range(0.0f, kTwoPi), r = dice.range(0.0f, 1.4f);
        float h = dice.range(0.6f, 1.3f), shade = dice.range(0.75f, 1.25f);
        parts.push_back(
            {&blade,
             at({r * std::sin(a), 0.3f * h, r * std::cos(a)}, dice.range(0.0f, 180.0f), {1, h, 1}),
             Vec4{shade, shade, shade, 1}});
    }
    return mesh::share(mesh::merge(parts, "grass"));
}

void woods(Scene& scene, Dice& dice, ForestWoods& out) {
    GameObject& trees = scene.create("Trees");
    GameObject& grass = scene.create("Grass");
    out.trees = &trees;
    out.grass = &grass;
    std::vector<SharedMesh> pines = pineMeshes();
    SharedMesh tufts = grassMesh(dice);
    std::vector<Vec3> trunks;
    // Trunks must also stay clear of the places where enemies appear, so both rings have to be
    // filled in before woods() runs.
    std::vector<Vec3> keepClear = out.spawnPoints;
    keepClear.insert(keepClear.end(), out.ghoulEntrances.begin(), out.ghoulEntrances.end());
    // Rejection sampling: a candidate too near a trunk or a spawn position is dropped and another
    // drawn, with the try limit guaranteeing an end. The power of 1.3 pulls radii inward: a draw
    // of 0.5 gives about 49.5 m, where an even spread would give 57.5.
    for (int tries = 0; static_cast<int>(trunks.size()) < kTreeCount && tries < 20000; ++tries) {
        // Denser toward the clearing's edge, where the player looks.
        float r = kClearingRadius + 1 +
                  std::pow(dice.range(0.0f, 1.0f), 1.3f) * (kWoodsEdge - kClearingRadius - 1);
        float a = dice.range(0.0f, kTwoPi);
        Vec3 p{r * std::sin(a), 0, r * std::cos(a)};
        if (!farFrom(p, trunks, kTreeSpacing) || !farFrom(p, keepClear, kSpawnClearance)) continue;
        trunks.push_back(p);
    }
    // Each pass creates one tree and one patch, which keeps the children of the two parents equal
    // in number and matched by index. Skipping either one here would break that pairing.
    for (Vec3 p : trunks) {
        const SharedMesh& pine = pines[dice.range(0, static_cast<int>(pines.size()))];
        tree(scene, trees, pine, p, dice.range(0.8f, 1.25f), dice.range(0.0f, 360.0f));
        // Each tree's patch: at its foot or, one time in three, out in the open.
        float a = dice.range(0.0f, kTwoPi);
        // r matters only if the patch goes out in the open. There it is usually the tree's own
        // distance at a new bearing, and otherwise anything from 3 m out, so some patches land
        // inside the clearing.
        float r = dice.chance(0.33f) ? dice.range(3.0f, kWoodsEdge) : glm::length(p);
        Vec3 g = dice.chance(0.33f) ? Vec3{r * std::sin(a), 0, r * std::cos(a)}
                                    : p + Vec3{dice.range(-1.5f, 1.5f), 0, dice.range(-1.5f, 1.5f)};
        grassPatch(scene, grass, tufts, g, dice.range(0.0f, 360.0f));
    }
}

// Cover in the clearing: logs to crouch behind, rocks, and the campfire's ring.
void clearing(Scene& scene) {
    GameObject& root = scene.create("Clearing");
    const struct {
        Vec3 at;
        float yaw, length;
    } logs[] = {{{-7, 0.35f, 4}, 70, 6}, {{6.5f, 0.35f, 6}, -30, 5}, {{2, 0.35f, -8}, 10, 6.5f}};
    for (const auto& l : logs) {
        GameObject& o = staticPiece(scene, "Fallen Log", "Wood", &root);
        o.transform().setPosition(l.at);
        // The 90 degree roll lays the upright cylinder on its side, and the capsule on the same
        // object turns with it. With its centre at 0.35 m and a radius of 0.38, the log sinks 3 cm
        // into the floor.
        o.transform().setEulerAngles({0, l.yaw, 90});
        o.addComponent<MeshRenderer>(mesh::share(mesh::cylinder(0.38f, l.length, kLog, 9)));
        auto& c = o.addComponent<CapsuleCollider>();
        c.setRadius(0.38f);
        c.setHeight(l.length);
        GameObject& nav = staticPiece(scene, "Log Footprint", "Wood", &root);
        nav.transform().setPosition({l.at.x, 0.4f, l.at.z});
        nav.transform().setEulerAngles({0, l.yaw, 0});
        nav.addComponent<NavMeshSource>(mesh::share(mesh::box({0.8f, 0.8f, l.length})), true);
    }
    const struct {
        Vec3 at;
        Vec3 size;
    } rocks[] = {{{-9.5f, 0, -5}, {2.4f, 1.4f, 1.8f}},
                 {{9, 0, -3}, {1.8f, 1.1f, 2.2f}},
                 {{-3, 0, 10}, {2.6f, 1.6f, 1.6f}}};
    for (const auto& r : rocks) {
        GameObject& o = staticPiece(scene, "Rock", "Rock", &root);
        // The table gives the rock's foot; raising it by half its height rests the box on the
        // floor, as with 0.7 m for the 1.4 m rock.
        o.transform().setPosition(r.at + Vec3{0, r.size.y / 2, 0});
        // The yaw is derived from x just to vary the rocks, so moving one sideways also turns it.
        o.transform().setEulerAngles({0, 25 * r.at.x, 0});
        SharedMesh m = mesh::share(mesh::box(r.size, kStone, 0.35f));
        o.addComponent<MeshRenderer>(m);
        o.addComponent<BoxCollider>().setSize(r.size);
        o.addComponent<NavMeshSource>(m, true);
    }
    // The campfire: embers, a low flame and warm light that flickers over the cover.
    GameObject& fire = staticPiece(scene, "Campfire", "Rock", &root);
    fire.transform().setPosition({-3, 0, 4.5f});
    MeshData stone = mesh::box({0.3f, 0.2f, 0.25f}, kStone, 0.06f);
    std::vector<mesh::Part> stones;
    for (int i = 0; i < 9; ++i) {
        // Nine stones stand 40 degrees apart, and each is turned by that same step so that it
        // keeps its angle to the ring's centre.
        float a = kTwoPi * i / 9;
        stones.push_back(
            {&stone, at({0.6f * std::sin(a), 0.1f, 0.6f * std::cos(a)}, 40.0f * i), Vec4{1}});
    }
    fire.addComponent<MeshRenderer>(mesh::share(mesh::merge(stones, "fire ring")));
    auto& glow = staticPiece(scene, "Fire Light", "Untagged", &fire).addComponent<Light>();
    glow.gameObject().transform().setLocalPosition({0, 0.8f, 0});
    glow.type = Light::Type::point;
    glow.color = {1.0f, 0.5f, 0.18f};
    glow.intensity = 2.2f;
    glow.range = 16;
    ParticleSystem::Settings s;
    s.shape = ParticleSystem::Shape::cone;
    s.coneAngle = 12;
    s.radius = 0.3f;
    s.emissionRate = 40;
    // At 40 particles a second living at most 0.9 s, about 36 are alive at once, so this cap does
    // not thin the flame.
    s.maxParticles = 80;
    s.lifetime = {0.5f, 0.9f};
    s.speed = {0.6f, 1.3f};
    s.size = {0.2f, 0.38f};
    s.endSize = 0.3f;
    s.startColor = {1.0f, 0.55f, 0.15f, 0.9f};
    s.endColor = {0.6f, 0.1f, 0.02f, 0};
    s.blend = ParticleSystem::BlendMode::additive;
    GameObject& flame = staticPiece(scene, "Flames", "Untagged", &fire);
    flame.transform().setLocalEulerAngles({-90, 0, 0});  // up
    flame.addComponent<ParticleSystem>(s);
}

}  // namespace

void forestLighting(Scene& scene) {
    addSkyLight(scene, {.name = "Moonlight",
                        .euler = {48, -40, 0},
                        .color = {0.55f, 0.68f, 0.85f},
                        .intensity = 0.32f,
                        .ambient = {0.05f, 0.068f, 0.078f},
                        .fogColor = {0.03f, 0.046f, 0.048f},
                        .fogDensity = 0.028f,
                        // Under the canopy only the ambient reaches: a stop up keeps
                        // the gun and a ghoul in the shade readable instead of black.
                        .exposure = 1});

    // Mist: wide, faint, slow billboards low between the trunks.
    GameObject& mist = scene.create("Mist");
    mist.transform().setPosition({0, 0.6f, 0});
    // Tips the emitter box over: its 120 by 120 m face lies flat and the 1.5 m side becomes the
    // mist's depth.
    mist.transform().setEulerAngles({-90, 0, 0});
    ParticleSystem::Settings s;
    s.shape = ParticleSystem::Shape::box;
    s.boxSize = {120, 120, 1.5f};
    s.emissionRate = 14;
    s.maxParticles = 260;
    s.lifetime = {14, 20};
    s.speed = {0.05f, 0.2f};
    s.size = {7, 12};
    s.endSize = 1.4f;
    s.startColor = {0.55f, 0.66f, 0.64f, 0.07f};
    s.endColor = {0.55f, 0.66f, 0.64f, 0};
    s.simulateInWorldSpace = true;
    // Starts with 180 billboards already out. At 14 a second with lives of 14 to 20 s, the mist
    // would otherwise take many seconds to gather towards its steady level of roughly 238.
    mist.addComponent<ParticleSystem>(s).emit(180);

    auto& wind =
        scene.create("Wind").addComponent<AudioSource>(SoundBank::shared().get("wind_loop"));
    wind.setLoop(true);
    wind.setVolume(0.35f);
    wind.setPlayOnAwake(true);
}

ForestWoods buildForestWoods(Scene& scene) {
    Dice dice(4711);  // the same woods every night
    ForestWoods out;
    out.spawnPoints = ring(dice, kSpawnPoints, kSpawnRingMin, kSpawnRingMax);
    // With two slices the entrances fall on opposite sides, the first at positive x and the second
    // at negative x. Two also matches the number of default release times in ForestCast.
    out.ghoulEntrances = ring(dice, 2, 60, 66);
    ground(scene, dice);
    woods(scene, dice, out);
    clearing(scene);
    return out;
}

}  // namespace ob::game
