#include "game/enemies/EnemyTemplates.h"

#include <memory>
#include <string>

#include "game/enemies/CrabMonsterModel.h"
#include "game/enemies/EnemyAnimators.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyEffects.h"
#include "game/enemies/EnemyPoses.h"
#include "game/enemies/EnemyVoices.h"
#include "game/enemies/EnemyYard.h"
#include "game/enemies/WoundMarks.h"
#include "game/enemies/ZombieBoss.h"
#include "game/enemies/ZombieDog.h"
#include "game/enemies/ZombieNormal.h"
#include "game/enemies/doginit.h"
#include "game/enemies/ghoulController.h"
#include "game/enemies/sounds.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

// One walking zombie variant. Sizes are metres at scale 1, speeds m/s.
struct WalkerSpec {
    std::string_view name;
    HumanoidLook look;
    HumanoidGait gait;
    float scale = 1;
    float walkspeed = 1, runspeed = 3;
    int health = 100;
    bool agressive = false;
    bool farModel = false;      // a lower-detail model with its own animator (anm1)
    bool headRenderer = false;  // a headshot hides the head renderer rather than shrinking the bone
    int voice = 0;
    float pitch = 1;
    bool crawler = false;
    // The blow: damage to the player's health and seconds before an ordinary
    // (not aggressive) zombie may strike again.
    float blowDamage = 40;
    float blowPause = 2;
};

