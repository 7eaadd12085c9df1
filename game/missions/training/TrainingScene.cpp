// The training yard: ground, walls, the lane, the checkpoints, the drink machines,
// the practice targets, light and music, the player with the tutorial, the start
// cover and the game-over screen.
#include "game/missions/training/TrainingScene.h"

#include <cmath>

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionMusic.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/training/tutorial.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "TrainingScene";

constexpr Vec4 kDirt{0.5f, 0.4f, 0.27f, 1};
constexpr Vec4 kConcrete{0.66f, 0.64f, 0.6f, 1};
constexpr Vec4 kBrick{0.62f, 0.32f, 0.22f, 1};
constexpr Vec4 kCapstone{0.75f, 0.72f, 0.66f, 1};
constexpr Vec4 kWood{0.56f, 0.38f, 0.2f, 1};
constexpr Vec4 kDarkWood{0.36f, 0.24f, 0.13f, 1};
constexpr Vec4 kLaneLine{0.95f, 0.93f, 0.85f, 1};
constexpr Vec4 kSandbag{0.62f, 0.56f, 0.4f, 1};
constexpr Vec4 kTargetWhite{0.93f, 0.9f, 0.84f, 1};
constexpr Vec4 kTargetRed{0.75f, 0.1f, 0.08f, 1};
constexpr Vec3 kAmberGlow{1.6f, 1.1f, 0.1f};

// The yard, metres: x from -kHalfWidth to kHalfWidth, z from kBackZ to kFrontZ.
constexpr float kHalfWidth = 16;
constexpr float kBackZ = -12;
constexpr float kFrontZ = 52;
constexpr float kWallHeight = 3;
constexpr Vec3 kPlayerStart{0, 1.05f, -6};
constexpr Vec3 kCheckpoint1{-6, 0, 5};
constexpr Vec3 kCheckpoint2{6, 0, 13};
constexpr float kCheckpointRadius = 1.6f;
constexpr float kLaneStartZ = 18;
constexpr float kLaneEndZ = 40;
constexpr Vec3 kDrinksAt{-11, 0, 28};
constexpr Vec3 kRouletteAt{14, 0, 30};
constexpr float kTargetZ = 46;
constexpr float kTargetX = 4;

