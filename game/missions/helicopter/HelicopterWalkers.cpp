#include "game/missions/helicopter/HelicopterWalkers.h"

#include <memory>
#include <string>

#include "game/enemies/EnemyAnimators.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyPoses.h"
#include "game/enemies/EnemyVoices.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

// Larger than life by a third: a walker 20 m below and 25 m out still shows
// its hunch and its arms.
constexpr float kScale = 1.35f;
constexpr float kWalkSpeed = 0.9f;  // m/s, a shuffle
constexpr float kBodyRadius = 0.42f;

struct WandererSpec {
    std::string_view name;
    HumanoidLook look;
    HumanoidGait gait;
    int voice;
};

constexpr Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Clothes bright or dark against the dusty streets, so each reads from above
// (bright within what a lit surface can show: no channel over about 0.55).
const WandererSpec kSpecs[] = {
    {kWandererTemplates[0],
     {.build = 1,
      .skin = rgb(0.42f, 0.47f, 0.36f),
      .shirt = rgb(0.55f, 0.15f, 0.13f),
      .trousers = rgb(0.2f, 0.22f, 0.3f)},
     {.hunch = 24, .reach = 70},
     0},
    {kWandererTemplates[1],
     {.build = 1.15f,
      .skin = rgb(0.38f, 0.43f, 0.33f),
      .shirt = rgb(0.55f, 0.33f, 0.07f),
      .trousers = rgb(0.24f, 0.26f, 0.32f),
      .bald = true},
     {.hunch = 20, .reach = 55, .stride = 24},
     1},
    {kWandererTemplates[2],
     {.build = 0.9f,
      .skin = rgb(0.46f, 0.5f, 0.43f),
      .shirt = rgb(0.55f, 0.55f, 0.53f),
      .trousers = rgb(0.22f, 0.42f, 0.42f),
      .hair = rgb(0.45f, 0.3f, 0.15f)},
     {.hunch = 16, .reach = 80},
     2},
    {kWandererTemplates[3],
     {.build = 1.1f,
      .skin = rgb(0.35f, 0.39f, 0.29f),
      .shirt = rgb(0.3f, 0.36f, 0.22f),
      .trousers = rgb(0.26f, 0.3f, 0.2f),
      .missingForearmL = true},
     {.hunch = 30, .reach = 60, .stride = 22},
     3},
};

void buildWanderer(GameObject& root, const WandererSpec& spec, const HumanoidMeshes& meshes) {
    // One capsule on the walker's own object: the bullet routing hands "Zombie"
    // hits to the walker on the hit collider's object.
    root.setTag("Zombie");
    root.setLayer(layers::Enemy);
    root.transform().setLocalScale(Vec3{kScale});
    EnemyVoice voice = zombieVoice(spec.voice + Random::range(0, 4));
    addEnemySource(root, Random::range(0.9f, 1.05f), 60);

    auto& agent = root.addComponent<NavMeshAgent>();
    agent.setSpeed(kWalkSpeed * Random::range(0.85f, 1.15f));
    agent.setAcceleration(4);
    agent.setStoppingDistance(0.5f);
    agent.setRadius(0.4f);
    agent.setHeight(1.8f * kScale);
    agent.setBaseOffset(kHipHeight * kScale);

    auto& body = root.addComponent<CapsuleCollider>();
    body.setRadius(kBodyRadius);
    body.setHeight(1.9f);
    body.setCenter({0, 0, 0});

    HumanoidModel model = buildHumanoid(root, "Model", meshes, spec.look);
    auto& anm = root.addComponent<Animator>(zombieAnimatorController());
    auto& rig = model.model->addComponent<ProceduralRig>();
    poseHumanoid(rig, spec.gait);
    followAnimator(rig, anm);

    auto& walker = root.addComponent<zombieRandomwalk>();
    walker.growl = voice.groan;
    walker.hurt = voice.hurt;
    walker.die = voice.death;
}

}  // namespace

void registerWandererTemplates(Engine& engine) {
    for (const WandererSpec& spec : kSpecs) {
        auto meshes = std::make_shared<HumanoidMeshes>(makeHumanoidMeshes(spec.look, Detail::full));
        engine.addTemplate(std::string(spec.name), [&spec, meshes](GameObject& root) {
            buildWanderer(root, spec, *meshes);
        });
    }
}

}  // namespace ob::game