constexpr Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Eight of the dead, each told apart at a glance by its clothes, build,
// height, wounds and the way it moves. Albedos stay at or under about 0.55
// (see HumanoidLook), the skin grey-green and blotched.
const WalkerSpec kWalkers[] = {
    // A clerk in a dingy shirt, both arms reaching, head lolling to the right.
    {.name = kZombieOffice,
     .look = {.build = 1,
              .skin = rgb(0.34f, 0.43f, 0.32f),
              .shirt = rgb(0.5f, 0.5f, 0.47f),
              .trousers = rgb(0.12f, 0.13f, 0.17f),
              .hair = rgb(0.16f, 0.12f, 0.08f),
              .stains = 2},
     .gait = {.hunch = 22, .reach = 75, .headTilt = 18, .limp = 0.2f},
     .farModel = true,
     .headRenderer = true},
    // A road worker in a filthy orange vest, one arm hanging, dragging a leg.
    {.name = kZombieWorker,
     .look = {.build = 1.12f,
              .skin = rgb(0.31f, 0.39f, 0.27f),
              .shirt = rgb(0.55f, 0.28f, 0.07f),
              .trousers = rgb(0.2f, 0.22f, 0.27f),
              .hair = rgb(0.22f, 0.18f, 0.12f),
              .stains = 1,
              .torn = true},
     .gait =
         {.hunch = 28, .reach = 60, .reachSplit = 45, .swing = 14, .headTilt = -14, .limp = 0.7f},
     .scale = 1.03f,
     .farModel = true,
     .voice = 1,
     .pitch = 0.95f},
    // A nurse in blood-soaked scrubs, bitten in the neck, reaching high.
    {.name = kZombieNurse,
     .look = {.build = 0.88f,
              .skin = rgb(0.38f, 0.46f, 0.37f),
              .shirt = rgb(0.22f, 0.4f, 0.38f),
              .trousers = rgb(0.2f, 0.36f, 0.35f),
              .hair = rgb(0.35f, 0.22f, 0.1f),
              .stains = 3},
     .gait = {.hunch = 16, .reach = 88, .reachSplit = -8, .headTilt = 28},
     .scale = 0.93f,
     .farModel = true,
     .headRenderer = true,
     .voice = 2,
     .pitch = 1.12f},
    // A police officer, shirt ripped, scalp torn open, lurching.
    {.name = kZombiePolice,
     .look = {.build = 1.05f,
              .skin = rgb(0.32f, 0.4f, 0.31f),
              .shirt = rgb(0.1f, 0.13f, 0.26f),
              .trousers = rgb(0.08f, 0.1f, 0.18f),
              .shoes = rgb(0.04f, 0.04f, 0.04f),
              .bald = true,
              .stains = 1,
              .torn = true,
              .headWound = true},
     .gait = {.hunch = 24, .reach = 62, .reachSplit = 20, .headTilt = -10, .limp = 0.4f},
     .farModel = true,
     .voice = 3,
     .pitch = 0.92f},
    // A jogger, bent low and fast, arms clawing ahead.
    {.name = kZombieJogger,
     .look = {.build = 0.9f,
              .skin = rgb(0.37f, 0.43f, 0.3f),
              .shirt = rgb(0.5f, 0.12f, 0.13f),
              .trousers = rgb(0.08f, 0.08f, 0.1f),
              .shoes = rgb(0.45f, 0.45f, 0.45f),
              .hair = rgb(0.08f, 0.06f, 0.04f),
              .stains = 2,
              .headWound = true},
     .gait = {.hunch = 38, .reach = 82, .swing = 18, .stride = 34, .headTilt = 8},
     .scale = 0.97f,
     .walkspeed = 1.3f,
     .runspeed = 3.6f,
     .health = 80,
     .agressive = true,
     .headRenderer = true,
     .voice = 1,
     .pitch = 1.08f},
    // A broad brute in a leather jacket, arms hanging and swinging wide.
    {.name = kZombieBrute,
     .look = {.build = 1.32f,
              .skin = rgb(0.3f, 0.37f, 0.26f),
              .shirt = rgb(0.22f, 0.15f, 0.1f),
              .trousers = rgb(0.24f, 0.22f, 0.17f),
              .bald = true,
              .stains = 1,
              .ribs = true},
     .gait = {.hunch = 30, .reach = 28, .reachSplit = -12, .swing = 26, .stride = 22},
     .scale = 1.13f,
     .walkspeed = 0.8f,
     .runspeed = 2.4f,
     .health = 160,
     .headRenderer = true,
     .voice = 3,
     .pitch = 0.82f},
    // A tall, thin man in a flannel shirt, long arms out, head hanging sideways.
    {.name = kZombieLanky,
     .look = {.build = 0.84f,
              .armLength = 1.15f,
              .skin = rgb(0.39f, 0.45f, 0.38f),
              .shirt = rgb(0.24f, 0.32f, 0.19f),
              .trousers = rgb(0.3f, 0.26f, 0.21f),
              .hair = rgb(0.4f, 0.38f, 0.35f),
              .stains = 2,
              .torn = true},
     .gait =
         {.hunch = 14, .reach = 95, .reachSplit = 10, .stride = 32, .headTilt = 32, .limp = 0.15f},
     .scale = 1.16f,
     .walkspeed = 1.1f,
     .runspeed = 3.2f,
     .health = 90},
    // Long dead: rags, an open chest, one forearm gone, bent double.
    {.name = kZombieRotten,
     .look = {.build = 0.95f,
              .skin = rgb(0.29f, 0.34f, 0.21f),
              .shirt = rgb(0.3f, 0.27f, 0.23f),
              .trousers = rgb(0.24f, 0.2f, 0.16f),
              .hair = rgb(0.1f, 0.08f, 0.06f),
              .blood = rgb(0.22f, 0.04f, 0.03f),
              .stains = 3,
              .torn = true,
              .ribs = true,
              .missingForearmL = true},
     .gait = {.hunch = 40,
              .reach = 55,
              .reachSplit = 30,
              .swing = 12,
              .stride = 20,
              .headTilt = -24,
              .limp = 0.6f},
     .scale = 0.96f,
     .walkspeed = 0.9f,
     .runspeed = 2.8f,
     .voice = 2,
     .pitch = 0.88f},
    {.name = kZombieCrawler,
     .look = {.build = 0.95f,
              .skin = rgb(0.31f, 0.36f, 0.26f),
              .shirt = rgb(0.38f, 0.34f, 0.27f),
              .trousers = rgb(0.18f, 0.16f, 0.14f),
              .bald = true,
              .stains = 3,
              .torn = true,
              .legless = true},
     .gait = {.hunch = 0, .reach = 0, .stride = 0, .crawler = true},
     .health = 70,
     .headRenderer = true,
     .voice = 2,
     .pitch = 0.9f,
     .crawler = true},
};

// The boss: a head taller than the walkers, slower to start but harder hitting.
// Sizes are metres at scale 1, speeds m/s (randomised at creation like the walkers').
struct BossSpec {
    HumanoidLook look;
    HumanoidGait gait;
    float scale = 1;
    float walkspeed = 1, runspeed = 3;
    int health = 100;
    float blowDamage = 80;  // taken from the player's health per landed blow
};