GameObject& block(Scene& scene, const char* name, Vec3 centre, Vec3 size, Vec4 colour,
                  const char* tag, float yaw = 0, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    o.transform().setPosition(centre);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(mesh::share(mesh::box(size, colour, 0.03f)));
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

GameObject& prop(Scene& scene, const char* name, GameObject* parent, Vec3 local, MeshData shape) {
    GameObject& o = scene.create(name, parent);
    o.transform().setLocalPosition(local);
    o.addComponent<MeshRenderer>(mesh::share(std::move(shape)));
    return o;
}

void lighting(Scene& scene) {
    // Late afternoon: a low warm sun, long shadows, a light golden haze, exposed
    // down a little so the sunlit walls and the haze keep their colour.
    addSkyLight(scene, {.name = "Sun",
                        .euler = {24, -35, 0},
                        .color = {1.0f, 0.83f, 0.6f},
                        .intensity = 1.35f,
                        .ambient = {0.34f, 0.3f, 0.28f},
                        .fogColor = {0.86f, 0.74f, 0.6f},
                        .fogDensity = 0.008f,
                        .exposure = -0.45f});
}

void groundAndWalls(Scene& scene) {
    float width = kHalfWidth * 2;
    float depth = kFrontZ - kBackZ;
    float midZ = (kFrontZ + kBackZ) / 2;
    // The ground only receives: its shadow would fall under it, yet fill the whole map.
    block(scene, "Ground", {0, -0.5f, midZ}, {width + 20, 1, depth + 20}, kDirt, "Dirt")
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    block(scene, "Start Pad", {0, 0.02f, kPlayerStart.z}, {8, 0.04f, 6}, kConcrete, "Concrete");
    struct Wall {
        const char* name;
        Vec3 centre;
        Vec3 size;
    } walls[] = {
        {"Wall North", {0, kWallHeight / 2, kFrontZ}, {width, kWallHeight, 0.5f}},
        {"Wall South", {0, kWallHeight / 2, kBackZ}, {width, kWallHeight, 0.5f}},
        {"Wall East", {kHalfWidth, kWallHeight / 2, midZ}, {0.5f, kWallHeight, depth}},
        {"Wall West", {-kHalfWidth, kWallHeight / 2, midZ}, {0.5f, kWallHeight, depth}},
    };
    for (const Wall& w : walls) {
        GameObject& wall = block(scene, w.name, w.centre, w.size, kBrick, "Rock");
        prop(scene, "Capstone", &wall, {0, w.size.y / 2 + 0.08f, 0},
             mesh::box({w.size.x + 0.12f, 0.16f, w.size.z + 0.12f}, kCapstone, 0.02f));
    }
}

void runningLane(Scene& scene) {
    // A concrete strip with painted edges and distance marks: the sprint stage's track.
    float length = kLaneEndZ - kLaneStartZ;
    float midZ = (kLaneStartZ + kLaneEndZ) / 2;
    GameObject& lane =
        block(scene, "Running Lane", {0, 0.02f, midZ}, {4, 0.04f, length}, kConcrete, "Concrete");
    for (float x : {-1.9f, 1.9f})
        prop(scene, "Lane Edge", &lane, {x, 0.025f, 0},
             mesh::box({0.12f, 0.01f, length}, kLaneLine));
    for (float z = -length / 2 + 4; z < length / 2; z += 4)
        prop(scene, "Lane Mark", &lane, {0, 0.025f, z}, mesh::box({3.6f, 0.01f, 0.12f}, kLaneLine));
}

void cover(Scene& scene) {
    // Sandbags and crates: something to look at and to move around.
    struct Bags {
        Vec3 at;
        float yaw;
    } bags[] = {{{-9, 0.4f, 10}, 10}, {{10, 0.4f, 4}, -15}, {{9, 0.4f, 36}, 5}};
    for (const Bags& b : bags)
        block(scene, "Sandbags", b.at, {3, 0.8f, 0.7f}, kSandbag, "Dirt", b.yaw);
    struct Crate {
        Vec3 at;
        float size;
        float yaw;
    } crates[] = {{{-13, 0.6f, -8}, 1.2f, 12},
                  {{-11.6f, 0.5f, -8.4f}, 1.0f, -6},
                  {{13, 0.6f, 22}, 1.2f, 30},
                  {{12.8f, 1.55f, 22}, 0.7f, 5},
                  {{-13, 0.6f, 46}, 1.2f, -20}};
    for (const Crate& c : crates) block(scene, "Crate", c.at, Vec3{c.size}, kWood, "Wood", c.yaw);
}

Collider& checkpoint(Scene& scene, const char* name, Vec3 at, const char* number) {
    GameObject& point = scene.create(name);
    point.setTag("Water");
    point.setLayer(layers::Trigger);
    point.transform().setPosition(at + Vec3{0, 1, 0});
    auto& zone = point.addComponent<BoxCollider>();
    zone.setSize({kCheckpointRadius * 2, 2, kCheckpointRadius * 2});
    zone.setTrigger(true);

    // A glowing amber disc on the ground and a faint column of light to walk into.
    GameObject& disc = prop(scene, "Ring", &point, {0, -0.97f, 0},
                            mesh::cylinder(kCheckpointRadius, 0.04f, Vec4{1}, 24));
    Material& m = disc.getComponent<MeshRenderer>()->material();
    m.setColor("_Color", {0.95f, 0.8f, 0.1f, 0.8f});
    m.setColor("_EmissionColor", Vec4{kAmberGlow, 1});
    GameObject& beam = prop(scene, "Beam", &point, {0, 0.5f, 0},
                            mesh::cylinder(kCheckpointRadius * 0.9f, 3, Vec4{1}, 24));
    beam.getComponent<MeshRenderer>()->castShadows = false;
    Material& b = beam.getComponent<MeshRenderer>()->material();
    b.setColor("_Color", {1, 0.85f, 0.3f, 0.18f});
    b.setBlend(Material::Blend::additive);
    b.setUnlit(true);
    // The number on a post beside it, so the order reads from afar.
    GameObject& post = prop(scene, "Post", &point, {kCheckpointRadius + 0.3f, 0, 0},
                            mesh::cylinder(0.06f, 2, kDarkWood));
    GameObject& sign =
        prop(scene, "Number", &post, {0, 1.1f, 0}, mesh::box({0.5f, 0.5f, 0.05f}, Vec4{1}));
    Material& s = sign.getComponent<MeshRenderer>()->material();
    s.setColor("_Color", Vec4{0.1f, 0.1f, 0.1f, 1});
    s.setColor("_EmissionColor", Vec4{kAmberGlow * (number[0] == '1' ? 1.0f : 0.6f), 1});
    return zone;
}

// Somewhere to spend the starting gold: the missions' own drink machines along the
// west wall (each faces the yard) and the weapon roulette across from them.
constexpr Placement kPurchasePoints[] = {
    {kAmmoDrinkTemplate, kDrinksAt + Vec3{0, 0, -5}, 90},
    {kSpeedDrinkTemplate, kDrinksAt, 90},
    {kHealthDrinkTemplate, kDrinksAt + Vec3{0, 0, 5}, 90},
    {kGunMachineTemplate, kRouletteAt, -90},
};

void poseTarget(ProceduralRig& rig, float angleDegrees) {
    rig.pose("Board", {angleDegrees, 0, 0});
}

Animator& practiceTarget(Scene& scene, const char* name, Vec3 at) {
    GameObject& target = scene.create(name);
    target.transform().setPosition(at);
    target.transform().setEulerAngles({0, 180, 0});  // faces the player's side of the yard
    prop(scene, "Stand", &target, {0, 0.05f, 0}, mesh::box({1.4f, 0.1f, 0.5f}, kDarkWood, 0.02f));

    // The board swings about its foot: flat on the ground when down, upright when up.
    GameObject& board = scene.create("Board", &target);
    board.setTag("Tutorial");
    board.setLayer(layers::Environment);
    board.transform().setLocalPosition({0, 0.1f, 0});
    GameObject& face =
        prop(scene, "Face", &board, {0, 1.0f, 0}, mesh::cylinder(0.55f, 0.08f, kTargetWhite, 20));
    face.transform().setLocalEulerAngles({90, 0, 0});
    auto& hitBox = board.addComponent<BoxCollider>();
    hitBox.setCenter({0, 0.95f, 0});
    hitBox.setSize({1.1f, 1.5f, 0.15f});
    GameObject& ring =
        prop(scene, "Ring", &face, {0, -0.045f, 0}, mesh::cylinder(0.36f, 0.02f, kTargetRed, 20));
    prop(scene, "Bullseye", &ring, {0, -0.01f, 0}, mesh::cylinder(0.14f, 0.02f, kTargetWhite, 16));
    prop(scene, "Leg", &board, {0, 0.22f, 0}, mesh::box({0.12f, 0.45f, 0.08f}, kDarkWood));

    auto& animator = target.addComponent<Animator>(practiceTargetController());
    auto& rig = target.addComponent<ProceduralRig>();
    Ref<Animator> source = &animator;
    rig.source = [source]() -> ProceduralRig::State {
        if (!source) return {};
        AnimatorStateInfo info = source->currentStateInfo();
        return {std::string(info.name), info.normalizedTime};
    };
    constexpr float kDown = 88;     // degrees the board leans back, lying down
    constexpr float kKnocked = 35;  // degrees a hit knocks it back
    rig.setPose("down", [](ProceduralRig& r, float) { poseTarget(r, kDown); });
    rig.setPose("up",
                [](ProceduralRig& r, float t) { poseTarget(r, kDown * (1 - std::min(t, 1.0f))); });
    rig.setPose("hit", [](ProceduralRig& r, float t) {
        // A quick kick back, then it settles a little forward of the kick.
        float k = std::min(t, 1.0f);
        poseTarget(r, kKnocked * std::sin(k * 3.14159f * 0.5f) * (1 - 0.3f * k));
    });
    return animator;
}

void warmSky(GameObject& player) {
    // The eye camera is the first one down the player's tree (the scope's sits below it).
    if (auto* camera = player.getComponentInChildren<Camera>())
        camera->backgroundColor = {0.78f, 0.66f, 0.52f, 1};
    // Daylight with some bite: the haze and the bright ambient flatten the colours.
    if (PostProcessVolume* volume = playerPostVolume(player)) {
        ColorAdjustments& grade = volume->profile().colorAdjustments;
        grade.contrast = 14;
        grade.saturation = 12;
    }
}

}  // namespace

