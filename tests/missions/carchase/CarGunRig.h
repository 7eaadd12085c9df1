/*
 * Builds a small car chase scene in code and wires its controller by hand, so that tests can run
 * it without the real course. build() saves the settings, loads the scene through buildScene() and
 * runs one frame; zombieAt() and driveAt() then supply the traffic and the motion. The pointers at
 * the end are set anew by each build(), so one test may build several times.
 */
#pragma once
// A small stretch of flat road for the car chase's controller: a pickup on four
// wheels driving straight down +Z, its controller with the bumper box, the real
// HUD and summary, a finish gate 60 m ahead and zombies placed by each test.
#include <gtest/gtest.h>

#include "game/missions/carchase/CarGun.h"
#include "game/missions/carchase/zombieCarChase.h"
#include "game/player/FixedTouchField.h"
#include "game/player/PlayerCanvases.h"
#include "game/player/StressReceiver.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/BulletScript.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleDriver.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

// Every field has a default, so a test names only what differs, as in build({.survival = true}).
struct CarGunSetUp {
    Difficulty difficulty = Difficulty::easy;
    bool survival = false;
    int unlocked = 3;
    float pathKmh = 40;  // the driver's speed down the road
};

class CarGunRig : public ob::test::EngineFixture {
  protected:
    // The music player's instance and number are static, like the delegates, and are cleared
    // before a new scene creates its own. The fixed seed makes the random damage repeatable.
    void SetUp() override {
        save::configure(save::defaultConfig());
        bl_DamageDelegate::clearAll();
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        Random::seed(11);
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<ui::UiSystem>(*engine);
        engine->addSystem<AudioSystem>(*engine);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        bl_DamageDelegate::clearAll();
    }

    // The settings must be in the store before the scene loads, since the controller takes
    // difficulty and mode from there. The closing frame lets the components start before a test
    // touches them.
    void build(CarGunSetUp s = {}) {
        save::store().save(keys::difficulty, s.difficulty);
        save::store().save(keys::survival, s.survival);
        save::store().save(keys::unlockedlevels, s.unlocked);
        loadScene([this, s](Scene& scene) { buildScene(scene, s); });
        frames(1);
    }

    void buildScene(Scene& scene, const CarGunSetUp& s) {
        GameObject& floor = scene.create("Road");
        // The same layer as the vehicle's ground mask below; on another one the wheels would not
        // find the road.
        floor.setLayer(layers::Environment);
        // Half a metre down with a box 1 m high puts the surface at y 0. The road runs from z -100
        // to 300, where the driver's path ends.
        floor.transform().setPosition({0, -0.5f, 100});
        floor.addComponent<BoxCollider>().setSize({60, 1, 400});
        // Zombies and the car's body pass through each other, so a ramming is noticed by the
        // bumper's trigger and not by a collision.
        Physics::ignoreLayerCollision(layers::Enemy, layers::Vehicle);

        GameObject& music = scene.create("BGMPlayer");
        music.addComponent<AudioSource>();
        scene.create("Jingles", &music).addComponent<AudioSource>();
        music.addComponent<BGMPlayer>();

        car = &scene.create("Pickup");
        car->setTag("Player");
        car->setLayer(layers::Vehicle);
        car->transform().setPosition({0, 0.6f, 0});
        auto& box = car->addComponent<BoxCollider>();
        box.setSize({1.9f, 1, 4.8f});
        box.setCenter({0, 0.8f, 0});
        car->addComponent<Rigidbody>().setMass(1400);
        vehicle = &car->addComponent<VehicleBody>();
        vehicle->setup.groundMask = layers::bit(layers::Environment);
        driver = &car->addComponent<VehicleDriver>();
        // Two points make a straight, open path; the final false keeps it from looping back to the
        // start.
        driver->path = SplinePath({{{0, 0, 0}, s.pathKmh}, {{0, 0, 300}, s.pathKmh}}, false);
        driver->setEnabled(false);

        GameObject& turret = scene.create("Turret", car);
        turret.transform().setLocalPosition({0, 1.8f, -1});
        auto& aud = turret.addComponent<AudioSource>();
        GameObject& cam = scene.create("Main Camera", &turret);
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        shake = &cam.addComponent<StressReceiver>();
        // The muzzle hangs on the turret, which hangs on the car, so shots follow both the drag
        // and the drive.
        muzzle = &scene.create("Muzzle", &turret);
        muzzle->transform().setLocalPosition({0, 0.3f, 1.5f});
        auto& flash = scene.create("Flash", muzzle).addComponent<ParticleSystem>();
        GameObject& light = scene.create("Muzzle Light", muzzle);
        light.addComponent<Light>();
        light.setActive(false);
        scene.create("Post Processing", car);

        // The HUD comes first because the summary is built onto it, and the game over screen it
        // holds is handed to the controller further down.
        hud = &buildPlayerHud(scene, *car);
        buildMissionSummary(scene, *hud);

        GameObject& mount = scene.create("Gun Controller", car);
        mount.setLayer(layers::Trigger);
        auto& bumper = mount.addComponent<BoxCollider>();
        // Reaches z 3.1 ahead against the body's 2.4, and x 1.3 to each side against 0.95, so it
        // touches a zombie before the body would.
        bumper.setSize({2.6f, 2, 5.8f});
        bumper.setCenter({0, 1, 0.2f});
        bumper.setTrigger(true);
        // Starts switched off; tests that ram wait ten steps, 0.2 s, until it is live.
        bumper.setEnabled(false);
        gun = &mount.addComponent<CarGun>();

        ui::Canvas& canvas = ui::createCanvas(scene, "Controls Canvas", 2);
        ui::Image& panel = ui::createImage(canvas.gameObject(), "Touch Look Area", {0, 0}, {0, 0});
        panel.rectTransform()->stretchToParent();
        look = &panel.gameObject().addComponent<FixedTouchField>();
        ui::Image& fire = ui::createImage(canvas.gameObject(), "Shoot", {400, -200}, {200, 200});
        hint = &scene.create("Hint", &canvas.gameObject());
        pausePanel = &scene.create("Pause Panel", &canvas.gameObject());
        // Off from the start, so that the pause test can see paus() open it.
        pausePanel->setActive(false);

        GameObject& holder = scene.create("Zombies");
        GameObject& holdersur = scene.create("Survival Zombies");
        GameObject& gate = scene.create("Finish");
        gate.setTag("Finish");
        gate.setLayer(layers::Trigger);
        gate.transform().setPosition({0, 2, 60});
        auto& gateBox = gate.addComponent<BoxCollider>();
        // Spans z 59 to 61 and x -8 to 8, across the car's line. As a trigger it lets the car
        // drive through.
        gateBox.setSize({16, 4, 2});
        gateBox.setTrigger(true);
        GameObject& zombieTemplate = scene.engine().makeTemplateObject(
            scene, "Rig Zombie", [](GameObject& root) { standInZombie(root); });
        // The template itself stays off so that it takes no part in the scene; zombieAt() switches
        // on each copy.
        zombieTemplate.setActive(false);
        GameObject& bullet = scene.engine().makeTemplateObject(
            scene, "Rig Bullet", [](GameObject& root) { root.addComponent<BulletScript>(); });
        bullet.setActive(false);
        // Three points at x -20, 0 and 20, well beyond the gate, from which the controller can
        // bring in zombies.
        for (int i = 0; i < 3; ++i) {
            GameObject& p = scene.create("Spawn Point");
            p.transform().setPosition({-20.0f + 20 * i, 0.95f, 150});
            gun->instpos.emplace_back(&p);
        }

        // All references are set while the scene is being built, before the first frame in build()
        // runs the controller.
        gun->ft = look;
        gun->carai = driver;
        gun->Tut = hint;
        gun->bullet = &bullet;
        gun->bulletTransform = muzzle;
        gun->bulletParticle = &flash;
        gun->bulletLight = &light;
        gun->aud = &aud;
        gun->shootbtn = &fire;
        gun->panel = &panel;
        gun->holder = &holder;
        gun->finish = &gate;
        gun->zomb = &zombieTemplate;
        gun->holdersur = &holdersur;
        gun->gameovr = hud->gameOverScreen;
        gun->pause = pausePanel;
        gun->controlsCanvas = &canvas.gameObject();
        controls = &canvas.gameObject();
        gun->hudDmg = hud;
        zombies = &holder;
        survivors = &holdersur;
    }

