/*
 * Registers a builder for a development yard; when run, it lays out light, ground, obstacles, a
 * burning zone and a dummy, then instantiates the player from its template. Solid scenery goes
 * through one helper, which keeps the drawn box, its collider and its surface tag together.
 * Positions are plain numbers in metres with the dirt's top at y 0, so moving one piece can mean
 * moving its neighbours.
 */
#include "game/player/PlayerTrainingGround.h"

#include "game/player/PlayerTemplates.h"
#include "game/player/TrainingDamageSource.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {

namespace {

constexpr Vec4 kDirt{0.45f, 0.36f, 0.24f, 1};
constexpr Vec4 kConcrete{0.62f, 0.62f, 0.6f, 1};
constexpr Vec4 kMetal{0.42f, 0.46f, 0.52f, 1};
constexpr Vec4 kWood{0.55f, 0.37f, 0.2f, 1};
constexpr Vec4 kWater{0.2f, 0.38f, 0.5f, 1};
constexpr Vec4 kBrick{0.6f, 0.3f, 0.22f, 1};

// A solid box of scenery: drawn, collidable and tagged with its surface.
GameObject& block(Scene& scene, const char* name, Vec3 centre, Vec3 size, Vec4 colour,
                  const char* tag, float yaw = 0) {
    // The position is the box's middle, so a piece rests on the dirt when its y is half its
    // height: a 2 m fence sits at y 1.
    GameObject& o = scene.create(name);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    o.transform().setPosition(centre);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(mesh::share(mesh::box(size, colour, 0.02f)));
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

void lighting(Scene& scene) {
    // Late afternoon: a low warm sun with long shadows and a soft haze.
    GameObject& sun = scene.create("Sun");
    // The pitch puts the sun 28 degrees above the horizon, so a 2 m fence can throw a shadow of
    // about 3.8 m.
    sun.transform().setEulerAngles({28, -40, 0});
    auto& light = sun.addComponent<Light>();
    light.color = {1.0f, 0.84f, 0.62f};
    light.intensity = 1.3f;
    light.shadows = true;
    RenderSettings& rs = RenderSettings::of(scene.engine());
    rs.ambientLight = {0.32f, 0.28f, 0.26f};
    rs.fog.enabled = true;
    rs.fog.color = {0.7f, 0.66f, 0.62f};
    rs.fog.density = 0.006f;
}

void surfaces(Scene& scene) {
    block(scene, "Ground", {0, -0.5f, 0}, {80, 1, 80}, kDirt, "Dirt");
    // Pads of each footstep surface, a few centimetres proud of the dirt.
    block(scene, "Concrete Pad", {-9, 0.02f, 4}, {6, 0.04f, 6}, kConcrete, "Concrete");
    block(scene, "Metal Plate", {-3, 0.02f, 4}, {5, 0.04f, 5}, kMetal, "Metal", 4);
    block(scene, "Wood Deck", {3, 0.02f, 4}, {5, 0.04f, 6}, kWood, "Wood", -3);
    block(scene, "Shallow Water", {9, 0.02f, 4}, {6, 0.04f, 6}, kWater, "Water");
}

void stepsAndWalls(Scene& scene) {
    // Five 20 cm steps up to a platform, and a wall too tall to climb beside them.
    for (int i = 0; i < 5; ++i) {
        float h = 0.2f * (i + 1);
        // Each step is a full block from the ground up: i = 2 gives h = 0.6, centred at y 0.3 and
        // z 13.2. The 0.2 m rise must stay below the player's 0.35 m step limit.
        block(scene, "Stairs", {-6, h / 2, 12 + 0.6f * i}, {4, h, 0.6f}, kConcrete, "stairs");
    }
    // Its top is at y 1, level with the fifth step.
    block(scene, "Platform", {-6, 0.5f, 17.5f}, {4, 1, 5}, kConcrete, "Concrete");
    block(scene, "Wall", {0, 1.25f, 14}, {6, 2.5f, 0.4f}, kBrick, "Rock");
    // The yard's fence.
    block(scene, "Fence North", {0, 1, 40}, {80, 2, 0.3f}, kWood, "Wood");
    block(scene, "Fence South", {0, 1, -40}, {80, 2, 0.3f}, kWood, "Wood");
    // The ground ends 40 m from the origin on both axes, so a resized ground needs its fences
    // moved too.
    block(scene, "Fence East", {40, 1, 0}, {0.3f, 2, 80}, kWood, "Wood");
    block(scene, "Fence West", {-40, 1, 0}, {0.3f, 2, 80}, kWood, "Wood");
}

void firePit(Scene& scene) {
    GameObject& pit = scene.create("Fire Pit");
    pit.setTag("Fire");
    pit.setLayer(layers::Trigger);
    pit.transform().setPosition({8, 0.75f, 14});
    auto& zone = pit.addComponent<BoxCollider>();
    zone.setSize({3, 1.5f, 3});
    // A trigger reports overlap without blocking, so the player can walk into the fire.
    zone.setTrigger(true);
    GameObject& coals = scene.create("Coals", &pit);
    coals.transform().setLocalPosition({0, -0.7f, 0});
    coals.addComponent<MeshRenderer>(mesh::share(mesh::box({3, 0.1f, 3}, {0.2f, 0.05f, 0.02f, 1})));
    GameObject& flames = scene.create("Flames", &pit);
    flames.transform().setLocalPosition({0, -0.6f, 0});
    flames.transform().setEulerAngles({-90, 0, 0});  // the cone points up
    auto& fire = flames.addComponent<ParticleSystem>();
    fire.settings.emissionRate = 60;
    fire.settings.lifetime = {0.5f, 1.0f};
    fire.settings.speed = {1.0f, 2.0f};
    fire.settings.size = {0.3f, 0.6f};
    fire.settings.startColor = {1.0f, 0.55f, 0.1f, 1};
    fire.settings.endColor = {0.8f, 0.1f, 0.0f, 0};
    fire.settings.shape = ParticleSystem::Shape::box;
    // The tilt above turns local z upright, so this is a flat sheet, 2.6 m square, inside the 3 m
    // pit.
    fire.settings.boxSize = {2.6f, 2.6f, 0.1f};
    fire.settings.blend = ParticleSystem::BlendMode::additive;
    auto& glow = scene.create("Glow", &pit).addComponent<Light>();
    glow.type = Light::Type::point;
    glow.color = {1.0f, 0.5f, 0.15f};
    glow.intensity = 2;
    glow.range = 8;
}

void dummy(Scene& scene) {
    GameObject& d = block(scene, "Training Dummy", {6, 1, -4}, {0.6f, 2, 0.6f}, kBrick, "Untagged");
    // Runs on its defaults: 10 damage every 1.5 s within 2.5 m. The player starts about 8.5 m
    // away, out of reach.
    d.addComponent<TrainingDamageSource>();
    GameObject& head = scene.create("Dummy Head", &d);
    head.transform().setLocalPosition({0, 1.25f, 0});
    head.addComponent<MeshRenderer>(mesh::share(mesh::sphere(0.3f, {0.85f, 0.75f, 0.6f, 1})));
}

void build(Scene& scene) {
    lighting(scene);
    surfaces(scene);
    stepsAndWalls(scene);
    firePit(scene);
    dummy(scene);
    // The origin is the middle of a 2 m capsule, so y 1.05 starts the feet 5 cm above the dirt.
    GameObject* player = scene.engine().instantiate(kPlayerTemplate, {0, 1.05f, -10});
    // A warm evening sky behind the yard.
    if (player)
        if (auto* camera = player->getComponentInChildren<Camera>())
            camera->backgroundColor = {0.62f, 0.66f, 0.72f, 1};
}

}  // namespace

void registerPlayerTrainingGround(Engine& engine, int buildIndex) {
    // A template already registered is kept, since another area may have wrapped the player's
    // factory in its own.
    if (!engine.hasTemplate(kPlayerTemplate)) registerPlayerTemplates(engine);
    engine.registerScene(buildIndex, std::string(kPlayerTrainingGroundSceneName), build);
}

}  // namespace ob::game
