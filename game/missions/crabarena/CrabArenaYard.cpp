/*
 * Builds the yard from simple meshes: floor, walls, cover, lamps, steam and a backdrop, each by a
 * helper, and last the two gate leaves, whose pointers go back to the caller. Walls, containers,
 * barriers, poles and leaves go through solid(), which gives them a collider and, unless told
 * otherwise, a navigation obstacle. One Dice with a fixed seed passes by reference through
 * ground(), walls() and cover(), so a draw added early shifts the later ones: an extra puddle
 * changes the walls' shades and the barriers' angles.
 */
#include "game/missions/crabarena/CrabArenaYard.h"

#include <cmath>
#include <string>

#include "game/missions/base/MissionScene.h"
#include "game/missions/nightcity/NightCityKit.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game {

namespace {

using citykit::at;
using citykit::Dice;

constexpr float kWallHeight = 7;
constexpr float kWallThick = 1;
constexpr float kLaneLength = 14;  // the entry lane, south of the south wall
constexpr float kExitLength = 12;  // the exit lane, north of the gate
constexpr Vec4 kConcrete{0.34f, 0.33f, 0.31f, 1};
constexpr Vec4 kWallGrey{0.3f, 0.3f, 0.31f, 1};
constexpr Vec4 kSteel{0.22f, 0.25f, 0.28f, 1};
constexpr Vec4 kHazard{0.85f, 0.62f, 0.05f, 1};
constexpr Vec4 kDark{0.06f, 0.06f, 0.07f, 1};
constexpr Vec4 kWater{0.05f, 0.08f, 0.1f, 1};
constexpr Vec4 kWarningRed{3.0f, 0.25f, 0.15f, 1};  // emissive, over 1

// The centre is set in world space, whatever the parent. A null look gives a collider with nothing
// to see, as the barriers use.
GameObject& solid(Scene& scene, const std::string& name, const char* tag, Vec3 centre, Vec3 size,
                  const SharedMesh& look, GameObject* parent = nullptr, bool navObstacle = true) {
    GameObject& o = scene.create(name, parent);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    o.transform().setPosition(centre);
    if (look) o.addComponent<MeshRenderer>(look);
    o.addComponent<BoxCollider>().setSize(size);
    // Navigation gets the plain box and not the look, so panels and ribs do not complicate it.
    if (navObstacle) o.addComponent<NavMeshSource>(mesh::share(mesh::box(size)), true);
    return o;
}

void lighting(Scene& scene) {
    addSkyLight(scene, {.name = "Moonlight",
                        .euler = {52, 25, 0},
                        .color = {0.6f, 0.66f, 0.85f},
                        .intensity = 0.35f,
                        .ambient = {0.05f, 0.04f, 0.045f},
                        .fogColor = {0.07f, 0.045f, 0.045f},
                        .fogDensity = 0.016f});
}

void ground(Scene& scene, Dice& dice) {
    // The slab ends kLaneLength + 5 = 19 m beyond kArenaHalf. The entry lane's end wall reaches
    // 0.5 + 14 + 0.5 = 15 m beyond it, so 4 m of floor are left over.
    const float size = 2 * kArenaHalf + 2 * kLaneLength + 10;
    GameObject& g = scene.create("Yard Floor");
    g.setTag("Concrete");
    g.setLayer(layers::Environment);
    MeshData slab = mesh::plane({size, size}, kConcrete, 20);
    MeshData puddle = mesh::cylinder(1, 0.02f, kWater, 12);
    MeshData seam = mesh::box({1, 0.02f, 0.08f}, kDark);
    std::vector<mesh::Part> parts{{&slab, at({0, 0, 0}), Vec4{1}}};
    // Flood water over the sunk slabs, and the slabs' seams.
    for (int i = 0; i < 26; ++i) {
        // Puddles top out at 0.025 m and the seams at 0.02 m, so the water covers the seams it
        // crosses, and both show above the slab.
        Vec3 p{dice.range(-kArenaHalf, kArenaHalf), 0.015f, dice.range(-kArenaHalf, kArenaHalf)};
        parts.push_back(
            {&puddle,
             at(p, dice.range(0.0f, 180.0f), {dice.range(1.5f, 5.0f), 1, dice.range(1.2f, 4.0f)}),
             Vec4{1}});
    }
    for (int i = -6; i <= 6; ++i) {
        float c = static_cast<float>(i) * 5;
        parts.push_back({&seam, at({0, 0.01f, c}, 0, {2 * kArenaHalf, 1, 1}), Vec4{1}});
        parts.push_back({&seam, at({c, 0.01f, 0}, 90, {2 * kArenaHalf, 1, 1}), Vec4{1}});
    }
    auto& look = g.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "yard floor")));
    look.castShadows = false;
    auto& floor = g.addComponent<BoxCollider>();
    // One metre thick and sunk by half of that, so its top face is level with the slab at y 0.
    floor.setSize({size, 1, size});
    floor.setCenter({0, -0.5f, 0});
    GameObject& nav = scene.create("Floor Navigation", &g);
    nav.setLayer(layers::Environment);
    // Only now may the slab be moved away, as the parts point at it until the merge is done.
    // Navigation sees this bare plane, without puddles and seams.
    nav.addComponent<NavMeshSource>(mesh::share(std::move(slab)));
}

