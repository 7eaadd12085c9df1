/*
 * Registers the helicopter mission and builds its scene when the engine asks for it. The builder
 * lays out the city, puts the helicopter on its start pad, then connects the route, the rotor
 * wash, the walkers and the gunner to that one Helicopter component. City data is matched by
 * index: crowd i belongs to waypoint i, both in the helicopter's points and in the route's crowds.
 * The helicopter's count of living targets is filled as walkers spawn, so it must agree with what
 * was really created. The gunner comes last, because the seat is worked out from the helicopter's
 * placed transform.
 */
#include "game/missions/helicopter/HelicopterScene.h"

#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/HelicopterCity.h"
#include "game/missions/helicopter/HelicopterModel.h"
#include "game/missions/helicopter/HelicopterRoute.h"
#include "game/missions/helicopter/HelicopterWalkers.h"
#include "game/missions/helicopter/RotorWash.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Spinner.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "HelicopterScene";
constexpr float kFarClip = 320;  // metres: the skyline from 20 m up
// The door gunner's rifle: an automatic with the rounds for a whole route.
constexpr std::string_view kDoorGun = "AK47";
constexpr float kStrayWander = 7;  // metres along the street a stray walks to and fro

// `at` is a world position, set after parenting, so the parent's own place does not shift the
// marker.
GameObject& marker(Scene& scene, const char* name, Vec3 at, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.transform().setPosition(at);
    return o;
}

// The dusk grade of the gunner's view: warm, a little hazy, the edges darkened.
void duskView(GameObject& player) {
    // A player template lacking the camera or the volume just keeps its own look; the two lookups
    // are independent.
    if (GameObject* cam = player.findChild("Head/Main Camera"))
        if (auto* camera = cam->getComponent<Camera>()) {
            camera->backgroundColor = Vec4{kDuskSky, 1};
            camera->farClipPlane = kFarClip;
        }
    GameObject* post = player.findChild("Post Processing");
    auto* volume = post ? post->getComponent<PostProcessVolume>() : nullptr;
    if (!volume) return;
    PostProcessProfile& p = volume->profile();
    p.colorAdjustments.postExposure = 0.2f;
    p.colorAdjustments.contrast = 10;
    p.colorAdjustments.colorFilter = {1.0f, 0.93f, 0.88f};
    p.bloom.intensity = 0.8f;
    p.bloom.threshold = 0.9f;
    p.vignette.active = true;
    p.vignette.intensity = 0.3f;
}

// The gunner rides in the door: the body leaves the simulation, so the player
// moves with the helicopter and the stick cannot walk it out of the cabin; the
// look and the guns work as on the ground.
MissionPlayer seatGunner(Scene& scene, GameObject& heli) {
    // The seat is turned into world space here, so the root must already stand on its start pad.
    // The yaw is passed as it is, which fits the door because the root has not been rotated.
    Vec3 seat = heli.transform().transformPoint(kDoorSeat);
    MissionPlayer gunner = spawnMissionPlayer(scene, seat, kTag, kDoorSeatYaw);
    if (!gunner.player) return gunner;
    gunner.player->transform().setParent(&heli.transform(), true);
    if (auto* body = gunner.player->getComponent<Rigidbody>()) body->setEnabled(false);
    duskView(*gunner.player);
    return gunner;
}

