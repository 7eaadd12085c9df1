/*
 * Builds the last fight and wires its stages together. The builder sets up yard, player and HUD
 * parts first, then the crab, and gives the crab pointers to what its fight needs: the player, the
 * bar, the message, the gate and the exit. From then on events carry the mission: the entry
 * trigger starts the fight, the message freezes time as it shows, and the exit trigger ends the
 * mission. The handlers keep no progress of their own; they ask the crab's flags and the HUD how
 * far things have got.
 */
#include "game/missions/crabarena/CrabArenaScene.h"

#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/enemies/CrabMonster.h"
#include "game/enemies/CrabMonsterModel.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/crabarena/ArenaGate.h"
#include "game/missions/crabarena/CrabArenaYard.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/interactables/TriggerEventScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "CrabArenaScene";
constexpr float kFarClip = 220;
constexpr std::string_view kFirstGun = "AK47";
constexpr Vec4 kBossBarRed{0.62f, 0.06f, 0.04f, 1};

constexpr std::string_view kSpeaker = "RADIO - HARBOUR CONTROL";
constexpr std::string_view kVictoryLine =
    "It's down. That thing is finally down! The north gate is opening: get out through it, "
    "the boat is waiting at the quay. It's over.";

// Barrels in threes about the yard, where the crab can be led past them, and
// the drinks in the corners.
constexpr Placement kPlacements[] = {
    {kBarrelTemplate, {-15, 0, 2}},
    {kBarrelTemplate, {-15.9f, 0, 2.6f}},
    {kBarrelTemplate, {-15.2f, 0, 3.1f}},
    {kBarrelTemplate, {15, 0, -2}},
    {kBarrelTemplate, {15.9f, 0, -2.6f}},
    {kBarrelTemplate, {15.2f, 0, -3.1f}},
    {kBarrelTemplate, {-9, 0, -15}},
    {kBarrelTemplate, {-9.8f, 0, -15.5f}},
    {kBarrelTemplate, {-9.1f, 0, -16.1f}},
    {kBarrelTemplate, {9, 0, 15}},
    {kBarrelTemplate, {9.8f, 0, 15.5f}},
    {kBarrelTemplate, {9.1f, 0, 16.1f}},
    {kBarrelTemplate, {9, 0, -14}},
    {kBarrelTemplate, {9.8f, 0, -14.6f}},
    {kBarrelTemplate, {-9, 0, 14}},
    {kBarrelTemplate, {-9.8f, 0, 14.6f}},
    {kAmmoDrinkTemplate, {-27, 0.15f, -27}, 45},
    {kAmmoDrinkTemplate, {27, 0.15f, 27}, -135},
    {kAmmoDrinkTemplate, {27, 0.15f, -27}, -45},
    {kHealthDrinkTemplate, {-27, 0.15f, 27}, 135},
};

// The camera and the volume are handled apart: a player without the camera still gets the colours,
// and one without a volume still gets the sky and the far plane.
void arenaView(GameObject& player) {
    if (GameObject* cam = player.findChild("Head/Main Camera"))
        if (auto* camera = cam->getComponent<Camera>()) {
            camera->backgroundColor = kArenaSky;
            camera->farClipPlane = kFarClip;
        }
    PostProcessVolume* volume = playerPostVolume(player);
    if (!volume) return;
    PostProcessProfile& p = volume->profile();
    p.colorAdjustments.postExposure = 0.6f;
    p.colorAdjustments.contrast = 12;
    p.colorAdjustments.saturation = -8;
    p.colorAdjustments.colorFilter = {1.0f, 0.9f, 0.88f};
    p.bloom.intensity = 1.1f;
    p.bloom.threshold = 0.85f;
    p.vignette.active = true;
    p.vignette.intensity = 0.38f;
    p.depthOfField.focusDistance = 1.5f;  // the dialogue's blur
}