const BossSpec kBoss{.look = {.build = 1.3f,
                              .skin = rgb(0.3f, 0.32f, 0.28f),
                              .shirt = rgb(0.1f, 0.1f, 0.12f),
                              .trousers = rgb(0.08f, 0.08f, 0.1f),
                              .shoes = rgb(0.05f, 0.05f, 0.05f),
                              .bald = true,
                              .stains = 0,
                              .headWound = true,
                              .eyes = {0.3f, 2.4f, 1.2f, 1}},
                     .gait = {.hunch = 12, .reach = 40, .stride = 30},
                     .scale = 1.25f,
                     .walkspeed = 1.2f,
                     .runspeed = 3.4f,
                     .health = 100,
                     .blowDamage = 80};

// The ghoul: bare-chested, bloated and grey, in torn dark trousers, with dim amber
// eyes; a hulk that towers over the walkers. Its root stands at its feet.
struct GhoulSpec {
    HumanoidLook look;
    HumanoidGait gait;
    float scale = 1;
    float walkspeed = 1, runspeed = 2;  // agent speeds far and near, m/s
    float stop = 2;                     // stopping distance, metres
};

const GhoulSpec kGhoul{.look = {.build = 1.55f,
                                .skin = rgb(0.36f, 0.4f, 0.37f),
                                .shirt = rgb(0.33f, 0.37f, 0.34f),  // its own bloated hide
                                .trousers = rgb(0.12f, 0.11f, 0.1f),
                                .shoes = rgb(0.26f, 0.28f, 0.26f),
                                .blood = rgb(0.26f, 0.04f, 0.03f),
                                .bald = true,
                                .stains = 3,
                                .torn = true,
                                .ribs = true,
                                .headWound = true,
                                .eyes = {1.6f, 0.9f, 0.2f, 1}},
                       .gait = {.hunch = 34,
                                .reach = 35,
                                .reachSplit = 15,
                                .swing = 18,
                                .stride = 20,
                                .headTilt = -12,
                                .limp = 0.3f},
                       .scale = 1.7f,
                       .walkspeed = 1.2f,
                       .runspeed = 2.2f,
                       .stop = 2.4f};  // its 4 m blow reaches well past that

// Stopping distances (metres): a blow of 2.5 m reaches well past them.
constexpr float kZombieStop = 1.3f, kDogStop = 1.2f, kBossStop = 1.6f;
// Hips of the crawler above the ground, metres: it lies on the ground.
constexpr float kCrawlerHips = 0.28f;
// Where the strike ray starts in the root's space: chest height, just ahead of the body.
constexpr Vec3 kStrikeOrigin{0, 0.45f, 0.8f};
constexpr Vec3 kCrawlerStrikeOrigin{0, 0.1f, 0.8f};
// The head burst, in the root's space (it is not posed with the head).
constexpr Vec3 kHeadBurstAt{0, 0.85f, 0.2f};
// A walker's hit boxes follow every frame of its pose within this many metres of
// the camera (blows, shots at point-blank range, a turn to one behind) ...
constexpr float kExactHitBoxesWithin = 8;
// ... and, farther and not drawn in full detail, about this often (seconds).
constexpr float kHiddenHitBoxPoseSeconds = 0.15f;

// The meshes shared by all zombies of one variant; `low` is left empty when the variant has no far
// model.
struct WalkerAssets {
    HumanoidMeshes full, low;
};

