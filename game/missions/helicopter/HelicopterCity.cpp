/*
 * Builds the street map the helicopter flies over and returns the positions its mission needs:
 * pads, waypoints, crowds, strays, trees and the ending camera. The layout hangs on a few shared
 * constants, with a square ring of streets round the hospital, ruins outside it and a taller
 * skyline beyond. Ruins, trees and crowds draw in that order from one seeded Dice, so an added
 * draw reshuffles whatever comes later. Many meshes are merged from parts that point into reserved
 * vectors, which must not reallocate before the merge.
 */
#include "game/missions/helicopter/HelicopterCity.h"

#include <array>
#include <string>

#include "game/missions/base/MissionScene.h"
#include "game/missions/nightcity/CityBlocks.h"
#include "game/missions/nightcity/NightCityKit.h"
#include "game/stage/SceneLook.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

using citykit::at;
using citykit::Building;
using citykit::CarKind;
using citykit::Dice;
using citykit::material;
using citykit::placeBlock;
using citykit::solid;

// Streets run along x = ±kRing and z = ±kRing round the hospital's block.
constexpr float kRing = 24;
// With the ring at 24 m, each street covers 18 to 30 m from the centre line. The blocks, trees and
// crossings are all placed from these two numbers.
constexpr float kStreetHalf = 6;
constexpr float kEdge = 64;           // where the streets end in the skyline
// Ruins are capped here while the waypoints hang at 20 m, which leaves 4 m of air under the route.
// The skyline may exceed it because it stands outside the waypoints.
constexpr float kFlightCeiling = 16;  // metres: nothing under the route stands taller
constexpr float kHospitalHeight = 10;
constexpr float kHospitalHalf = 10;
constexpr float kCrowdRadius = 5;  // metres round a crossing where its walkers wander
// The walled lot where the helicopter waits, off the streets: no walker shows
// before it climbs over the roofs.
constexpr Vec3 kLot{-45, 0, -45};
// Used both for the walls and for the test that keeps ruins off the lot, so the cleared area
// follows a change in size.
constexpr float kLotHalf = 9;
constexpr float kLotWall = 5;  // metres high

constexpr Vec4 kDust{0.42f, 0.37f, 0.31f, 1};
constexpr Vec4 kAsphalt{0.16f, 0.15f, 0.15f, 1};
constexpr Vec4 kHospitalWall{0.7f, 0.68f, 0.62f, 1};
constexpr Vec4 kPadGrey{0.3f, 0.3f, 0.32f, 1};
constexpr Vec4 kPadMark{0.92f, 0.9f, 0.82f, 1};
constexpr Vec4 kBark{0.3f, 0.22f, 0.15f, 1};
constexpr Vec4 kLeaves{0.3f, 0.38f, 0.2f, 1};

void lighting(Scene& scene) {
    // The sun sits low in the west: long shadows across the streets, warm faces
    // on the walls the gunner looks at.
    addSkyLight(scene, {.name = "Dusk Sun",
                        .euler = {14, 75, 0},
                        .color = {1.0f, 0.62f, 0.38f},
                        .intensity = 1.1f,
                        .ambient = {0.3f, 0.26f, 0.3f},
                        .fogColor = {0.5f, 0.38f, 0.38f},
                        .fogDensity = 0.0085f});
}

// The ground is dust with asphalt streets; the walkable part is the streets
// and yards inside the skyline.
void ground(Scene& scene) {
    std::vector<MeshData> keep;
    // The street pointers taken below must survive later push_backs, which holds only while keep
    // stays within this reserve.
    keep.reserve(8);
    std::vector<mesh::Part> parts;
    // Reaches 104 m each way, 40 m past the streets' ends, so the skyline, whose far faces stand
    // at 80.5 m, still has ground under it.
    float extent = 2 * (kEdge + 40);
    keep.push_back(mesh::box({extent, 0.4f, extent}, kDust));
    parts.push_back({&keep.back(), at({0, -0.2f, 0}), Vec4{1}});
    keep.push_back(mesh::box({2 * kEdge, 0.02f, 2 * kStreetHalf}, kAsphalt));
    const MeshData* alongX = &keep.back();
    keep.push_back(mesh::box({2 * kStreetHalf, 0.02f, 2 * kEdge}, kAsphalt));
    const MeshData* alongZ = &keep.back();
    // Each street mesh is placed twice, once on either side of the centre. The second pair sits 1
    // mm higher so that the surfaces do not share a plane and flicker where the streets cross.
    for (float c : {-kRing, kRing}) {
        parts.push_back({alongX, at({0, 0.01f, c}), Vec4{1}});
        parts.push_back({alongZ, at({c, 0.011f, 0}), Vec4{1}});
    }
    GameObject& g = scene.create("Ground");
    g.setTag("Dirt");
    g.setLayer(layers::Environment);
    g.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "ground")), material("dust", 0));
    auto& box = g.addComponent<BoxCollider>();
    box.setSize({extent, 0.4f, extent});
    box.setCenter({0, -0.2f, 0});
    // The navmesh gets one plain slab of 128 by 128 m instead of the rendered ground, which keeps
    // walkable area from extending under the skyline.
    GameObject& nav = scene.create("Walkable Ground", &g);
    nav.addComponent<NavMeshSource>(mesh::share(mesh::box({2 * kEdge, 0.02f, 2 * kEdge})));
}