// A wall run from `a` to `b` (on the ground), panelled, with a hazard stripe at its foot.
void wall(Scene& scene, GameObject& parent, Vec3 a, Vec3 b, Dice& dice) {
    Vec3 d = b - a;
    float length = glm::length(d);
    // Runs must follow x or z: the box gets the full length along the longer axis, so a slanting
    // run would be straightened and miss its ends.
    bool alongX = std::abs(d.x) > std::abs(d.z);
    Vec3 size =
        alongX ? Vec3{length, kWallHeight, kWallThick} : Vec3{kWallThick, kWallHeight, length};
    MeshData body = mesh::box(size, kWallGrey, 0.05f);
    MeshData panel = mesh::box({2.6f, 5.2f, 0.1f}, kSteel, 0.03f);
    MeshData stripe = mesh::box({1, 0.5f, 0.12f}, kHazard);
    std::vector<mesh::Part> parts{{&body, at({0, 0, 0}), Vec4{1}}};
    float yaw = alongX ? 0 : 90;
    // Panels 2.6 m wide every 3.2 m leave gaps of 0.6 m. A 12 m wall gets them at -4, -0.8 and
    // 2.4; a run of 3.5 m or less gets none.
    for (float s = -length / 2 + 2; s < length / 2 - 1.5f; s += 3.2f) {
        // Drawn once for both faces. The number of draws depends on the wall's length, so resizing
        // a wall can change the shades of those after it.
        float shade = dice.range(0.75f, 1.15f);
        for (float face : {-1.0f, 1.0f}) {
            // Half the panel's depth of 0.1 m is added, so that its back lies against the wall's
            // face. Its lower edge is 1.3 m up, clear of the stripe.
            Vec3 off = alongX ? Vec3{s, 0.4f, face * (kWallThick / 2 + 0.05f)}
                              : Vec3{face * (kWallThick / 2 + 0.05f), 0.4f, s};
            parts.push_back({&panel, at(off, yaw), Vec4{shade, shade, shade, 1}});
        }
    }
    for (float face : {-1.0f, 1.0f}) {
        Vec3 off = alongX ? Vec3{0, -kWallHeight / 2 + 0.4f, face * (kWallThick / 2 + 0.06f)}
                          : Vec3{face * (kWallThick / 2 + 0.06f), -kWallHeight / 2 + 0.4f, 0};
        parts.push_back({&stripe, at(off, yaw, {length, 1, 1}), Vec4{1}});
    }
    // Lifted by half its height to stand on the ground. The collider is the plain box: panels and
    // stripes stick out of it by about 0.1 m.
    solid(scene, "Wall", "Concrete", (a + b) * 0.5f + Vec3{0, kWallHeight / 2, 0}, size,
          mesh::share(mesh::merge(parts, "arena wall")), &parent);
}

