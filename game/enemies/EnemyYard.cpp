/*
 * Builds a walled night yard as a scene and registers the builder under a build index. When the
 * scene is built, ground and walls come first, then the lighting, the armed player, the firing
 * range, the first walkers and last a ghoul. Walls and crates go through one helper that sizes the
 * drawn box, the collider and the navmesh cut-out from the same values, so what is seen, what
 * blocks and what the chase steers round agree. The templates for the player and the weapons have
 * to be registered before the build runs, which the registration sees to.
 */
#include "game/enemies/EnemyYard.h"

#include <string>

#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/EnemyWaveSpawner.h"
#include "game/player/PlayerTemplates.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/FiringRange.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {

namespace {

constexpr float kYardSize = 70;  // metres across
constexpr Vec4 kAsphalt{0.16f, 0.17f, 0.19f, 1};
constexpr Vec4 kBrick{0.42f, 0.22f, 0.17f, 1};
constexpr Vec4 kCrate{0.45f, 0.33f, 0.2f, 1};

// Scenery the navmesh steers round: drawn, solid and cut out of the walkable area.
void obstacle(Scene& scene, const char* name, Vec3 footCentre, Vec3 size, Vec4 colour,
              const char* tag) {
    GameObject& o = scene.create(name);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    // The position is the box's centre, so lifting it by half the height stands it on the ground:
    // a crate 1.6 m high is centred at y = 0.8.
    o.transform().setPosition(footCentre + Vec3{0, size.y / 2, 0});
    SharedMesh m = mesh::share(mesh::box(size, colour, 0.03f));
    o.addComponent<MeshRenderer>(m);
    o.addComponent<BoxCollider>().setSize(size);
    o.addComponent<NavMeshSource>(m, true);
}

void ground(Scene& scene) {
    GameObject& g = scene.create("Ground");
    g.setTag("Concrete");
    g.setLayer(layers::Environment);
    SharedMesh plane = mesh::share(mesh::plane({kYardSize, kYardSize}, kAsphalt, 8));
    g.addComponent<MeshRenderer>(plane);
    // The flag is false here and true for obstacles: this plane is the surface to walk on, not a
    // hole in it.
    g.addComponent<NavMeshSource>(plane, false);
    auto& floor = g.addComponent<BoxCollider>();
    floor.setSize({kYardSize, 1, kYardSize});
    // The collider is 1 m thick, so its centre sits half a metre down to bring its top level with
    // the drawn plane at y = 0.
    floor.setCenter({0, -0.5f, 0});
}

void walls(Scene& scene) {
    // Walls are centred on the ground's edge at 35 m; being 0.5 m thick, their inner faces stand
    // at 34.75 m and their ends overlap at the corners.
    const float h = kYardSize / 2;
    obstacle(scene, "Wall North", {0, 0, h}, {kYardSize, 3, 0.5f}, kBrick, "Concrete");
    obstacle(scene, "Wall South", {0, 0, -h}, {kYardSize, 3, 0.5f}, kBrick, "Concrete");
    obstacle(scene, "Wall East", {h, 0, 0}, {0.5f, 3, kYardSize}, kBrick, "Concrete");
    obstacle(scene, "Wall West", {-h, 0, 0}, {0.5f, 3, kYardSize}, kBrick, "Concrete");
    // A long wall the chase must go round, and crates to weave between.
    obstacle(scene, "Long Wall", {0, 0, 10}, {24, 2.5f, 0.6f}, kBrick, "Concrete");
    const Vec3 crates[] = {{-12, 0, -8}, {9, 0, -12}, {14, 0, 4},
                           {-16, 0, 16}, {4, 0, 22},  {-6, 0, -18}};
    for (const Vec3& at : crates) obstacle(scene, "Crate", at, {2, 1.6f, 2}, kCrate, "Wood");
}

void night(Scene& scene) {
    GameObject& moon = scene.create("Moon");
    moon.transform().setEulerAngles({40, 30, 0});
    auto& light = moon.addComponent<Light>();
    light.color = {0.55f, 0.65f, 0.95f};
    light.intensity = 0.7f;
    light.shadows = true;
    // Neighbouring lamps stand 30 m apart, so with a range of 18 m their pools just overlap
    // between them, while the yard's centre, about 21.8 m from each, gets none of their light.
    const Vec3 lamps[] = {{-15, 5, -15}, {15, 5, 15}, {15, 5, -15}, {-15, 5, 15}};
    for (const Vec3& at : lamps) {
        GameObject& lamp = scene.create("Street Lamp");
        lamp.transform().setPosition(at);
        auto& sodium = lamp.addComponent<Light>();
        sodium.type = Light::Type::point;
        sodium.color = {1.0f, 0.62f, 0.25f};
        sodium.intensity = 2.5f;
        sodium.range = 18;
    }
    RenderSettings& rs = RenderSettings::of(scene.engine());
    rs.ambientLight = {0.1f, 0.12f, 0.18f};
    rs.fog.enabled = true;
    rs.fog.color = {0.08f, 0.1f, 0.16f};
    rs.fog.density = 0.018f;
}

void build(Scene& scene) {
    ground(scene);
    walls(scene);
    night(scene);
    Engine& engine = scene.engine();
    // The player goes in before the zombies because a walking zombie looks for the player as it
    // awakes.
    engine.instantiate(weapon_templates::armedPlayer, {0, 1.05f, -12});
    // Behind the player's start: a panel for every surface and the practice dummies.
    buildFiringRange(scene, {0, 0, -14}, 180);
    GameObject& spawner = scene.create("Enemy Spawner");
    auto& waves = spawner.addComponent<EnemyWaveSpawner>();
    // Called directly, so the first wave comes with the scene and needs no key press.
    waves.spawnWalkers();
    // A ghoul lumbers out from behind the long wall once the walkers are down.
    engine.instantiate(kGhoulTemplate, {0, 0, 24}, lookRotation(-axis::forward));
}

}  // namespace

// Nothing is built here: `build` is only handed over, to run when the scene is made.
void registerEnemyYard(Engine& engine, int buildIndex) {
    // One template of each set stands for the whole set, so a set that is already registered is
    // not registered again.
    if (!engine.hasTemplate(kPlayerTemplate)) registerPlayerTemplates(engine);
    if (!engine.hasTemplate(weapon_templates::armedPlayer)) registerWeaponTemplates(engine);
    engine.registerScene(buildIndex, std::string(kEnemyYardSceneName), build);
}

}  // namespace ob::game