SharedAnimatorController practiceTargetController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Practice Target";
    c->addInt("state");
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("down", 1.0f, true);
    base.addState("up", 0.6f);
    base.addState("hit", 0.5f);
    const char* byState[] = {"down", "up", "hit"};
    for (int value = 0; value < 3; ++value)
        base.addAnyStateTransition(byState[value])
            .when("state", AnimatorCondition::equals, static_cast<float>(value))
            .blend(0);
    return c;
}

void buildTrainingScene(Scene& scene) {
    lighting(scene);
    groundAndWalls(scene);
    runningLane(scene);
    cover(scene);
    Collider& first = checkpoint(scene, "Checkpoint 1", kCheckpoint1, "1");
    Collider& second = checkpoint(scene, "Checkpoint 2", kCheckpoint2, "2");
    placeTemplates(scene, kPurchasePoints, kTag);
    Animator& left = practiceTarget(scene, "Practice Target 1", {-kTargetX, 0, kTargetZ});
    Animator& right = practiceTarget(scene, "Practice Target 2", {kTargetX, 0, kTargetZ});

    auto& music = scene.create("Music").addComponent<MissionMusic>();
    music.clip = SoundBank::shared().get("music_training");

    const MissionPlayer mission = spawnMissionPlayer(scene, kPlayerStart, kTag);
    if (!mission.player) return;  // the engine has logged the missing template
    GameObject* player = mission.player;
    warmSky(*player);
    bl_HudDamageManager* hud = mission.hud;
    if (!hud) return;
    hud->gold = kTrainingStartGold;

    auto& tut = player->addComponent<tutorial>();
    tut.mgr = hud;
    tut.colid1 = &first;
    tut.colid2 = &second;
    tut.anm1 = &left;
    tut.anm2 = &right;
    equipMissionPlayer(mission, kTag);
    buildTrainingInterface(scene, tut, findRootObject(scene, "Controls Canvas"),
                           &hud->gameObject());
}

void registerTrainingScene(Engine& engine) {
    registerMissionBaseTemplates(engine);
    engine.registerScene(kTrainingScene, std::string(kTrainingSceneName), buildTrainingScene);
}

}  // namespace ob::game
