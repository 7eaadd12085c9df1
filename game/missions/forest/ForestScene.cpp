/*
 * Builds the forest mission in code and wires it to its controller. registerForest makes sure the
 * templates exist and registers a builder, which runs buildForestScene when the scene is made.
 * That lays out the woods, spawns the player, then creates the dialogue, helicopters, flares and
 * holder before handing them to a ForestController. Two timelines frame the run: the opening calls
 * startcutScene when it finishes, and the ending sits disabled on the controller's object until
 * the win enables it. The order matters, as later steps take references to objects made by earlier
 * ones.
 */
#include "game/missions/forest/ForestScene.h"

#include <cmath>

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/forest/ForestController.h"
#include "game/missions/forest/ForestWoods.h"
#include "game/missions/forest/GhoulAmbush.h"
#include "game/missions/helicopter/HelicopterModel.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/SettingsScreen.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "ForestScene";
constexpr float kOpeningSeconds = 7;  // the helicopter's pass over the trees
constexpr float kEndingSeconds = 12;  // the helicopter comes down into the clearing
constexpr float kCutsceneFov = 50;
constexpr Vec3 kLandingSpot{0, 0, -3};  // in the clearing, clear of the cover

constexpr std::string_view kSpeaker = "RADIO - DUSTOFF TWO";
constexpr std::string_view kStoryLine =
    "Dustoff Two to ground: I can't set down with that many of them under the trees. I'm "
    "going round for fuel. Hold that clearing for five minutes and I'll come down for you. "
    "Watch your back: they come out of the dark where you aren't looking.";
constexpr std::string_view kSurvivalLine =
    "Dustoff Two to ground: no pick-up tonight, the woods are crawling. I've dropped flares "
    "round the clearing. Stay alive as long as you can, and watch your back.";

void forestView(GameObject& player) {
    // A player without this camera, or without a post-process volume, keeps its own look for that
    // part; neither is required.
    if (GameObject* cam = player.findChild("Main Camera"))
        if (auto* camera = cam->getComponent<Camera>()) {
            camera->backgroundColor = kForestSky;
            camera->farClipPlane = 200;
        }
    PostProcessVolume* volume = playerPostVolume(player);
    if (!volume) return;
    PostProcessProfile& p = volume->profile();
    p.colorAdjustments.postExposure = 0.75f;
    p.colorAdjustments.contrast = 10;
    p.colorAdjustments.saturation = -18;
    p.colorAdjustments.colorFilter = {0.84f, 0.95f, 0.93f};
    p.bloom.intensity = 1.0f;
    p.bloom.threshold = 0.8f;
    p.vignette.active = true;
    p.vignette.intensity = 0.42f;
    p.depthOfField.focusDistance = 1.5f;  // the dialogue's blur
}

// The drinks at the clearing's edge, facing the middle.
constexpr Placement kPurchasePoints[] = {{kAmmoDrinkTemplate, {8, 0.15f, -9}, -41.6f},
                                         {kHealthDrinkTemplate, {-8, 0.15f, 9}, 138.4f}};

// The timer sits on the HUD's canvas, where the win looks for the HUD.
ui::Text* timerLabel(Scene& scene) {
    // With no canvas the controller gets a null label. Its timer still counts down, but win then
    // has no root to search for the HUD and only logs a warning.
    GameObject* hudCanvas = findRootObject(scene, "HUD Canvas");
    if (!hudCanvas) return nullptr;
    // The starting text matches the controller's 300 seconds and stands until the first tick
    // writes "4:59"; change the two together.
    ui::Text& label = ui::createText(*hudCanvas, "Timer", "5:00", {0, -70}, {360, 110}, 72,
                                     ui::TextAnchor::middleCenter, {0.5f, 1});
    label.bold = true;
    return &label;
}

// The extraction's helicopter, rotors turning, with a searchlight under its nose.
GameObject& helicopter(Scene& scene, const char* name) {
    constexpr float kRotorDegreesPerSecond = 1000;
    GameObject& heli = scene.create(name);
    HelicopterModel model = buildHelicopterModel(heli);
    if (model.mainRotor) model.mainRotor->speed = {0, 0, kRotorDegreesPerSecond};
    if (model.tailRotor) model.tailRotor->speed = {0, 0, 2 * kRotorDegreesPerSecond};
    // A child of the helicopter, so the light follows whatever path a timeline gives the model.
    GameObject& lamp = scene.create("Searchlight", &heli);
    lamp.transform().setLocalPosition({0, 0.2f, 2.5f});
    auto& light = lamp.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {0.9f, 0.95f, 1.0f};
    light.intensity = 3;
    light.range = 26;
    if (auto* engine = heli.getComponent<AudioSource>()) {
        engine->setPlayOnAwake(true);
        engine->setDistances(8, 220);
    }
    return heli;
}