GameObject& endingCamera(Scene& scene, const HelicopterCity& city) {
    GameObject& cam = marker(scene, "Ending Camera", city.endingCamera, nullptr);
    // Aims 1.8 m above the pad, at the cabin rather than the skids.
    cam.transform().lookAt(city.landingPad + Vec3{0, 1.8f, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.depth = 5;  // over the gunner's view, which the game over switches off
    camera.fieldOfView = 55;
    camera.backgroundColor = Vec4{kDuskSky, 1};
    camera.farClipPlane = kFarClip;
    // Starts inactive; otherwise its higher depth would cover the gunner's view from the first
    // frame.
    cam.setActive(false);
    return cam;
}

Helicopter& helicopter(Scene& scene, const HelicopterCity& city, GameObject& root) {
    HelicopterModel model = buildHelicopterModel(root);
    auto& heli = root.addComponent<Helicopter>();
    heli.auto1 = model.mainRotor;
    heli.auto2 = model.tailRotor;
    // The markers hang under their own object, not under the helicopter, or they would travel
    // along with it and never be reached.
    GameObject& route = scene.create("Route");
    for (Vec3 at : city.waypoints) heli.points.push_back(&marker(scene, "Waypoint", at, &route));
    heli.landingpoint = &marker(scene, "Landing Point", city.landingPad, &route);
    return heli;
}

ParticleSystem& dust(Scene& scene) {
    GameObject& o = scene.create("Rotor Dust");
    o.transform().setEulerAngles({-90, 0, 0});  // blown up and out from the ground
    ParticleSystem::Settings s = particles::smoke();
    s.shape = ParticleSystem::Shape::cone;
    s.coneAngle = 80;
    s.radius = 3;
    s.speed = {3, 7};
    s.lifetime = {1.2f, 2.2f};
    s.size = {0.8f, 1.6f};
    s.endSize = 2.5f;
    s.drag = 1.5f;
    // With a rate of zero the system emits nothing by itself; RotorWash receives the pointer to
    // it.
    s.emissionRate = 0;
    s.maxParticles = 300;
    s.startColor = {0.55f, 0.48f, 0.4f, 0.45f};
    s.endColor = {0.55f, 0.48f, 0.4f, 0};
    return o.addComponent<ParticleSystem>(s);
}

// The walkers: the counted crowds at the crossings (each cleared from its own
// waypoint) and a few uncounted strays between them.
void walkers(Scene& scene, const HelicopterCity& city, Helicopter& heli, HelicopterRoute& route) {
    Engine& engine = scene.engine();
    // The first name stands for the whole set. On this return route.crowds stays empty, and
    // HelicopterRoute::crowdDown answers false for an index outside it.
    if (!engine.hasTemplate(kWandererTemplates.front())) {
        log::warning(kTag, "No walker templates: the helicopter lands at once.");
        return;
    }
    int perCrowd =
        walkersPerCrowd(static_cast<int>(save::store().load<Difficulty>(keys::difficulty)));
    GameObject& places = scene.create("Wander Points");
    int kind = 0;
    auto spawn = [&](const std::vector<Ref<GameObject>>& points, Vec3 at, bool counted) {
        // `kind` runs on across crowds and strays, so the templates take turns over the whole city
        // instead of restarting at each crossing.
        std::string_view name = kWandererTemplates[kind++ % kWandererTemplates.size()];
        GameObject* o =
            engine.instantiate(name, at, angleAxis(Random::range(0.0f, 360.0f), axis::up));
        auto* w = o ? o->getComponent<zombieRandomwalk>() : nullptr;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (!w) return static_cast<zombieRandomwalk*>(nullptr);
        w->points = points;
        w->heli = &heli;
        w->count = counted;
        w->ChangeTarget();
        // Counted only once the walker exists. The route holds back the landing while the count is
        // above zero, so counting a failed spawn would leave a target nobody can shoot.
        if (counted) ++heli.count;
        return w;
    };
    // Sized to match the city even where a crowd is empty: crowdDown is true for an empty list, so
    // the helicopter leaves such a waypoint as soon as it arrives.
    route.crowds.resize(city.crowds.size());
    for (std::size_t c = 0; c < city.crowds.size(); ++c) {
        std::vector<Ref<GameObject>> points;
        for (Vec3 at : city.crowds[c])
            points.push_back(&marker(scene, "Wander Point", at, &places));
        // Start places are reused in turn: 5 walkers on 3 places take 0, 1, 2, 0, 1. The emptiness
        // test also keeps the modulo from dividing by zero.
        for (int i = 0; i < perCrowd && !city.crowds[c].empty(); ++i)
            if (auto* w = spawn(points, city.crowds[c][i % city.crowds[c].size()], true))
                route.crowds[c].push_back(w);
    }
    for (Vec3 at : city.strays) {
        // The second point lies towards the city's middle: a stray at z = -20 walks to -13, one at
        // z = 20 to 13.
        Vec3 other = at + Vec3{0, 0, at.z < 0 ? kStrayWander : -kStrayWander};
        spawn({&marker(scene, "Wander Point", at, &places),
               &marker(scene, "Wander Point", other, &places)},
              at, false);
    }
}

void wind(Scene& scene) {
    auto& hiss =
        scene.create("Wind").addComponent<AudioSource>(SoundBank::shared().get("wind_loop"));
    hiss.setLoop(true);
    hiss.setVolume(0.35f);
    // Not spatial, so the wind sounds equally loud wherever the helicopter flies.
    hiss.setSpatialBlend(0);
    hiss.setPlayOnAwake(true);
}

}  // namespace

int walkersPerCrowd(int difficulty) {
    switch (static_cast<Difficulty>(difficulty)) {
        case Difficulty::easy:
            return 3;
        case Difficulty::med:
            return 4;
        // Covers the hardest level and also any stored number that matches no level.
        default:
            return 5;
    }
}

void buildHelicopterScene(Scene& scene) {
    // The time scale is global, so one left behind by an earlier scene would otherwise carry over.
    Time::setTimeScale(1);
    HelicopterCity city = buildHelicopterCity(scene);
    addMusicPlayer(scene);  // the helicopter stops its music on the pad
    wind(scene);

    GameObject& root = scene.create("Helicopter");
    root.transform().setPosition(city.startPad);
    Helicopter& heli = helicopter(scene, city, root);
    heli.maincam = &endingCamera(scene, city);
    auto& route = root.addComponent<HelicopterRoute>();
    route.heli = &heli;
    auto& wash = root.addComponent<RotorWash>();
    wash.rotor = heli.auto1;
    for (GameObject* t : city.trees) wash.trees.emplace_back(t);
    wash.dust = &dust(scene);
    // Needs the route and the helicopter in place, since it fills the crowds of one and the count
    // of the other.
    walkers(scene, city, heli, route);

    MissionPlayer gunner = seatGunner(scene, root);
    // Without a player the scene still stands, but with no weapon and no start cover; route.gunner
    // stays null, which resupply() checks for.
    if (!gunner.player) return;  // the engine has logged the missing template
    heli.player = gunner.player;
    heli.hud = gunner.hud;
    route.gunner = gunner.player->getComponent<PlayerMovementScript>();
    equipMissionPlayer(gunner, kTag, kDoorGun);
    addStartCover(scene, Vec4{0.05f, 0.03f, 0.04f, 1});
}

void registerHelicopterScene(Engine& engine) {
    registerMissionBaseTemplates(engine);
    if (!engine.hasTemplate(kWandererTemplates.front())) registerWandererTemplates(engine);
    std::vector<std::string> arsenal = arsenalGunList();
    // The emptiness test must come first, as front() on an empty list is undefined. The
    // hasTemplate checks skip sets that are already registered.
    if (!arsenal.empty() && !engine.hasTemplate(arsenal.front())) registerWeaponTemplates(engine);
    engine.registerScene(kHelicopterScene, std::string(kHelicopterSceneName), buildHelicopterScene);
}

}  // namespace ob::game