// The boss bar across the top of the HUD: the crab's name over a red bar.
ui::Slider* bossBar(Scene& scene) {
    // Looked up by name, so the HUD must be in the scene already; without it there is no bar, and
    // the crab is given a null one.
    GameObject* hudCanvas = findRootObject(scene, "HUD Canvas");
    if (!hudCanvas) return nullptr;
    GameObject& root =
        ui::createRect(*hudCanvas, "Boss Bar", {0, -70}, {800, 90}, {0.5f, 1}).gameObject();
    ui::Text& name = ui::createText(root, "Boss Name", "THE CRAB", {0, 22}, {800, 44}, 34);
    name.bold = true;
    // Runs from 0 to 1 and starts full, so whoever sets it must give a fraction and not health
    // points.
    ui::Slider& bar = ui::createSlider(root, "Boss Health", {0, -20}, {800, 36}, 0, 1, 1);
    // A gauge and not a control: it takes no input, and its handle is hidden below.
    bar.interactable = false;
    if (GameObject* fill = bar.gameObject().findChild("Fill Area/Fill"))
        if (auto* image = fill->getComponent<ui::Image>()) image->color = kBossBarRed;
    if (GameObject* handle = bar.gameObject().findChild("Handle Slide Area"))
        handle->setActive(false);
    return &bar;
}

// Makes an invisible box that lets bodies through and reports them. Nothing is connected yet: the
// caller adds its handler to the EnterEvent.
GameObject& trigger(Scene& scene, const char* name, Vec3 at, Vec3 size) {
    GameObject& o = scene.create(name);
    o.setLayer(layers::Trigger);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setTrigger(true);
    o.addComponent<TriggerEventScript>();
    return o;
}

// The fight's music, its own source: it starts with the fight, not with the scene.
AudioSource& fightMusic(Scene& scene) {
    auto& music = scene.create("Fight Music")
                      .addComponent<AudioSource>(SoundBank::shared().get("music_crab"));
    music.setLoop(true);
    music.setVolume(0.55f);
    music.setSpatialBlend(0);
    return music;
}