GameObject& cutsceneCamera(Scene& scene, GameObject& parent, const char* name) {
    GameObject& cam = scene.create(name, &parent);
    auto& camera = cam.addComponent<Camera>();
    camera.depth = 5;  // drawn over the player's view while it runs
    camera.fieldOfView = kCutsceneFov;
    camera.backgroundColor = kForestSky;
    camera.farClipPlane = 220;
    // Starts switched off so that it doesn't cover the player's view; the timeline's activation
    // span switches it on.
    cam.setActive(false);
    return cam;
}

// The points must differ, or there is no direction to look in.
Quat looking(Vec3 from, Vec3 to) {
    return lookRotation(to - from);
}

// The opening: from the clearing the intro camera follows the helicopter over
// the treetops; then the view is the player's and the run begins.
Timeline& opening(Scene& scene, GameObject& heli, GameObject& cam, ForestController& ctrl) {
    GameObject& root = scene.create("Opening");
    auto& timeline = root.addComponent<Timeline>();
    timeline.duration = kOpeningSeconds;
    // Keys fall at 0, 3.5 and 7 seconds. The first two share a rotation, so the helicopter holds
    // its heading over the first leg and turns during the second.
    Vec3 h0{-90, 26, 60}, h1{-10, 22, 12}, h2{80, 28, -40};
    timeline.moves.push_back({&heli,
                              {{0, h0, looking(h0, h1)},
                               {kOpeningSeconds * 0.5f, h1, looking(h0, h1)},
                               {kOpeningSeconds, h2, looking(h1, h2)}}});
    Vec3 c{3, 2.2f, -6};
    // The position is the same in all three keys and only the rotation changes. Each key aims at
    // the helicopter's place at that same moment, which keeps the two in step; move a key in one
    // list and the other has to follow.
    timeline.moves.push_back({&cam,
                              {{0, c, looking(c, h0)},
                               {kOpeningSeconds * 0.5f, c, looking(c, h1)},
                               {kOpeningSeconds, c, looking(c, h2)}}});
    timeline.activations.push_back({&cam, 0, kOpeningSeconds});
    // Both modes: survival has switched the helicopter and the camera off, the
    // timeline still ends the opening.
    timeline.onFinished = [c = Ref<ForestController>(ctrl)] {
        // The timeline sits on its own object, so the controller is held by a Ref and tested
        // before the call.
        if (c) c->startcutScene();
    };
    return timeline;
}

// The ending, on the controller's object: the helicopter comes down into the clearing.
Timeline& ending(GameObject& controller) {
    Scene& scene = controller.scene();
    // win looks for a Timeline on the controller's own object and must find this one, which is why
    // the opening's timeline lives on a separate root.
    auto& timeline = controller.addComponent<Timeline>();
    timeline.duration = kEndingSeconds;
    timeline.setEnabled(false);  // the win enables it, which plays it
    GameObject& heli = helicopter(scene, "Rescue Helicopter");
    heli.setActive(false);
    GameObject& cam = cutsceneCamera(scene, controller, "Ending Camera");
    Vec3 land = kLandingSpot;  // the model's origin is under its skids
    // `h1` is 9 m straight above the landing spot, at (0, 9, -3), so the last leg is a vertical
    // descent.
    Vec3 h0{60, 30, -70}, h1 = land + Vec3{0, 9, 0};
    Quat facing = looking(h0, land);
    // Six seconds of approach, four of descent, then two at rest on the ground. One rotation
    // serves all four keys, so the helicopter doesn't turn on the way down.
    timeline.moves.push_back(
        {&heli,
         {{0, h0, facing}, {6, h1, facing}, {10, land, facing}, {kEndingSeconds, land, facing}}});
    Vec3 c0{-10, 2, 10}, c1{-6, 1.6f, 6};
    // The camera stays put for the approach, turning with the helicopter, and moves closer during
    // the descent.
    timeline.moves.push_back({&cam,
                              {{0, c0, looking(c0, h0)},
                               {6, c0, looking(c0, h1)},
                               {kEndingSeconds, c1, looking(c1, land)}}});
    // Both spans run to 13 seconds on a 12-second timeline, so their end lies outside it. The
    // opening's camera span ends with its timeline instead, because there the view goes back to
    // the player.
    timeline.activations.push_back({&heli, 0, kEndingSeconds + 1});
    timeline.activations.push_back({&cam, 0, kEndingSeconds + 1});
    return timeline;
}