// Two rectangles overlap when their centres are closer than the sum of their half sizes on both
// axes; merely touching does not count. Height is ignored. The lot covers -54 to -36 on x and z,
// so it lies within the block at negative x and negative z.
bool overlapsLot(Vec3 centre, Vec3 size) {
    return std::abs(centre.x - kLot.x) < kLotHalf + size.x / 2 &&
           std::abs(centre.z - kLot.z) < kLotHalf + size.z / 2;
}

// The blocks outside the ring: rows of gutted buildings, some burnt down to a
// storey or two, none tall enough to reach the route.
void outerBlocks(Scene& scene, Dice& dice) {
    const std::vector<Vec4> palette = citykit::wallPalette();
    // Blocks start 1 m behind the street's edge, at 31 m, and stop at 60 m, 4 m short of where the
    // streets end.
    const float lo = kRing + kStreetHalf + 1, hi = kEdge - 4;
    struct Rect {
        float x0, x1, z0, z1;
    };
    const float in = kRing - kStreetHalf - 1;
    const Rect rects[] = {{-hi, -lo, lo, hi},  {-in, in, lo, hi}, {lo, hi, lo, hi},
                          {-hi, -lo, -in, in}, {lo, hi, -in, in}, {-hi, -lo, -hi, -lo},
                          {-in, in, -hi, -lo}, {lo, hi, -hi, -lo}};
    int n = 0;
    for (const Rect& r : rects) {
        std::vector<Building> block;
        // Buildings line up along the longer side and fill the whole depth of the other. The
        // blocks east and west of the hospital are 29 by 34 m and run along z; the square corner
        // blocks fall to x.
        bool alongZ = (r.x1 - r.x0) < (r.z1 - r.z0);
        float a0 = alongZ ? r.z0 : r.x0, a1 = alongZ ? r.z1 : r.x1;
        // Stops once 4 m or less remain, so no sliver of a building is made at the end of a row.
        for (float a = a0; a1 - a > 4;) {
            // The width is cut to what is left of the row, so the last building cannot stick out
            // into a street.
            float w = std::min(a1 - a, dice.range(8.0f, 13.0f));
            float h = dice.chance(0.3f) ? dice.range(3.0f, 6.0f) : dice.range(7.0f, kFlightCeiling);
            Vec3 centre = alongZ ? Vec3{(r.x0 + r.x1) / 2, 0, a + w / 2}
                                 : Vec3{a + w / 2, 0, (r.z0 + r.z1) / 2};
            Vec3 size = alongZ ? Vec3{r.x1 - r.x0, h, w - 0.6f} : Vec3{w - 0.6f, h, r.z1 - r.z0};
            a += w;
            if (overlapsLot(centre, size)) continue;
            block.push_back(
                {centre, size, palette[dice.range(0, static_cast<int>(palette.size()))]});
            a += w;
        }
        std::string name = "Ruins " + std::to_string(++n);
        placeBlock(scene, name.c_str(), block, dice);
    }
    // A taller skyline beyond the streets' ends closes the view.
    std::vector<Building> skyline;
    // Four rows, one for each side, centred 10 m past the streets' ends. Towers are 13 m wide at
    // 14 m steps, leaving 1 m gaps.
    for (int side = 0; side < 4; ++side)
        for (float a = -kEdge - 20; a < kEdge + 20; a += 14) {
            float h = dice.range(18.0f, 40.0f);
            Vec3 c = side == 0   ? Vec3{a, 0, kEdge + 10}
                     : side == 1 ? Vec3{a, 0, -kEdge - 10}
                     : side == 2 ? Vec3{kEdge + 10, 0, a}
                                 : Vec3{-kEdge - 10, 0, a};
            skyline.push_back(
                {c, {13, h, 13}, palette[dice.range(0, static_cast<int>(palette.size()))]});
        }
    placeBlock(scene, "Skyline", skyline, dice);
}