void walls(Scene& scene, Dice& dice) {
    GameObject& root = scene.create("Walls");
    // The walls' centre line, half a thickness outside the yard, so that their inner faces lie at
    // kArenaHalf.
    const float h = kArenaHalf + kWallThick / 2;
    const float g = kArenaGateHalf, l = kArenaLaneHalf;
    wall(scene, root, {-h, 0, -h}, {-l - 0.5f, 0, -h}, dice);  // south, either side of the lane
    wall(scene, root, {l + 0.5f, 0, -h}, {h, 0, -h}, dice);
    wall(scene, root, {-h, 0, h}, {-g - 0.5f, 0, h}, dice);  // north, either side of the gate
    wall(scene, root, {g + 0.5f, 0, h}, {h, 0, h}, dice);
    wall(scene, root, {-h, 0, -h}, {-h, 0, h}, dice);
    wall(scene, root, {h, 0, -h}, {h, 0, h}, dice);
    // The entry lane and its end, and the exit lane beyond the gate.
    const float south = -h - kLaneLength;
    wall(scene, root, {-l - 0.5f, 0, -h}, {-l - 0.5f, 0, south}, dice);
    wall(scene, root, {l + 0.5f, 0, -h}, {l + 0.5f, 0, south}, dice);
    // Runs out to l + 1, level with the outer faces of the lane's side walls, so the corners
    // close.
    wall(scene, root, {-l - 1, 0, south}, {l + 1, 0, south}, dice);
    const float north = h + kExitLength;
    wall(scene, root, {-g - 0.5f, 0, h}, {-g - 0.5f, 0, north}, dice);
    wall(scene, root, {g + 0.5f, 0, h}, {g + 0.5f, 0, north}, dice);
    wall(scene, root, {-g - 1, 0, north}, {g + 1, 0, north}, dice);
}

// Shipping containers and concrete barriers to hide behind, clear of the barrels.
void cover(Scene& scene, Dice& dice) {
    GameObject& root = scene.create("Cover");
    const Vec4 paints[] = {{0.55f, 0.16f, 0.1f, 1},
                           {0.12f, 0.3f, 0.45f, 1},
                           {0.2f, 0.38f, 0.2f, 1},
                           {0.6f, 0.45f, 0.12f, 1}};
    const struct {
        Vec3 at;
        bool alongX;
    } containers[] = {
        {{-21, 0, 19}, true}, {{21, 0, -19}, true}, {{-22, 0, -12}, false}, {{22, 0, 12}, false}};
    int i = 0;
    for (const auto& c : containers) {
        Vec3 size = c.alongX ? Vec3{6, 2.6f, 2.4f} : Vec3{2.4f, 2.6f, 6};
        MeshData box = mesh::box(size, paints[i++ % 4], 0.06f);
        MeshData rib = mesh::box({0.08f, 2.5f, 0.08f}, kDark);
        std::vector<mesh::Part> parts{{&box, at({0, 0, 0}), Vec4{1}}};
        // Nine ribs, from -2.6 to 2.6. The limit is 2.7 so that rounding in the repeated addition
        // cannot drop the last one.
        for (float s = -2.6f; s <= 2.7f; s += 0.65f)
            for (float face : {-1.0f, 1.0f})
                parts.push_back({&rib,
                                 at(c.alongX ? Vec3{s, 0, face * 1.22f} : Vec3{face * 1.22f, 0, s}),
                                 Vec4{0.8f}});
        solid(scene, "Container", "Metal", c.at + Vec3{0, 1.3f, 0}, size,
              mesh::share(mesh::merge(parts, "container")), &root);
    }
    SharedMesh barrier = mesh::share(citykit::jerseyBarrier());
    SharedMesh barrierCaster = mesh::share(citykit::jerseyBarrierCaster());
    const Vec3 barriers[] = {{-8, 0, -20}, {8, 0, -20}, {-12, 0, 24}, {12, 0, 24}, {0, 0, -8}};
    for (Vec3 b : barriers) {
        GameObject& o =
            solid(scene, "Barrier", "Concrete", b + Vec3{0, 0.5f, 0}, {0.7f, 1, 3}, nullptr, &root);
        // The box is long in z; a turn of about 90 degrees lays it across the yard, up to 8
        // degrees askew either way.
        o.transform().setEulerAngles({0, 90 + dice.range(-8.0f, 8.0f), 0});
        GameObject& look = scene.create("Barrier Look", &o);
        // The box has its centre 0.5 m up, so the look is lowered by as much to start from the
        // ground.
        look.transform().setLocalPosition({0, -0.5f, 0});
        look.addComponent<MeshRenderer>(barrier).setShadowMesh(barrierCaster);
    }
}