// Survival's flares round the clearing: red light at the edge of the dark.
GameObject& survivalFlares(Scene& scene) {
    GameObject& root = scene.create("Survival Flares");
    for (int i = 0; i < 5; ++i) {
        // Five angles 72 degrees apart, the 0.3 turning the ring by 21.6 degrees. Sine goes to x
        // and cosine to z, so the first flare lies at about (4.4, 11.2) on a circle of 12 m.
        float a = 6.2831853f * (static_cast<float>(i) + 0.3f) / 5;
        GameObject& f = scene.create("Flare", &root);
        f.transform().setPosition({12 * std::sin(a), 0.15f, 12 * std::cos(a)});
        auto& light = f.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = {1.0f, 0.18f, 0.12f};
        light.intensity = 1.6f;
        light.range = 11;
        ParticleSystem::Settings s = particles::smoke();
        s.emissionRate = 6;
        s.startColor = {0.9f, 0.3f, 0.3f, 0.35f};
        s.endColor = {0.4f, 0.3f, 0.3f, 0};
        GameObject& smoke = scene.create("Flare Smoke", &f);
        smoke.transform().setLocalEulerAngles({-90, 0, 0});
        smoke.addComponent<ParticleSystem>(s);
    }
    // Off by default; the controller's awake switches the root on through `blck` when survival is
    // set.
    root.setActive(false);
    return root;
}

void spawnPoints(Scene& scene, ForestController& ctrl, const ForestWoods& woods) {
    GameObject& all = scene.create("Spawn Points");
    // The order doesn't matter, since the spawner draws a point at random. An empty list makes it
    // log a warning and stop.
    for (Vec3 at : woods.spawnPoints) {
        GameObject& p = scene.create("Spawn Point", &all);
        p.transform().setPosition(at);
        ctrl.instpoints.push_back(&p);
    }
}

// The ghouls wait in the woods, switched off, under the zombies' holder so the
// win takes them out of the scene with the rest.
void ghouls(Scene& scene, GameObject& holder, GhoulAmbush& ambush, const ForestWoods& woods,
            const ForestCast& cast) {
    Engine& engine = scene.engine();
    if (!engine.hasTemplate(cast.ghoul)) {
        log::warning(kTag, "No ghoul template: the woods hold walkers only.");
        return;
    }
    // Entrances are reused in turn: with three of them and five releases the ghouls go to 0, 1, 2,
    // 0, 1. The empty test also keeps the remainder below from dividing by zero.
    for (std::size_t i = 0; i < cast.ghoulReleases.size() && !woods.ghoulEntrances.empty(); ++i) {
        Vec3 at = woods.ghoulEntrances[i % woods.ghoulEntrances.size()];
        // The ghoul faces the clearing's middle at the origin; the zero y keeps it upright
        // whatever the entrance's height.
        GameObject* g =
            engine.instantiate(cast.ghoul, at, lookRotation(Vec3{-at.x, 0, -at.z}), &holder);
        // The index moves on regardless, so a failed copy loses its own release and the others
        // keep theirs.
        if (!g) continue;
        g->setActive(false);
        // Made without spawnZombie, so `count` doesn't include these yet; they have to be counted
        // in with countIn on release, before their deaths lower it.
        ambush.releases.push_back({g, cast.ghoulReleases[i]});
    }
}

// Settings saved in the mission thin the woods again at once.
void hookSettings(Scene& scene, ForestController& ctrl) {
    GameObject* canvas = findRootObject(scene, "Settings Canvas");
    auto* screen = canvas ? canvas->getComponentInChildren<SettingsScreen>(true) : nullptr;
    if (!screen) {
        log::warning(kTag, "No settings screen: quality changes wait for the next forest.");
        return;
    }
    screen->fcont = [c = Ref<ForestController>(ctrl)] {
        if (c) c->updateSettings();
    };
}

}  // namespace