// The hospital in the middle of the ring, with the landing pad on its roof: a
// grey square with a white ring and "H", amber lamps at its corners.
void hospital(Scene& scene) {
    const float h = kHospitalHeight, half = kHospitalHalf;
    GameObject& building =
        solid(scene, "Hospital", {0, h / 2, 0}, {2 * half, h, 2 * half}, 0, "Concrete");
    building.addComponent<MeshRenderer>(
        mesh::share(mesh::box({2 * half, h, 2 * half}, kHospitalWall, 0.1f)));
    std::vector<MeshData> keep;
    // Ten pieces are added below and parts points at each of them. Raise this before going beyond
    // 16, or the earlier pointers dangle when the vector moves.
    keep.reserve(16);
    std::vector<mesh::Part> parts;
    auto add = [&](MeshData m, Mat4 where) {
        keep.push_back(std::move(m));
        parts.push_back({&keep.back(), where, Vec4{1}});
    };
    add(mesh::box({12, 0.1f, 12}, kPadGrey), at({0, 0.05f, 0}));
    // The markings are stacked in thin layers, each topping out a little above the last: slab at
    // 0.1, white disc at 0.12, grey disc at 0.135 and letter at 0.15. The smaller grey disc covers
    // all but a 0.5 m rim of the white one, which makes the ring.
    add(mesh::cylinder(5, 0.02f, kPadMark, 32), at({0, 0.11f, 0}));
    add(mesh::cylinder(4.5f, 0.03f, kPadGrey, 32), at({0, 0.12f, 0}));
    add(mesh::box({0.7f, 0.02f, 4.2f}, kPadMark), at({-1.4f, 0.14f, 0}));
    add(mesh::box({0.7f, 0.02f, 4.2f}, kPadMark), at({1.4f, 0.14f, 0}));
    // The crossbar's 2.1 m exactly fills the gap between the uprights, whose inner edges are at
    // -1.05 and 1.05.
    add(mesh::box({2.1f, 0.02f, 0.7f}, kPadMark), at({0, 0.14f, 0}));
    for (float x : {-1.0f, 1.0f}) {  // the parapet round the roof
        add(mesh::box({0.3f, 0.9f, 2 * half}, kHospitalWall), at({x * (half - 0.15f), 0.45f, 0}));
        add(mesh::box({2 * half, 0.9f, 0.3f}, kHospitalWall), at({0, 0.45f, x * (half - 0.15f)}));
    }
    GameObject& roof = scene.create("Roof Pad", &building);
    // Relative to the building's centre, which is at half its height, so the pad's origin comes
    // out at the roof, 10 m up.
    roof.transform().setLocalPosition({0, h / 2, 0});
    roof.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "roof pad")));
    static const SharedMesh lamp = mesh::share(mesh::box({0.3f, 0.3f, 0.3f}, Vec4{1}));
    // At 6.3 m the lamps stand just off the corners of the 12 m slab.
    for (float x : {-6.3f, 6.3f})
        for (float z : {-6.3f, 6.3f}) {
            GameObject& l = scene.create("Pad Lamp", &roof);
            l.transform().setLocalPosition({x, 0.25f, z});
            auto& r = l.addComponent<MeshRenderer>(lamp);
            r.material().setColor("_Color", {1, 0.7f, 0.2f, 1});
            r.material().setColor("_EmissionColor", {2.2f, 1.3f, 0.2f, 1});
        }
}