// The child takes the parent's layer as it is at this moment, so the root's layer has to be set
// before any child is added.
GameObject& addChild(GameObject& parent, const char* name, Vec3 localPosition) {
    GameObject& o = parent.scene().create(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(localPosition);
    return o;
}

// Gives the head a tag and layer of its own, apart from the body's, so that a hit on it can be
// told from a hit on the body. The head bone must already exist, so this follows the building of
// the model.
CapsuleCollider& addHeadCollider(GameObject& head, const char* tag) {
    head.setTag(tag);
    head.setLayer(layers::EnemyHead);
    auto& c = head.addComponent<CapsuleCollider>();
    c.setRadius(0.15f);
    c.setHeight(0.3f);
    c.setCenter({0, 0.13f, 0.03f});
    return c;
}

// Puts the animator on `animatorHolder` and the rig on `model`, then ties the rig to that
// animator. A null gait selects the dog's poses. The holder is the root for a main model, because
// findOwnParts looks for the animator there; a far model holds its own.
Animator& riggedModel(GameObject& model, const SharedAnimatorController& controller,
                      GameObject& animatorHolder, const HumanoidGait* gait) {
    auto& anm = animatorHolder.addComponent<Animator>(controller);
    auto& rig = model.addComponent<ProceduralRig>();
    if (gait)
        poseHumanoid(rig, *gait);
    else
        poseDog(rig);
    followAnimator(rig, anm);
    return anm;
}

// Every part but the head (and what it carries) can keep a wound.
WoundMarks& addWounds(GameObject& root, const std::vector<MeshRenderer*>& renderers,
                      const GameObject* head) {
    auto& wounds = root.addComponent<WoundMarks>();
    for (MeshRenderer* r : renderers) {
        bool onHead = false;
        for (const Transform* t = &r->transform(); t && !onHead; t = t->parent())
            onHead = &t->gameObject() == head;
        if (!onHead) wounds.parts.emplace_back(r);
    }
    return wounds;
}

// The base offset lifts the root to hip height above the ground, which is why positions in the
// root's space are measured from the hips. Callers pass lengths already multiplied by the enemy's
// scale.
NavMeshAgent& addAgent(GameObject& root, float stop, float radius, float height, float hips) {
    auto& ai = root.addComponent<NavMeshAgent>();
    ai.setSpeed(0);  // the wake-up pause holds it
    ai.setAcceleration(10);
    ai.setStoppingDistance(stop);
    ai.setRadius(radius);
    ai.setHeight(height);
    ai.setBaseOffset(hips);
    return ai;
}

// The walking zombie and the boss take the same six sounds from their voice.
template <class Humanoid>
void giveHumanoidVoice(Humanoid& z, const EnemyVoice& voice) {
    // Works by member name alone, so both classes must keep these six names; they need no common
    // base for it.
    z.groan = voice.groan;
    z.attackaud = voice.attack;
    z.hit = voice.hurt;
    z.die = voice.death;
    z.fallsound = voice.fall;
    z.footsteps = voice.footsteps;
}

void buildWalker(GameObject& root, const WalkerSpec& spec, const WalkerAssets& assets) {
    root.setTag("Zombie");
    root.setLayer(layers::Enemy);
    root.transform().setLocalScale(Vec3{spec.scale});
    const float hips = (spec.crawler ? kCrawlerHips : kHipHeight) * spec.scale;
    const SharedAnimatorController controller =
        spec.crawler ? crawlerAnimatorController() : zombieAnimatorController();
    EnemyVoice voice = zombieVoice(spec.voice + Random::range(0, 4));

    addEnemySource(root, spec.pitch * Random::range(0.94f, 1.06f));
    addAgent(root, kZombieStop, 0.4f, 1.8f * spec.scale, hips);
    auto& body = root.addComponent<CapsuleCollider>();
    body.setRadius(0.3f * spec.look.build);
    body.setHeight(1.5f);

    GameObject& strikeOrigin =
        addChild(root, "HitPoint", spec.crawler ? kCrawlerStrikeOrigin : kStrikeOrigin);
    addEnemySource(strikeOrigin, 1, 25);

    HumanoidModel full = buildHumanoid(root, "Model", assets.full, spec.look);
    riggedModel(*full.model, controller, root, &spec.gait);
    addHeadCollider(*full.head, "ZombieHead");
    WoundMarks& wounds = addWounds(root, full.renderers, full.head);

    auto& z = root.addComponent<ZombieNormal>();
    giveHumanoidVoice(z, voice);
    z.hitpoint = &strikeOrigin;
    z.headshoteff = &addHeadBurst(root, kHeadBurstAt);
    z.headbone = full.head;
    if (spec.headRenderer) z.head = full.headRenderer;
    z.walkspeed = spec.walkspeed;
    z.runspeed = spec.runspeed;
    z.health = spec.health;
    z.agressive = spec.agressive;
    z.blowDamage = spec.blowDamage;
    z.blowPause = spec.blowPause;
    z.walkinplace = z.runinplace = !spec.crawler;

    // Every walker has a level-of-detail group: with a far model it swaps to it,
    // without one its single level shows at any range. Either way the group is
    // what tells the full rig whether it is drawn. The far rig poses only while
    // its level is drawn. The full one poses every frame while drawn or near, and
    // every few frames otherwise: its head carries the hit box that shots at any
    // range aim at, and a few frames of a walk cycle move it a few centimetres
    // against a 15 cm head.
    auto& lod = root.addComponent<LodGroup>();
    lod.size = 1.9f * spec.scale;
    LodGroup::Level near{spec.farModel ? 0.18f : 0.0f, {}};
    for (MeshRenderer* r : full.renderers) near.renderers.emplace_back(r);
    lod.levels = {near};
    wounds.lod = &lod;
    auto& fullRig = *full.model->getComponent<ProceduralRig>();
    fullRig.lod = &lod;
    fullRig.lodLevel = 0;
    fullRig.poseWithin = kExactHitBoxesWithin;
    fullRig.hiddenPoseSeconds = kHiddenHitBoxPoseSeconds;
    if (!spec.farModel) return;

    HumanoidModel low = buildHumanoid(root, "ModelLOD", assets.low, spec.look);
    z.anm1 = &riggedModel(*low.model, controller, *low.model, &spec.gait);
    low.model->addComponent<sounds>();
    z.headbonelod = low.head;
    if (spec.headRenderer) z.headlod = low.headRenderer;
    LodGroup::Level far{0.015f, {}};
    for (MeshRenderer* r : low.renderers) far.renderers.emplace_back(r);
    lod.levels.push_back(far);
    auto& lowRig = *low.model->getComponent<ProceduralRig>();
    lowRig.lod = &lod;
    lowRig.lodLevel = 1;
}

void buildDogTemplate(GameObject& root, const DogMeshes& meshes) {
    root.setTag("zombiedog");
    root.setLayer(layers::Enemy);
    EnemyVoice voice = dogVoice();
    addEnemySource(root, Random::range(0.92f, 1.1f));
    addAgent(root, kDogStop, 0.35f, 0.9f, kDogBodyHeight).setAcceleration(14);
    auto& body = root.addComponent<CapsuleCollider>();
    body.setDirection(CapsuleCollider::Axis::z);
    body.setRadius(0.22f);
    body.setHeight(1.0f);
    GameObject& strikeOrigin = addChild(root, "HitPoint", {0, 0.2f, 0.75f});
    addEnemySource(strikeOrigin, 1, 25);
    DogModel model = buildDog(root, meshes);
    addWounds(root, model.renderers, model.head);
    riggedModel(*model.model, dogAnimatorController(), root, nullptr);
    // Every collider of the dog carries its tag, so any of them routes a hit to it.
    model.head->setTag("zombiedog");
    auto& head = model.head->addComponent<CapsuleCollider>();
    head.setDirection(CapsuleCollider::Axis::z);
    head.setRadius(0.12f);
    head.setHeight(0.36f);
    head.setCenter({0, 0, 0.12f});

    auto& dog = root.addComponent<ZombieDog>();
    dog.hitpoint = &strikeOrigin;
    dog.footsteps = voice.footsteps;
    dog.attack1 = voice.attack;
    dog.attack2 = voice.attack2;
    dog.hit = voice.hurt;
    dog.die = voice.death;
    dog.groan = voice.groan;
    addChild(root, "DogInit", Vec3{0}).addComponent<doginit>();
}

void buildBossTemplate(GameObject& root, const HumanoidMeshes& meshes) {
    const BossSpec& spec = kBoss;
    root.setTag("zombieboss");
    root.setLayer(layers::Enemy);
    root.transform().setLocalScale(Vec3{spec.scale});
    EnemyVoice voice = bossVoice();
    addEnemySource(root, 0.85f, 70);
    addAgent(root, kBossStop, 0.5f, 1.9f * spec.scale, kHipHeight * spec.scale);
    auto& body = root.addComponent<CapsuleCollider>();
    body.setRadius(0.32f);
    body.setHeight(1.5f);
    GameObject& strikeOrigin = addChild(root, "HitPoint", {0, 0.45f, 0.7f});
    addEnemySource(strikeOrigin, 0.8f, 30);
    HumanoidModel model = buildHumanoid(root, "Model", meshes, spec.look);
    riggedModel(*model.model, bossAnimatorController(), root, &spec.gait);
    addHeadCollider(*model.head, "ZombieHead");
    addWounds(root, model.renderers, model.head);

    auto& boss = root.addComponent<ZombieBoss>();
    giveHumanoidVoice(boss, voice);
    boss.teleportsound = voice.teleport;
    boss.hitpoint = &strikeOrigin;
    boss.headshoteff = &addHeadBurst(root, kHeadBurstAt);
    boss.trails = &addBossTrail(root);
    boss.headbone = model.head;
    boss.walkspeed = spec.walkspeed;
    boss.runspeed = spec.runspeed;
    boss.health = spec.health;
    boss.blowDamage = spec.blowDamage;
}

// The ghoul's agent only plans, so no base offset lifts it: the model hangs from
// a hip-high child of the root at its feet.
void buildGhoulTemplate(GameObject& root, const HumanoidMeshes& meshes) {
    const GhoulSpec& spec = kGhoul;
    root.setTag("zombieboss");
    root.setLayer(layers::Enemy);
    root.transform().setLocalScale(Vec3{spec.scale});
    EnemyVoice voice = ghoulVoice();
    addEnemySource(root, Random::range(0.62f, 0.7f), 80);
    addAgent(root, spec.stop, 0.7f, 2 * spec.scale, 0).setAcceleration(6);
    auto& body = root.addComponent<CapsuleCollider>();
    body.setRadius(0.36f);
    body.setHeight(1.9f);
    body.setCenter({0, 0.95f, 0});
    GameObject& strikeOrigin = addChild(root, "HitPoint", {0, 0.75f, 0.6f});
    addEnemySource(strikeOrigin, 0.6f, 60);
    GameObject& hips = addChild(root, "Hips", {0, kHipHeight, 0});
    HumanoidModel model = buildHumanoid(hips, "Model", meshes, spec.look);
    auto& anm = root.addComponent<Animator>(ghoulAnimatorController());
    auto& rig = model.model->addComponent<ProceduralRig>();
    poseGhoul(rig, spec.gait);
    followAnimator(rig, anm);
    addHeadCollider(*model.head, "ZombieHead");
    addWounds(root, model.renderers, model.head);

    auto& ghoul = root.addComponent<ghoulController>();
    ghoul.scream = voice.groan;
    ghoul.attacksfx = voice.attack;
    ghoul.die = voice.death;
    ghoul.fallsfx = voice.fall;
    ghoul.footsteps = voice.footsteps;
    ghoul.hitpoint = &strikeOrigin;
    ghoul.walkspeed = spec.walkspeed;
    ghoul.runspeed = spec.runspeed;
}

}  // namespace

