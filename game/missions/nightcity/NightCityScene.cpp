/*
 * Registers a wet night mission and, when its scene loads, assembles it: light and streets first,
 * then the player, the interface, the boss cutscene and last the controller that runs the waves.
 * The street builder hands back obstacle sites and spawn points that share one area numbering,
 * which links each locked obstacle to a spawn area. The controller receives pointers to objects
 * built before it, while the storm reaches it only as a template name. Registration has to come
 * before the scene is loaded, since building looks templates up by name.
 */
#include "game/missions/nightcity/NightCityScene.h"

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/interactables/removeobstacle.h"
#include "game/missions/nightcity/NightCityStreets.h"
#include "game/missions/nightcity/WaveLabelPulse.h"
#include "game/missions/nightcity/nightcityController.h"
#include "game/missions/nightcity/thunderStormController.h"
#include "game/player/CanvasOrder.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Timeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "NightCityScene";
constexpr float kRestingExposure = thunderStormController::kRestingExposure;  // EV
// A boss that arrives at 5.5 s and dies at once keeps its corpse until 8.5 s at the soonest, half
// a second past this end. Lengthening the cutscene eats into that margin.
constexpr double kCutsceneSeconds = 8;
// Seconds into the cutscene. The wave counts its boss only once the cutscene is
// over, so the boss comes late enough that no corpse of it (3 s at the least)
// can be removed before then.
constexpr float kBossArrives = 5.5f;

constexpr std::string_view kSpeaker = "RADIO - CHECKPOINT 9";
constexpr std::string_view kOpeningLine =
    "Checkpoint to anyone still out there: this crossing is the last safe ground in the city. "
    "They come in waves, always from where you are not looking. Hold the crossing. Every "
    "barricade you clear is one more way in.";

// Without a post-process volume only the camera changes and the grading is skipped. The sky colour
// and far plane match those of the cutscene camera, so the picture does not jump at the cut.
void nightView(GameObject& player) {
    if (GameObject* cam = player.findChild("Main Camera"))
        if (auto* camera = cam->getComponent<Camera>()) {
            camera->backgroundColor = kNightSky;
            camera->farClipPlane = 240;
        }
    PostProcessVolume* volume = playerPostVolume(player);
    if (!volume) return;
    PostProcessProfile& p = volume->profile();
    // The storm's flashes settle back to this exposure, so the night is graded for it.
    p.colorAdjustments.postExposure = kRestingExposure;
    p.colorAdjustments.contrast = 12;
    p.colorAdjustments.saturation = -10;
    // Takes 14% off red and 8% off green and leaves blue alone, which cools the whole picture.
    p.colorAdjustments.colorFilter = {0.86f, 0.92f, 1.0f};
    p.bloom.intensity = 1.1f;
    p.bloom.threshold = 0.8f;
    p.vignette.active = true;
    p.vignette.intensity = 0.38f;
    p.depthOfField.focusDistance = 1.5f;  // the dialogue's blur: everything past arm's length
}

// The whole arsenal when this build has the guns; bare hands otherwise.
void lockObstacles(Scene& scene, const NightCityStreets& streets) {
    Engine& engine = scene.engine();
    for (const NightCityStreets::ObstacleSite& site : streets.obstacles) {
        GameObject* o =
            engine.instantiate(kObstacleTemplate, site.at, angleAxis(site.yaw, axis::up));
        // Instantiating can yield null and the template may lack the lock, so both are checked.
        // The code runs from 1 to 8 and equals the index of the spawn area behind the obstacle;
        // area 0, the centre, has none.
        if (auto* lock = o ? o->getComponent<removeobstacle>() : nullptr)
            lock->areacode = site.areaCode;
    }
}

// Anchored to the middle of the top edge and hung 80 units below it, so it stays there at any
// screen width.
ui::Text& waveLabel(Scene& scene) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Wave Canvas", canvas_order::kMissionHud);
    ui::Text& label = ui::createText(canvas.gameObject(), "Wave Label", "Wave 1", {0, -80},
                                     {700, 130}, 76, ui::TextAnchor::middleCenter, {0.5f, 1});
    label.bold = true;
    label.gameObject().addComponent<Animation>().addClip({"wave", 1.2f, false, {}});
    label.gameObject().addComponent<WaveLabelPulse>();
    return label;
}