// The walled lot where the helicopter waits: a pad with its ring, concrete walls
// all round with a gate toward the street, sandbags by the gate.
void startPad(Scene& scene, Vec3 centre) {
    // Built on the first call and kept for later ones, so rebuilding the scene reuses the same
    // meshes.
    static const SharedMesh bags = mesh::share(citykit::sandbagWall(6));
    static const SharedMesh bagsCaster = mesh::share(citykit::sandbagWallCaster(6));
    GameObject& pad = scene.create("Start Pad");
    pad.transform().setPosition(centre);
    pad.addComponent<MeshRenderer>(mesh::share(mesh::box({12, 0.06f, 12}, kPadGrey)));
    GameObject& ring = scene.create("Pad Ring", &pad);
    ring.transform().setLocalPosition({0, 0.04f, 0});
    ring.addComponent<MeshRenderer>(mesh::share(mesh::cylinder(4, 0.02f, kPadMark, 32)));
    const float span = 2 * kLotHalf;
    // The side at positive x comes in two pieces of 6 m, covering -9 to -3 and 3 to 9, which
    // leaves a 6 m gate in the middle.
    const struct {
        Vec3 offset, size;
    } walls[] = {{{0, 0, -kLotHalf}, {span, kLotWall, 0.5f}},
                 {{-kLotHalf, 0, 0}, {0.5f, kLotWall, span}},
                 {{0, 0, kLotHalf}, {span, kLotWall, 0.5f}},
                 {{kLotHalf, 0, -kLotHalf / 2 - 1.5f}, {0.5f, kLotWall, kLotHalf - 3}},
                 {{kLotHalf, 0, kLotHalf / 2 + 1.5f}, {0.5f, kLotWall, kLotHalf - 3}}};
    for (const auto& w : walls) {
        GameObject& wall = solid(scene, "Lot Wall", centre + w.offset + Vec3{0, kLotWall / 2, 0},
                                 w.size, 0, "Concrete", &pad);
        wall.addComponent<MeshRenderer>(
            mesh::share(mesh::box(w.size, Vec4{Vec3{kHospitalWall} * 0.8f, 1}, 0.05f)));
    }
    GameObject& gate = solid(scene, "Sandbags", centre + Vec3{kLotHalf - 3, 0.5f, 0}, {0.9f, 1, 6},
                             90, "Dirt", &pad);
    GameObject& look = scene.create("Sandbag Wall", &gate);
    // The solid is centred 0.5 m up, so its visible child drops by as much to stand on the ground.
    look.transform().setLocalPosition({0, -0.5f, 0});
    look.addComponent<MeshRenderer>(bags).setShadowMesh(bagsCaster);
}

void wrecks(Scene& scene) {
    const Vec4 grey{0.3f, 0.31f, 0.33f, 1}, red{0.45f, 0.1f, 0.08f, 1},
        white{0.68f, 0.68f, 0.66f, 1}, blue{0.12f, 0.2f, 0.35f, 1};
    const struct {
        CarKind kind;
        Vec4 paint;
        Vec3 at;
        float yaw;
    } cars[] = {
        {CarKind::burnt, grey, {-20, 0, 30}, 30},  {CarKind::sedan, red, {30, 0, 20}, 80},
        {CarKind::burnt, grey, {20, 0, -27}, -40}, {CarKind::van, white, {-27, 0, 8}, 5},
        {CarKind::police, white, {27, 0, 4}, 170}, {CarKind::hatchback, blue, {-4, 0, 27}, 95},
        {CarKind::burnt, grey, {8, 0, -21}, 120},  {CarKind::taxi, grey, {-40, 0, -24}, 88}};
    static const SharedMaterial paint = material("wreck paint", 0.35f);
    GameObject& all = scene.create("Wrecks");
    std::vector<MeshData> bodies, casters;
    // One slot for each car, because parts and casterParts point into these vectors until the
    // merges at the end.
    bodies.reserve(std::size(cars));
    casters.reserve(std::size(cars));
    std::vector<mesh::Part> parts, casterParts;
    for (const auto& c : cars) {
        // Collision is one box for each car, while the visible bodies are merged into a single
        // mesh on the parent. The two meet only through the table's position and yaw, so moving a
        // box at run time would leave its car behind.
        solid(scene, "Wreck", c.at + Vec3{0, 0.85f, 0}, {1.9f, 1.7f, 4.6f}, c.yaw, "Metal", &all);
        bodies.push_back(citykit::car(c.kind, c.paint));
        parts.push_back({&bodies.back(), at(c.at, c.yaw), Vec4{1}});
        // Placed with the same transform as the body, so the separate shadow mesh lines up with
        // it.
        casters.push_back(citykit::carCaster(c.kind));
        casterParts.push_back({&casters.back(), at(c.at, c.yaw), Vec4{1}});
    }
    all.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "wrecks")), paint)
        .setShadowMesh(mesh::share(mesh::merge(casterParts, "wreck casters")));
}