    // A zombie with no navigation: it stands where it is put, facing -Z (the car).
    static void standInZombie(GameObject& root) {
        root.setTag("CarZombie");
        root.setLayer(layers::Enemy);
        auto& capsule = root.addComponent<CapsuleCollider>();
        capsule.setRadius(0.35f);
        capsule.setHeight(1.85f);
        auto& rb = root.addComponent<Rigidbody>();
        rb.setMass(70);
        // A kinematic body neither falls nor gets pushed, so a living zombie stays exactly where a
        // test puts it.
        rb.setKinematic(true);
        rb.setFreezeRotation(true);
        auto& voice = root.addComponent<AudioSource>();
        auto& z = root.addComponent<zombieCarChase>();
        z.norm = &voice;
    }

    // The copy is switched on by hand because its template is off, and one frame runs so that its
    // health is set before the caller reads it.
    zombieCarChase& zombieAt(Vec3 at) {
        GameObject* z = engine->instantiate(*gun->zomb, at, lookRotation(-axis::forward), zombies);
        z->setActive(true);
        frames(1);
        return *z->getComponent<zombieCarChase>();
    }

    // Holds the car at `kmh` straight down +Z, whatever its wheels do.
    void driveAt(float kmh, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before every step, since wheels, drag and slope would otherwise change it.
            // Dividing by 3.6 turns km/h into m/s: 40 becomes 11.1.
            car->getComponent<Rigidbody>()->setVelocity({0, 0, kmh / 3.6f});
            // The parameter hides the method of the same name, hence this->.
            this->steps(1);
        }
    }
    // Each frame lasts exactly one physics step, so n frames give n steps; 50 of them make one
    // second.
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }

    // The scene owns these objects. A pointer kept by a test from before another build() must not
    // be used after it.
    GameObject* car = nullptr;
    VehicleBody* vehicle = nullptr;
    VehicleDriver* driver = nullptr;
    CarGun* gun = nullptr;
    bl_HudDamageManager* hud = nullptr;
    StressReceiver* shake = nullptr;
    GameObject* muzzle = nullptr;
    FixedTouchField* look = nullptr;
    GameObject* hint = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* controls = nullptr;
    GameObject* zombies = nullptr;
    GameObject* survivors = nullptr;
};

}  // namespace ob::game::test