// Before wave 5 the view cuts to the north arm, where the boss walks out of the rain.
Timeline& bossCutscene(Scene& scene, const NightCityCast& cast) {
    GameObject& root = scene.create("Boss Cutscene");
    auto& timeline = root.addComponent<Timeline>();
    // Otherwise the cutscene would run as the mission loads; it waits for whoever holds the
    // returned timeline.
    timeline.playOnAwake = false;
    timeline.duration = static_cast<float>(kCutsceneSeconds);

    GameObject& cam = scene.create("Cutscene Camera", &root);
    auto& camera = cam.addComponent<Camera>();
    camera.depth = 5;  // drawn over the player's view while it runs
    camera.fieldOfView = 48;
    camera.backgroundColor = kNightSky;
    camera.farClipPlane = 240;
    // Stays off until the activation track turns it on, or its higher depth would cover the
    // player's view from the start.
    cam.setActive(false);
    // Aims 1.6 m above the entry point, so the shot frames the boss's upper body and not the
    // ground at its feet.
    Vec3 boss = kNightCityBossEntry + Vec3{0, 1.6f, 0};
    auto look = [boss](Vec3 from) { return lookRotation(boss - from); };
    Vec3 a{10, 11, 6}, b{6, 5, 12}, c{-1.4f, 2.3f, 16.5f};
    // The camera sinks from 11 m to 2.3 m while closing in from z 6 to z 16.5. Its middle key
    // falls on the boss's arrival, so moving kBossArrives also retimes the flight.
    timeline.moves.push_back(
        {&cam, {{0, a, look(a)}, {kBossArrives, b, look(b)}, {7.8f, c, look(c)}}});
    // Ends with the last camera key, 0.2 s before the timeline does, so the player's view is back
    // before the cutscene counts as over.
    timeline.activations.push_back({&cam, 0, 7.8f});

    Engine& engine = scene.engine();
    // The names are copied because the cue fires long after this function has returned, when the
    // cast reference may no longer be valid.
    std::string bossTemplate = cast.boss;
    std::string standIn = cast.walkers.empty() ? std::string{} : cast.walkers.front();
    timeline.cues.push_back(
        {kBossArrives, [&engine, bossTemplate, standIn] {
             Quat facingSouth = lookRotation(-axis::forward);
             // Looked up when the cue fires, not when the scene is built.
             if (engine.hasTemplate(bossTemplate)) {
                 engine.instantiate(bossTemplate, kNightCityBossEntry, facingSouth);
                 return;
             }
             // Wave 5 counts one living boss: without one it could never end.
             log::warning(kTag, "No boss template; a walking zombie stands in.");
             if (engine.hasTemplate(standIn))
                 engine.instantiate(standIn, kNightCityBossEntry, facingSouth);
         }});
    return timeline;
}

// Drinks and the weapon roulette against the walls of the centre's arms, and a few
// barrels where the zombies crowd.
constexpr Placement kPurchasePoints[] = {
    {kAmmoDrinkTemplate, {5.3f, 0.15f, -17}, -90}, {kHealthDrinkTemplate, {-5.3f, 0.15f, 16}, 90},
    {kSpeedDrinkTemplate, {17, 0.15f, -5.3f}, 0},  {kGunMachineTemplate, {-17, 0.15f, 5.3f}, 180},
    {kBarrelTemplate, {3.6f, 0, 25.5f}, 0},        {kBarrelTemplate, {-24.5f, 0, -3.4f}, 0},
    {kBarrelTemplate, {25, 0, 3.3f}, 0},           {kBarrelTemplate, {-3.2f, 0, -26}, 0}};

}  // namespace

// The offsets assume the root hangs about 33 m above the road: splashes at -32.85 m then land at
// 0.15 m, the height of the pavement. Change one and the rain's lifetime and the splash offset
// must follow.
void buildNightCityStorm(GameObject& root) {
    Scene& scene = root.scene();
    const SoundBank& bank = SoundBank::shared();
    root.addComponent<AudioSource>();  // the thunder, heard everywhere
    auto& storm = root.addComponent<thunderStormController>();
    storm.thundersounds = bank.variants("thunder");

    auto rain = [&](const char* name, float box, float rate, Vec4 colour) -> ParticleSystem& {
        GameObject& o = scene.create(name, &root);
        o.transform().setLocalEulerAngles({90, 0, 0});  // emit straight down
        ParticleSystem::Settings s = particles::rain();
        s.boxSize = {box, box, 1};
        s.emissionRate = rate;
        // The cap must exceed rate times the longest lifetime, or emission would stall. At 2600
        // drops a second living up to 1.7 s, 4420 are alive at once against a cap of about 4940.
        s.maxParticles = static_cast<int>(rate * 1.9f);
        s.lifetime = {1.5f, 1.7f};  // 33 m down at about 20 m/s
        s.startColor = s.endColor = colour;
        return o.addComponent<ParticleSystem>(s);
    };
    // The near box gets about 1.2 drops per square metre each second, the far one about 0.12, so
    // density is spent close to the player.
    storm.particle1 = &rain("Heavy Rain", 46, 2600, {0.62f, 0.68f, 0.8f, 0.38f});
    storm.particle2 = &rain("Far Rain", 110, 1400, {0.55f, 0.6f, 0.72f, 0.22f});

    GameObject& splash = scene.create("Splashes", &root);
    splash.transform().setLocalPosition({0, -32.85f, 0});
    // Turned the opposite way to the rain, so droplets leap up before gravity pulls them back.
    splash.transform().setLocalEulerAngles({-90, 0, 0});
    ParticleSystem::Settings s;
    s.shape = ParticleSystem::Shape::box;
    s.boxSize = {30, 30, 0.05f};
    s.emissionRate = 450;
    s.maxParticles = 400;
    s.lifetime = {0.15f, 0.3f};
    s.speed = {0.6f, 1.4f};
    s.size = {0.04f, 0.09f};
    s.gravity = 1;
    s.startColor = {0.7f, 0.75f, 0.85f, 0.5f};
    // Same colour with zero alpha, so droplets fade out instead of popping.
    s.endColor = {0.7f, 0.75f, 0.85f, 0};
    storm.particle3 = &splash.addComponent<ParticleSystem>(s);

    // On an object of its own, so its loop and volume leave the thunder's source on the root
    // alone.
    auto& hiss = scene.create("Rain Sound", &root).addComponent<AudioSource>(bank.get("rain_loop"));
    hiss.setLoop(true);
    hiss.setVolume(0.55f);
    hiss.setPlayOnAwake(true);
}

