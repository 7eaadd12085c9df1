/*
 * Assembles the whole mission in one pass: light and course, then the pickup, the player's HUD,
 * the touch controls and the zombies, and last the references that tie them to the CarGun on the
 * gun mount. The saved survival flag decides which path the truck drives and whether the story's
 * crowd is placed; CarGun reads the same flag for its own part. CarGun::awake already uses the
 * holders, the gate, the zombie template and the spawn points, so all of them have to be assigned
 * before it runs.
 */
#include "game/missions/carchase/CarChaseScene.h"

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/carchase/CarChaseCourse.h"
#include "game/missions/carchase/CarChaseHud.h"
#include "game/missions/carchase/CarChaseZombies.h"
#include "game/missions/carchase/CarGun.h"
#include "game/missions/carchase/PickupTruck.h"
#include "game/player/FixedTouchField.h"
#include "game/player/PlayerCanvases.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleDriver.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "CarChaseScene";
// The car's bumper zone: a little larger than the pickup, so it meets a zombie
// (and the gate) before the body does.
constexpr Vec3 kBumperSize{2.6f, 2.0f, 5.8f};
constexpr Vec3 kBumperCentre{0, 1.0f, 0.2f};

// The tag is what CarGun::meet looks for, and the trigger lets the car roll through instead of
// crashing into it. The box is 2 * 6 + 4 = 16 m wide, 2 m past the road's edge on both sides, so a
// car on the shoulder still finishes. Raised by 2 m and 4 m tall, it stands exactly on the ground.
GameObject& finishGate(Scene& scene, const CarChaseCourse& course) {
    GameObject& gate = scene.create("Finish");
    gate.setTag("Finish");
    gate.setLayer(layers::Trigger);
    gate.transform().setPositionAndRotation(course.finish + Vec3{0, 2, 0},
                                            lookRotation(course.finishHeading));
    auto& box = gate.addComponent<BoxCollider>();
    box.setSize({2 * kRoadHalfWidth + 4, 4, 2});
    box.setTrigger(true);
    return gate;
}

// The template stays inactive so that it never flies or hits anything itself; CarGun::fireOnce
// activates each copy. If the engine has no bullet, an empty object takes its place, so the caller
// gets a valid reference either way.
GameObject& bulletTemplate(Scene& scene) {
    GameObject* bullet = scene.engine().instantiate(weapon_templates::bullet);
    if (!bullet) return scene.create("Turret Bullet");  // logged by the engine; shots do nothing
    bullet->setActive(false);
    return *bullet;
}

// The hierarchy the mission hands to the controller's survival spawns.
std::vector<Ref<GameObject>> survivalPoints(Scene& scene, const CarChaseCourse& course) {
    // One parent groups the points in the hierarchy; only the points themselves go into the list,
    // from which CarGun draws one at random for each spawn.
    GameObject& all = scene.create("Survival Spawn Points");
    std::vector<Ref<GameObject>> points;
    for (Vec3 at : course.survivalPoints) {
        GameObject& p = scene.create("Spawn Point", &all);
        p.transform().setPosition(at);
        points.emplace_back(&p);
    }
    return points;
}

}  // namespace

void buildCarChaseScene(Scene& scene) {
    Engine& engine = scene.engine();
    // The time scale is global and CarGun::paus sets it to 0, so a scene entered from a paused run
    // would otherwise stand still.
    Time::setTimeScale(1);
    bool survival = save::store().load<bool>(keys::survival);
    carChaseLighting(scene);
    CarChaseCourse course = buildCarChaseCourse(scene);
    addMusicPlayer(scene);
    // Zombies run into the car's bumper zone, not into its body: the car drives
    // on through them and the ramming rule decides what a hit does.
    Physics::ignoreLayerCollision(layers::Enemy, layers::Vehicle);

    // The story path is open and ends at the gate; the survival path is closed, so the truck can
    // go on lap after lap.
    PickupTruck truck = buildPickupTruck(scene, course.start, course.startHeading,
                                         survival ? course.survivalPath : course.storyPath);
    bl_HudDamageManager& hud = buildPlayerHud(scene, *truck.root);
    // The mounted gun counts no ammunition, so the panel would have nothing to show.
    if (GameObject* ammo = hud.gameObject().findChild("Ammo Panel")) ammo->setActive(false);
    buildMissionSummary(scene, hud);
    addGameOverScreen(*truck.root, hud, kTag);

    GameObject& mount = *truck.gunMount;
    // The bumper must not share the Vehicle layer: collisions between Enemy and Vehicle were
    // switched off above, and it would then miss every zombie.
    mount.setLayer(layers::Trigger);
    auto& bumper = mount.addComponent<BoxCollider>();
    bumper.setSize(kBumperSize);
    bumper.setCenter(kBumperCentre);
    bumper.setTrigger(true);
    bumper.setEnabled(false);  // the controller switches it on 0.1 s after its start
    auto& gun = mount.addComponent<CarGun>();

    CarChaseHud controls = buildCarChaseHud(scene, gun);
    addMissionSettings(scene, &hud);  // the pause button and the screen it opens
    GameObject& holder = scene.create("Zombies");
    GameObject& holdersur = scene.create("Survival Zombies");
    GameObject& zomb = makeCarZombieTemplate(scene, *truck.root, nullptr);
    // In survival the crowd comes from CarGun::awake instead, which spawns it under the other
    // holder.
    if (!survival) placeCarZombies(scene, zomb, holder, course.storyZombies);

    gun.ft = controls.lookField;
    gun.carai = truck.driver;
    gun.Tut = controls.hint;
    gun.bullet = &bulletTemplate(scene);
    gun.bulletTransform = truck.muzzle;
    gun.bulletParticle = truck.flash;
    gun.bulletLight = truck.muzzleLight;
    gun.aud = truck.turret;
    gun.shootbtn = controls.fireButton;
    gun.panel = controls.lookPanel;
    gun.holder = &holder;
    gun.finish = &finishGate(scene, course);
    gun.zomb = &zomb;
    gun.holdersur = &holdersur;
    gun.instpos = survivalPoints(scene, course);
    gun.gameovr = hud.gameOverScreen;
    gun.pause = findRootObject(scene, "Settings Canvas");
    gun.controlsCanvas = controls.canvas;
    gun.bgmusic = SoundBank::shared().get("music_carchase");
    gun.hudDmg = &hud;

    addStartCover(scene, Vec4{0, 0, 0.01f, 1});
    if (!engine.hasTemplate(weapon_templates::bullet))
        log::warning(kTag, "No bullet template in this build: the gun fires blanks.");
}

void registerCarChase(Engine& engine) {
    // Skips the registration if the weapon templates are already there. It has to happen before
    // the scene is built, because bulletTemplate instantiates one of them.
    if (!engine.hasTemplate(weapon_templates::bullet)) registerWeaponTemplates(engine);
    engine.registerScene(kCarChaseScene, std::string(kCarChaseSceneName), buildCarChaseScene);
}

}  // namespace ob::game