// What the player sees once out: the gate from the exit lane, the yard behind.
GameObject& endingCamera(Scene& scene, const ArenaYard& yard) {
    GameObject& cam = scene.create("Ending Camera");
    // Stands 2.5 m to the side of the exit, 2.5 m up and 5 m further north, looking back at the
    // spot where the crab began.
    cam.transform().setPosition(yard.exit + Vec3{2.5f, 2.5f, 5});
    cam.transform().lookAt(kArenaCrabStart + Vec3{0, 1, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.depth = 5;  // over the player's view, which the win switches off
    camera.fieldOfView = 55;
    camera.backgroundColor = kArenaSky;
    camera.farClipPlane = kFarClip;
    cam.setActive(false);
    return cam;
}

// The open gate's extras: the leaves slide away, a green lamp shows the way out.
GameObject& openGate(Scene& scene, const ArenaYard& yard) {
    GameObject& open = scene.create("Gate Open");
    open.transform().setPosition({0, 7.5f, kArenaHalf + 0.5f});
    auto& rumble = open.addComponent<AudioSource>();
    rumble.setDistances(5, 80);
    auto& gate = open.addComponent<ArenaGate>();
    gate.leafL = yard.gateLeafL;
    gate.leafR = yard.gateLeafR;
    gate.rumble = SoundBank::shared().get("door_open");
    // Each leaf is as wide as half the gate, so sliding by that much clears the opening exactly.
    gate.travel = kArenaGateHalf;
    auto& lamp = open.addComponent<Light>();
    lamp.type = Light::Type::point;
    lamp.color = {0.35f, 1.0f, 0.5f};
    lamp.intensity = 1.2f;
    lamp.range = 10;
    // Off until the crab, which gets it as door2, switches it on; that starts the ArenaGate and
    // lights the lamp.
    open.setActive(false);
    return open;
}

CrabMonster* spawnCrab(Scene& scene) {
    // Turned half round, the crab faces south, towards the entry lane.
    GameObject* o =
        scene.engine().instantiate(kCrabMonsterTemplate, kArenaCrabStart, angleAxis(180, axis::up));
    auto* crab = o ? o->getComponent<CrabMonster>() : nullptr;
    if (!crab) log::warning(kTag, "No crab monster template: the arena stays empty.");
    return crab;
}

}  // namespace

void buildCrabArenaScene(Scene& scene) {
    // The time scale is global and the victory message stops time, so a replay could otherwise
    // begin frozen.
    Time::setTimeScale(1);
    ArenaYard yard = buildArenaYard(scene);
    placeTemplates(scene, kPlacements, kTag);
    addMusicPlayer(scene);  // the crab silences it: the yard is quiet until the fight

    const MissionPlayer mission = spawnMissionPlayer(scene, kArenaPlayerStart, kTag);
    if (!mission.player) return;  // the engine has logged the missing template
    arenaView(*mission.player);
    equipMissionPlayer(mission, kTag, kFirstGun);
    ui::Slider* bar = bossBar(scene);
    GameObject& message =
        addDialogueMessage(scene, playerPostVolume(*mission.player), kSpeaker, kVictoryLine);
    AudioSource& music = fightMusic(scene);
    GameObject& ending = endingCamera(scene, yard);
    addStartCover(scene, Vec4{0.04f, 0.02f, 0.02f, 1});

    CrabMonster* crab = spawnCrab(scene);
    // Everything below hangs on the crab: without it no trigger is made, so neither the fight nor
    // the ending can happen.
    if (!crab) return;
    crab->player = mission.player;
    crab->healthBar = bar;
    crab->message = &message;
    crab->door2 = &openGate(scene, yard);
    // The handlers outlive this function, so they hold Refs and test them before use, where a
    // plain pointer could be left dangling.
    Ref<CrabMonster> c(*crab);

    // Stepping out of the entry lane starts the fight.
    GameObject& entry = trigger(scene, "Arena Entry", yard.entry, {2 * kArenaLaneHalf, 3, 2});
    entry.getComponent<TriggerEventScript>()->EnterEvent.add([c, m = Ref<AudioSource>(music)] {
        // A crab already started or dead ignores the player, so walking through the lane again
        // does not restart the fight.
        if (!c || c->canStart || c->deadd) return;
        c->startit();
        if (m && !m->isPlaying()) m->play();
    });
    // The victory message freezes the yard while it is read.
    message.addComponent<ShowRelay>().shown.add([c] {
        if (c) c->timezero();
    });
    // The way out: a trigger past the gate, off until the crab is dead.
    GameObject& exit = trigger(scene, "Exit", yard.exit, {2 * kArenaGateHalf, 3, 4});
    exit.setTag("Finish");
    // Only the collider is off; the object itself stays active, and the crab gets it as door.
    exit.getComponent<BoxCollider>()->setEnabled(false);
    crab->door = &exit;
    Ref<bl_HudDamageManager> hud(mission.hud);
    Ref<GameObject> player(*mission.player), cam(ending);
    exit.getComponent<TriggerEventScript>()->EnterEvent.add([c, hud, player, cam] {
        // Leaving counts only with the crab dead and the mission not yet ended, so a player who
        // has already lost cannot win by reaching the exit.
        if (!c || !c->deadd || (hud && hud->ended())) return;
        c->lvlUpgrade();
        c->dropMessage();
        if (cam) cam->setActive(true);
        if (hud)
            hud->gameOver(false);
        else
            log::warning(kTag, "No HUD to end the mission.");
    });
}

void registerCrabArena(Engine& engine) {
    registerMissionBaseTemplates(engine);
    if (!engine.hasTemplate(kCrabMonsterTemplate)) registerCrabMonsterTemplate(engine);
    std::vector<std::string> arsenal = arsenalGunList();
    // The first gun in the list stands for them all: when its template is there, the weapon
    // templates count as registered. The test for an empty list comes first because front() needs
    // an element.
    if (!arsenal.empty() && !engine.hasTemplate(arsenal.front())) registerWeaponTemplates(engine);
    engine.registerScene(kCrabArenaScene, std::string(kCrabArenaSceneName), buildCrabArenaScene);
}

}  // namespace ob::game
