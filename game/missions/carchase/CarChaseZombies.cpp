/*
 * Makes the zombies that run at the car, all from one recipe, buildCarZombie, which puts agent,
 * capsule, body, sounds, model and animation on a root object and hands the references to
 * zombieCarChase. The template wraps that recipe and stays inactive; the story's crowd is copied
 * from it here, the survival crowd by CarGun. Look, voice and running speed are drawn at random.
 * The root's origin is at the hips, and the agent's offset, the capsule and the strike point all
 * depend on that.
 */
#include "game/missions/carchase/CarChaseZombies.h"

#include <array>
#include <memory>

#include "game/enemies/EnemyAnimators.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyPoses.h"
#include "game/enemies/EnemyVoices.h"
#include "game/missions/carchase/zombieCarChase.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

constexpr float kMass = 70;  // kg
// Where the strike ray starts in the root's space: chest height, just ahead of the body.
constexpr Vec3 kStrikeOrigin{0, 0.45f, 0.7f};
constexpr HumanoidGait kGait{.hunch = 24, .reach = 75};

// Runaways from the city: a worker, a nurse, a jogger and a man in a suit.
const std::array<HumanoidLook, 4>& looks() {
    // Built once, at the first call. The position in this array is also the index into meshes(),
    // so both must keep the same size and order.
    static const std::array<HumanoidLook, 4> all = {
        HumanoidLook{.build = 1.1f,
                     .skin = {0.37f, 0.42f, 0.32f, 1},
                     .shirt = {0.55f, 0.28f, 0.07f, 1},
                     .trousers = {0.2f, 0.22f, 0.27f, 1},
                     .torn = true},
        HumanoidLook{.build = 0.9f,
                     .skin = {0.46f, 0.5f, 0.43f, 1},
                     .shirt = {0.22f, 0.4f, 0.38f, 1},
                     .trousers = {0.2f, 0.36f, 0.35f, 1},
                     .stains = 3},
        HumanoidLook{.build = 0.92f,
                     .skin = {0.45f, 0.46f, 0.36f, 1},
                     .shirt = {0.5f, 0.12f, 0.13f, 1},
                     .trousers = {0.08f, 0.08f, 0.1f, 1},
                     .stains = 2},
        HumanoidLook{.build = 1.0f,
                     .skin = {0.42f, 0.47f, 0.38f, 1},
                     .shirt = {0.5f, 0.5f, 0.47f, 1},
                     .trousers = {0.12f, 0.13f, 0.17f, 1},
                     .bald = true,
                     .stains = 2},
    };
    return all;
}

// Zombies with the same look share one set of meshes. The four sets are made at the first call, so
// the first zombie pays for them and later ones only look them up.
const std::array<HumanoidMeshes, 4>& meshes() {
    static const std::array<HumanoidMeshes, 4> all = [] {
        std::array<HumanoidMeshes, 4> m;
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = makeHumanoidMeshes(looks()[i], Detail::low);
        return m;
    }();
    return all;
}

void buildCarZombie(GameObject& root, Ref<GameObject> car) {
    Scene& scene = root.scene();
    root.setTag("CarZombie");
    root.setLayer(layers::Enemy);
    // This one index picks the meshes, the colours and the capsule's width, which keeps the three
    // in agreement. The upper bound has to be exclusive: with four looks the results are 0 to 3.
    int look = Random::range(0, static_cast<int>(looks().size()));
    EnemyVoice voice = zombieVoice(Random::range(0, 4));

    auto& agent = root.addComponent<NavMeshAgent>();
    // The agent starts at rest; the running speed is kept in zombieCarChase (z.speed, below).
    agent.setSpeed(0);
    agent.setAcceleration(14);
    agent.setAngularSpeed(360);
    agent.setStoppingDistance(1.5f);
    agent.setRadius(0.4f);
    agent.setHeight(1.8f);
    // Lifts the root from the navmesh to hip height; without it the model would sink into the road
    // up to its hips.
    agent.setBaseOffset(kHipHeight);
    // One capsule from the soles to the crown (the origin is at the hips): head
    // and body answer alike, as every hit is one decHealth.
    auto& body = root.addComponent<CapsuleCollider>();
    // The capsule follows the build: 0.32 * 1.1 = 0.352 m for the broadest look and 0.32 * 0.9 =
    // 0.288 m for the slimmest.
    body.setRadius(0.32f * looks()[static_cast<std::size_t>(look)].build);
    body.setHeight(1.85f);
    // Centred on the hips, the 1.85 m capsule reaches 0.925 m up and as far down.
    body.setCenter({0, 0.0f, 0});
    auto& rb = root.addComponent<Rigidbody>();
    rb.setMass(kMass);
    rb.setKinematic(true);  // the agent moves it until it dies
    rb.setFreezeRotation(true);

    AudioSource& voiceSource = addEnemySource(root, Random::range(0.92f, 1.08f));
    // This child marks the strike origin and also carries the footstep source, apart from the
    // voice on the root.
    GameObject& strike = scene.create("HitPoint", &root);
    strike.setLayer(layers::Enemy);
    strike.transform().setLocalPosition(kStrikeOrigin);
    AudioSource& feet = addEnemySource(strike, 1, 25);

    HumanoidModel model = buildHumanoid(root, "Model", meshes()[static_cast<std::size_t>(look)],
                                        looks()[static_cast<std::size_t>(look)]);
    // The animator has to exist before followAnimator can tie the procedural rig to it.
    auto& anm = root.addComponent<Animator>(zombieAnimatorController());
    auto& rig = model.model->addComponent<ProceduralRig>();
    poseHumanoid(rig, kGait);
    followAnimator(rig, anm);
    anm.setFloat("runspeed", 1.6f);

    auto& z = root.addComponent<zombieCarChase>();
    z.Player = car;
    z.walk = &feet;
    z.norm = &voiceSource;
    z.hurt = voice.hurt;
    z.att = voice.attack;
    z.deadsound = voice.death;
    // front() and back() need at least one clip. With exactly one, both steps play the same sound;
    // with none, the two fields stay unset.
    if (!voice.footsteps.empty()) {
        z.walksound1 = voice.footsteps.front();
        z.walksound2 = voice.footsteps.back();
    }
    // Different speeds pull the crowd apart, so it does not arrive as one block.
    z.speed = Random::range(4.5f, 6.0f);
}

}  // namespace

GameObject& makeCarZombieTemplate(Scene& scene, GameObject& car, GameObject* parent) {
    // The recipe outlives this call, so it holds the car by Ref and not by the reference passed
    // in.
    Ref<GameObject> chased(car);
    GameObject& t = scene.engine().makeTemplateObject(
        scene, "Car Zombie", [chased](GameObject& root) { buildCarZombie(root, chased); }, parent);
    // Inactive, the template never chases the car itself. Its copies start inactive too, so
    // whoever makes one has to switch it on.
    t.setActive(false);
    return t;
}

void placeCarZombies(Scene& scene, const GameObject& zombieTemplate, GameObject& holder,
                     const std::vector<Vec3>& places) {
    Engine& engine = scene.engine();
    for (Vec3 at : places) {
        // A turn about the up axis alone: the zombies face anywhere but stand upright.
        Quat facing = angleAxis(Random::range(0.0f, 360.0f), axis::up);
        // A copy that could not be made is skipped, and the remaining places are still filled.
        if (GameObject* z = engine.instantiate(zombieTemplate, at, facing, &holder))
            z->setActive(true);
    }
}

}  // namespace ob::game