void buildNightCityScene(Scene& scene, const NightCityCast& cast) {
    Engine& engine = scene.engine();
    // The time scale is not part of the scene, so a slowed or stopped value from before would
    // carry over.
    Time::setTimeScale(1);
    nightCityLighting(scene);
    NightCityStreets streets = buildNightCityStreets(scene);
    lockObstacles(scene, streets);
    placeTemplates(scene, kPurchasePoints, kTag);
    addMusicPlayer(scene);

    const MissionPlayer mission = spawnMissionPlayer(scene, kNightCityPlayerStart, kTag);
    // Stops with the city standing but no label, cutscene or controller, so no waves run.
    if (!mission.player) return;  // the engine has logged the missing template
    GameObject* player = mission.player;
    bl_HudDamageManager* hud = mission.hud;
    nightView(*player);
    equipMissionPlayer(mission, kTag);

    ui::Text& label = waveLabel(scene);
    GameObject& message =
        addDialogueMessage(scene, playerPostVolume(*player), kSpeaker, kOpeningLine);
    Timeline& cutscene = bossCutscene(scene, cast);
    addStartCover(scene, Vec4{0, 0, 0.01f, 1});

    const SoundBank& bank = SoundBank::shared();
    GameObject& c = scene.create("Night City Controller");
    c.setTag("GameController");
    auto& ctrl = c.addComponent<nightcityController>();
    ctrl.normieZombies = cast.walkers;
    ctrl.crawler = cast.crawler;
    ctrl.message = &message;
    ctrl.thunderstorm = std::string(kNightCityStormTemplate);
    ctrl.lvlText = &label;
    ctrl.cutscene = &cutscene;
    ctrl.hud = hud;
    ctrl.backgroundsound = bank.get("music_nightcity");
    ctrl.lvlStart = bank.get("jingle_wave");
    ctrl.sideboss = bank.get("jingle_sideboss");
    ctrl.mainboss = bank.get("jingle_boss");
    // Keep the order of the lists: a position in them is the area code the obstacles carry.
    ctrl.instentaitepos = buildSpawnAreas(scene, streets.spawnAreas);
    if (!engine.hasTemplate(cast.walkers.empty() ? "" : cast.walkers.front()))
        log::warning(kTag, "No zombie templates in this build: the streets stay empty.");
}

void registerNightCity(Engine& engine, NightCityCast cast) {
    registerMissionBaseTemplates(engine);
    // Only the first walker is tested, standing for the whole set. A cast with its own templates
    // must therefore register them all beforehand, crawler and boss included.
    if (!cast.walkers.empty() && !engine.hasTemplate(cast.walkers.front()))
        registerEnemyTemplates(engine);
    std::vector<std::string> arsenal = arsenalGunList();
    if (!arsenal.empty() && !engine.hasTemplate(arsenal.front())) registerWeaponTemplates(engine);
    engine.addTemplate(std::string(kNightCityStormTemplate), buildNightCityStorm);
    // The cast is captured by value, so the scene can be built long after this call, and more than
    // once.
    engine.registerScene(kNightCityScene, std::string(kNightCitySceneName),
                         [cast](Scene& scene) { buildNightCityScene(scene, cast); });
}

}  // namespace ob::game