void buildForestScene(Scene& scene, const ForestCast& cast) {
    Engine& engine = scene.engine();
    // The time scale is global and outlives a scene, so a pause left by the one before would hold
    // this one still.
    Time::setTimeScale(1);
    forestLighting(scene);
    ForestWoods woods = buildForestWoods(scene);
    // Each yaw points back at the origin: from (8, -9) the direction is (-8, 9), whose angle from
    // +Z is -41.6 degrees. The second drink stands opposite and turns half a circle more, to
    // 138.4.
    placeTemplates(scene, kPurchasePoints, kTag);
    addMusicPlayer(scene);

    const MissionPlayer mission = spawnMissionPlayer(scene, kForestPlayerStart, kTag);
    // Everything below needs the player, so the scene is left with the woods, drinks and music but
    // no controller.
    if (!mission.player) return;  // the engine has logged the missing template
    GameObject* player = mission.player;
    forestView(*player);
    equipMissionPlayer(mission, kTag);

    // Read here just to pick the radio line; the controller loads the same key itself in awake.
    bool survival = save::store().load<bool>(keys::survival);
    GameObject& message = addDialogueMessage(scene, playerPostVolume(*player), kSpeaker,
                                             survival ? kSurvivalLine : kStoryLine);
    // Walkers and ghouls share this parent, so the win can clear them all by switching off one
    // object.
    GameObject& holder = scene.create("Zombie Holder");
    // The controller switches the rig off in survival; the opening only ever
    // switches the camera under it.
    GameObject& introRig = scene.create("Intro Camera Rig");
    GameObject& heli = helicopter(scene, "Helicopter");
    GameObject& cam = cutsceneCamera(scene, introRig, "Intro Camera");
    GameObject& flares = survivalFlares(scene);
    addStartCover(scene, Vec4{0, 0.005f, 0.005f, 1});

    GameObject& c = scene.create("Forest Controller");
    c.setTag("GameController");
    ending(c);
    // awake reads the fields set below, among them `heli`, `cam`, `blck`, `timecounter` and
    // `grass`, so they need their values before it runs.
    auto& ctrl = c.addComponent<ForestController>();
    ctrl.grass = woods.grass;
    ctrl.trees = woods.trees;
    ctrl.heli = &heli;
    // The rig and not the camera itself: the opening's activation would switch a camera back on,
    // but it can't show one under an inactive parent.
    ctrl.cam = &introRig;
    ctrl.blck = &flares;
    ctrl.message = &message;
    ctrl.zombies = cast.walkers;
    ctrl.timecounter = timerLabel(scene);
    ctrl.zombieHolder = &holder;
    ctrl.bgm = SoundBank::shared().get("music_forest");
    spawnPoints(scene, ctrl, woods);
    auto& ambush = c.addComponent<GhoulAmbush>();
    ambush.forest = &ctrl;
    ghouls(scene, holder, ambush, woods, cast);
    // Comes after the controller exists, because the finish callback captures a reference to it.
    opening(scene, heli, cam, ctrl);
    hookSettings(scene, ctrl);
    // Looks at the first walker only. A later name with no template isn't reported here;
    // spawnZombie returns null for it and leaves the count alone.
    if (!engine.hasTemplate(cast.walkers.empty() ? "" : cast.walkers.front()))
        log::warning(kTag, "No zombie templates in this build: the woods stay empty.");
}

void registerForest(Engine& engine, ForestCast cast) {
    registerMissionBaseTemplates(engine);
    // The first name stands for the whole list: if its template is already there, the enemies are
    // taken as registered and aren't registered again. The guns below follow the same rule.
    if (!cast.walkers.empty() && !engine.hasTemplate(cast.walkers.front()))
        registerEnemyTemplates(engine);
    std::vector<std::string> arsenal = arsenalGunList();
    if (!arsenal.empty() && !engine.hasTemplate(arsenal.front())) registerWeaponTemplates(engine);
    // The lambda keeps its own copy of the cast, since it can run after this function's parameter
    // is gone.
    engine.registerScene(kForestScene, std::string(kForestSceneName),
                         [cast](Scene& scene) { buildForestScene(scene, cast); });
}

}  // namespace ob::game