SharedMaterial glowing(const char* name, Vec4 glow) {
    auto m = std::make_shared<Material>(name, Vec4{1});
    m->setColor("_EmissionColor", glow);
    // Unlit, so a lamp shows its glow in full whatever light falls on it. What it throws on the
    // yard comes from the Light added beside the mesh.
    m->setUnlit(true);
    return m;
}

// Red warning lamps along the wall tops and two floodlights over the yard.
void lamps(Scene& scene) {
    GameObject& root = scene.create("Lamps");
    SharedMesh bulb = mesh::share(mesh::sphere(0.25f, Vec4{1}, 8, 5));
    SharedMaterial red = glowing("WarningLamp", kWarningRed);
    // The bulbs have a radius of 0.25 m, so 0.3 m above the wall they hang 5 cm clear of its top,
    // over the inner edge.
    const float top = kWallHeight + 0.3f, h = kArenaHalf;
    const Vec3 reds[] = {{-h, top, -15},
                         {-h, top, 15},
                         {h, top, -15},
                         {h, top, 15},
                         {-15, top, h},
                         {15, top, h},
                         {-15, top, -h},
                         {15, top, -h},
                         {-kArenaGateHalf - 0.6f, top, h},
                         {kArenaGateHalf + 0.6f, top, h}};
    for (Vec3 p : reds) {
        GameObject& lamp = scene.create("Warning Lamp", &root);
        lamp.transform().setPosition(p);
        lamp.addComponent<MeshRenderer>(bulb, red);
        auto& light = lamp.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = {1.0f, 0.12f, 0.06f};
        light.intensity = 2.2f;
        light.range = 16;
    }
    SharedMesh pole = mesh::share(mesh::cylinder(0.18f, 12, kSteel, 8));
    SharedMesh head = mesh::share(mesh::box({1.6f, 0.4f, 0.8f}, Vec4{1}));
    SharedMaterial white = glowing("Floodlight", Vec4{2.2f, 2.0f, 1.6f, 1});
    // West, east and north; the south side, where the player comes in, has none.
    for (Vec3 p : {Vec3{-26, 0, 0}, Vec3{26, 0, 0}, Vec3{0, 0, 26}}) {
        solid(scene, "Floodlight Pole", "Metal", p + Vec3{0, 6, 0}, {0.4f, 12, 0.4f}, pole, &root);
        GameObject& lamp = scene.create("Floodlight", &root);
        lamp.transform().setPosition(p + Vec3{0, 12, 0});
        lamp.addComponent<MeshRenderer>(head, white);
        auto& light = lamp.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = {1.0f, 0.9f, 0.75f};
        light.intensity = 2.4f;
        light.range = 34;
    }
}