void registerEnemyTemplates(Engine& engine) {
    for (const WalkerSpec& spec : kWalkers) {
        auto assets = std::make_shared<WalkerAssets>();
        assets->full = makeHumanoidMeshes(spec.look, Detail::full);
        if (spec.farModel) assets->low = makeHumanoidMeshes(spec.look, Detail::low);
        engine.addTemplate(std::string(spec.name),
                           [&spec, assets](GameObject& root) { buildWalker(root, spec, *assets); });
    }
    auto dogMeshes = std::make_shared<DogMeshes>(makeDogMeshes(DogLook{}));
    engine.addTemplate(std::string(kZombieDogTemplate),
                       [dogMeshes](GameObject& root) { buildDogTemplate(root, *dogMeshes); });
    auto bossMeshes =
        std::make_shared<HumanoidMeshes>(makeHumanoidMeshes(kBoss.look, Detail::full));
    engine.addTemplate(std::string(kZombieBossTemplate),
                       [bossMeshes](GameObject& root) { buildBossTemplate(root, *bossMeshes); });
    auto ghoulMeshes =
        std::make_shared<HumanoidMeshes>(makeHumanoidMeshes(kGhoul.look, Detail::full));
    engine.addTemplate(std::string(kGhoulTemplate),
                       [ghoulMeshes](GameObject& root) { buildGhoulTemplate(root, *ghoulMeshes); });
    registerCrabMonsterTemplate(engine);
    registerEnemyYard(engine, kEnemyYardScene);
}

}  // namespace ob::game