// Street trees along the ring, each its own object so the rotor wash can bend it.
std::vector<GameObject*> trees(Scene& scene, Dice& dice) {
    static const SharedMesh trunk = mesh::share(mesh::cylinder(0.18f, 3, kBark, 6));
    static const SharedMesh crown = mesh::share(mesh::sphere(1.9f, kLeaves, 8, 5));
    std::vector<GameObject*> out;
    GameObject& all = scene.create("Street Trees");
    for (float c : {-kRing - kStreetHalf + 0.8f, kRing + kStreetHalf - 0.8f,
                    -kRing + kStreetHalf - 0.8f, kRing - kStreetHalf + 0.8f})
        for (float a = -kEdge + 10; a < kEdge - 8; a += 13) {
            // Leaves out trees less than 9 m from a crossing street's centre line. Of the nine
            // steps from -54 to 50, those at -28 and 24 drop out, while -15 is exactly 9 m off and
            // stays. Seven steps on four lines in two directions make 56 trees.
            if (std::abs(std::abs(a) - kRing) < kStreetHalf + 3) continue;  // crossings stay clear
            for (bool alongX : {true, false}) {
                Vec3 p = alongX ? Vec3{a, 0, c} : Vec3{c, 0, a};
                GameObject& tree = scene.create("Tree", &all);
                tree.setTag("Tree");
                tree.setLayer(layers::Vegetation);
                tree.transform().setPosition(p);
                tree.transform().setEulerAngles({0, dice.range(0.0f, 360.0f), 0});
                float s = dice.range(0.85f, 1.2f);
                tree.transform().setLocalScale(Vec3{s});
                GameObject& t = scene.create("Trunk", &tree);
                t.transform().setLocalPosition({0, 1.5f, 0});
                t.addComponent<MeshRenderer>(trunk);
                GameObject& leaves = scene.create("Crown", &tree);
                leaves.transform().setLocalPosition({0, 3.8f, 0});
                leaves.transform().setLocalScale({1, dice.range(0.9f, 1.25f), 1});
                leaves.addComponent<MeshRenderer>(crown);
                // The scene holds the tree; the list only points to it, and no collider or navmesh
                // source is added here.
                out.push_back(&tree);
            }
        }
    return out;
}

// Gives each of five walkers a 72 degree slice and shifts it by at most half of that, so
// neighbours keep at least 36 degrees between them. The radius stays under the street's half width
// of 6 m, which keeps them all on the crossing.
std::vector<Vec3> crowdAround(Vec3 centre, Dice& dice) {
    std::vector<Vec3> out;
    for (int i = 0; i < 5; ++i) {
        float a = 6.2831853f * (i + dice.range(0.0f, 0.5f)) / 5;
        float r = dice.range(1.5f, kCrowdRadius);
        out.push_back(centre + Vec3{std::cos(a) * r, 0, std::sin(a) * r});
    }
    return out;
}

}  // namespace

HelicopterCity buildHelicopterCity(Scene& scene) {
    Dice dice(2024);  // the same ruins on every run
    lighting(scene);
    ground(scene);
    outerBlocks(scene, dice);
    hospital(scene);
    wrecks(scene);

    HelicopterCity city;
    // Just clear of the pad, whose painted ring tops out at 0.05 m.
    city.startPad = kLot + Vec3{0, 0.06f, 0};
    startPad(scene, kLot);
    city.landingPad = {0, kHospitalHeight + 0.11f, 0};
    city.trees = trees(scene, dice);
    // The gunner sits in the right door (+X): each waypoint lies 18 m west of the
    // crossing it clears, the last one over the hospital's west side overlooks all three.
    const Vec3 crossings[] = {{-kRing, 0, kRing}, {kRing, 0, kRing}, {kRing, 0, -kRing}};
    // Waypoints and crowds are pushed in pairs, so an index names both a stop and the walkers it
    // overlooks. The first crossing, at x = -24 and z = 24, gives a waypoint at x = -42, 20 m up.
    for (Vec3 c : crossings) {
        city.waypoints.push_back(c + Vec3{-18, 20, 0});
        city.crowds.push_back(crowdAround(c, dice));
    }
    city.waypoints.push_back({-8, 20, -2});
    // The last waypoint has no crowd of its own; the empty entry keeps both lists the same length.
    city.crowds.push_back({});
    city.strays = {{-kRing, 0, 2}, {-kRing + 2, 0, -8}, {4, 0, kRing}, {kRing, 0, 6}};
    // Stands over a corner of the hospital roof, inside the parapet and 2.2 m above the roof.
    city.endingCamera = {9, kHospitalHeight + 2.2f, -8};
    return city;
}

}  // namespace ob::game