// Steam from the drains: slow white columns that catch the red light.
void steam(Scene& scene) {
    GameObject& root = scene.create("Steam");
    for (Vec3 p : {Vec3{-14, 0, -4}, Vec3{15, 0, 6}, Vec3{-4, 0, 20}, Vec3{6, 0, -24},
                   Vec3{-27, 0, 24}, Vec3{27, 0, -26}}) {
        GameObject& vent = scene.create("Steam Vent", &root);
        vent.transform().setPosition(p);
        // Particles leave along the object's z axis, which this tilt points straight up.
        vent.transform().setEulerAngles({-90, 0, 0});
        ParticleSystem::Settings s = particles::smoke();
        s.emissionRate = 7;
        // At 7 a second and at most 5 s of life about 35 are alive at once, well below this cap.
        s.maxParticles = 90;
        s.speed = {1.2f, 2.2f};
        s.lifetime = {3, 5};
        s.size = {0.8f, 1.4f};
        s.endSize = 4;
        s.startColor = {0.8f, 0.78f, 0.76f, 0.22f};
        s.endColor = {0.7f, 0.65f, 0.65f, 0};
        vent.addComponent<ParticleSystem>(s);
    }
}

// The dock beyond the walls: gantry cranes and a ship's hull against the sky.
void skyline(Scene& scene) {
    GameObject& root = scene.create("Docks");
    MeshData leg = mesh::box({1, 28, 1}, kDark);
    MeshData beam = mesh::box({30, 1.5f, 1.5f}, kDark);
    MeshData boom = mesh::box({1.2f, 1.2f, 36}, kDark);
    MeshData hull = mesh::box({90, 16, 18}, {0.08f, 0.07f, 0.07f, 1}, 0.5f);
    MeshData deck = mesh::box({20, 10, 14}, {0.1f, 0.09f, 0.09f, 1});
    std::vector<mesh::Part> parts{{&hull, at({0, 6, 66}), Vec4{1}},
                                  {&deck, at({-25, 18, 66}), Vec4{1}}};
    for (float x : {-40.0f, 38.0f}) {
        for (float dx : {-14.0f, 14.0f})
            for (float dz : {-5.0f, 5.0f})
                parts.push_back({&leg, at({x + dx, 14, 48 + dz}), Vec4{1}});
        parts.push_back({&beam, at({x, 28, 43}), Vec4{1}});
        parts.push_back({&beam, at({x, 28, 53}), Vec4{1}});
        // The boom spans z 42 to 78: from the crane's legs at 43 and 53 out over the ship, whose
        // hull fills 57 to 75.
        parts.push_back({&boom, at({x, 29, 60}), Vec4{1}});
    }
    auto& r = root.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "docks")));
    r.castShadows = false;
}

}  // namespace

ArenaYard buildArenaYard(Scene& scene) {
    Dice dice(25);
    lighting(scene);
    ground(scene, dice);
    walls(scene, dice);
    cover(scene, dice);
    lamps(scene);
    steam(scene);
    skyline(scene);

    ArenaYard yard;
    // The gate: two steel leaves that slide apart into the wall when it opens.
    MeshData leaf = mesh::box({kArenaGateHalf, 6, 0.4f}, kSteel, 0.05f);
    MeshData stripe = mesh::box({kArenaGateHalf * 0.9f, 0.4f, 0.5f}, kHazard);
    std::vector<mesh::Part> parts{{&leaf, at({0, 0, 0}), Vec4{1}},
                                  {&stripe, at({0, -2.4f, 0}), Vec4{1}},
                                  {&stripe, at({0, 2.2f, 0}), Vec4{1}}};
    SharedMesh look = mesh::share(mesh::merge(parts, "gate leaf"));
    // On the walls' centre line: with its stripes a leaf is 0.5 m deep against the wall's 1 m, so
    // it disappears inside the wall as it slides.
    const float z = kArenaHalf + kWallThick / 2;
    // The leaves meet at x 0 and together fill the gate. The last argument keeps them out of
    // navigation, where they could go on blocking the way after sliding aside.
    yard.gateLeafL = &solid(scene, "Gate Leaf L", "Metal", {-kArenaGateHalf / 2, 3, z},
                            {kArenaGateHalf, 6, 0.4f}, look, nullptr, false);
    yard.gateLeafR = &solid(scene, "Gate Leaf R", "Metal", {kArenaGateHalf / 2, 3, z},
                            {kArenaGateHalf, 6, 0.4f}, look, nullptr, false);
    return yard;
}

}  // namespace ob::game
