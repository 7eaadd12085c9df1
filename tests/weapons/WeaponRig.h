/*
 * Sets up a small live game for weapon tests and records what comes out of it. The constructor
 * hooks the input poller, the coin delegate and a bullet template into the engine; a test then
 * saves records, registers gun templates and calls build(). Guns are made from those templates
 * later, so records and templates must be in place before a gun is instantiated. Input goes in
 * through tap(), holdFire() and holdAim(), and shots, coins and vibrations collect in vectors for
 * the test to read. The pointers to the player and its parts are null until build() has run.
 */
#pragma once
// A player on a floor with the real look and movement, a scope camera, a
// crosshair with its animator, and guns built from real weapon components:
// the hands animator, spawn points, sound sources and projectile templates.
// Each test saves the gun records it needs before the guns are created.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponAnimators.h"
#include "game/weapons/WeaponTexts.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

// The constructor already uses engine, so the base class has to create it during its own
// construction and not in SetUp().
class WeaponRig : public ob::test::EngineFixture {
  protected:
    WeaponRig() {
        // The delegates are static and outlive a test, so handlers left by an earlier one are
        // dropped before this rig adds its own.
        bl_DamageDelegate::clearAll();
        // A fixed seed makes every run draw the same random numbers.
        Random::seed(7);
        game::installServices(*engine);
        // A tapped button is down for exactly one poll: the poll that finds it in pressed switches
        // it on, and the next one switches it off. Releases go first, so a button tapped again at
        // once ends the poll switched on.
        engine->setInputPoller([this](Input& in) {
            for (const std::string& b : released) in.setVirtualButton(b, false);
            released = std::move(pressed);
            pressed.clear();
            for (const std::string& b : released) in.setVirtualButton(b, true);
        });
        coinId = bl_DamageDelegate::increaseCoin.add([this](int amt) { coins.push_back(amt); });
        // A bullet that records the damage it was given and flies nowhere.
        engine->addTemplate("TestBullet", [this](GameObject& root) {
            auto& b = root.addComponent<BulletScript>();
            b.maxDistance = 0.001f;
            b.ignoreLayer = layers::bit(layers::Player);
            // Every instantiation adds an entry and the rig removes none, so the size of the
            // vector counts the shots even after the bullets are gone.
            spawnedBullets.push_back(&root);
        });
    }
    // The coin handler captures this, so it must not stay registered once the fixture is
    // destroyed.
    ~WeaponRig() override { bl_DamageDelegate::clearAll(); }

    // Queues the press and runs the frame that delivers it. The button is still down on return,
    // and the next poll lets it go.
    void tap(const std::string& button) {
        pressed.push_back(button);
        frames(1);
    }
    Input& in() { return engine->input(); }

    // Saves the gun records the guns read at creation.
    void saveRecords(const std::vector<Gundata>& records, Difficulty difficulty = Difficulty::med,
                     bool vibration = false) {
        save::store().save(keys::gundata, GundataList(records));
        save::store().save(keys::difficulty, difficulty);
        // A fresh settings value replaces the saved one whole, so settings a test wants to keep
        // must be saved after this call.
        settings s;
        s.vibration = vibration;
        save::store().save(keys::setting, s);
    }
    static Gundata record(std::string name) {
        Gundata g;
        g.gunname = std::move(name);
        return g;
    }

    // A gun template "NewGun_" + name; `setup` tunes the gun before it is created.
    void addGun(const std::string& name, std::function<void(GunScript&)> setup = {}) {
        // The setup is captured by value because the template runs after addGun() has returned,
        // once for each copy of the gun.
        engine->addTemplate("NewGun_" + name, [setup](GameObject& root) {
            Scene& scene = root.scene();
            auto& gun = root.addComponent<GunScript>();
            GameObject& hands = scene.create("Hands", &root);
            gun.handsAnimator = &hands.addComponent<Animator>(makeHandsController(2.0f));
            GameObject& spawn = scene.create("Bullet Spawn", &root);
            spawn.setTag("BulletSpawn");
            spawn.transform().setLocalPosition({0, 0, 1});
            auto point = [&](const char* n) {
                GameObject& p = scene.create(n, &root);
                p.transform().setLocalPosition({0, 0, 0.6f});
                return &p;
            };
            gun.muzzelSpawn = point("Muzzle");
            gun.muzzelSpawnAim = point("Muzzle Aim");
            gun.muzzelSpawnHolo = point("Muzzle Holo");
            gun.muzzlesilencer = point("Muzzle Silencer");
            // Half scale sets the silencer's muzzle point apart from the others, which keep their
            // full size.
            gun.muzzlesilencer->transform().setLocalScale(Vec3{0.5f});
            gun.bulletpartpos = point("Shell Port");
            // This is a template name, so shots instantiate the recording bullet registered in the
            // constructor.
            gun.bullet = "TestBullet";
            gun.shoot_sound_source = &scene.create("Shot", &root).addComponent<AudioSource>();
            gun.ShotSound = AudioClip::silence("shot", 0.3);
            gun.ShotSoundSilencer = AudioClip::silence("silenced", 0.3);
            gun.shootempty = &scene.create("Empty", &root).addComponent<AudioSource>();
            gun.EmptyReloadSound = AudioClip::silence("dry", 0.1);
            gun.melee = AudioClip::silence("swing", 0.5);
            gun.aimin = AudioClip::silence("aimin", 0.1);
            gun.aimout = AudioClip::silence("aimout", 0.1);
            gun.reloadSound_source = &scene.create("Reload", &root).addComponent<AudioSource>();
            gun.reloadSound_source->setClip(AudioClip::silence("reload", 1.5));
            // Matches the length of the reload clip above, so the rounds arrive as the sound ends.
            gun.reloadChangeBulletsTime = 1.5f;
            gun.roundsPerSecond = 10;
            gun.bulletsInTheGun = 5;
            gun.bulletsIHave = 20;
            // A full gun holds one load of 5, and the 20 in reserve make four more.
            gun.amountOfBulletsPerLoad = 5;
            // Runs last, so a test's values win over the defaults above.
            if (setup) setup(gun);
        });
    }

    // The floor, the player and `extra`.
    void build(std::function<void(Scene&)> extra = {}) {
        loadScene([this, extra](Scene& scene) {
            GameObject& floorObj = scene.create("Floor");
            // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
            floorObj.transform().setPosition({0, -0.5f, 0});
            floorObj.addComponent<BoxCollider>().setSize({200, 1, 200});
            makePlayer(scene);
            // The extra objects come after the player, so the callback can use player, move and
            // the other pointers.
            if (extra) extra(scene);
        });
    }

    void makePlayer(Scene& scene) {
        GameObject& p = scene.create("Player");
        p.setTag("Player");
        p.setLayer(layers::Player);
        p.transform().setPosition({0, 1, 0});
        auto& body = p.addComponent<Rigidbody>();
        body.setMass(10);
        // Keeps the physics from tipping the capsule over.
        body.setFreezeRotation(true);
        p.addComponent<CapsuleCollider>().setRadius(0.4f);
        GameObject& cam = scene.create("Main Camera", &p);
        cam.setTag("MainCamera");
        // With the player at height 1, the eye is at 1.7 above the floor.
        cam.transform().setLocalPosition({0, 0.7f, 0});
        camera = &cam.addComponent<Camera>();
        GameObject& scopeCam = scene.create("Scope Camera", &cam);
        scopeCam.setTag("SecondCamera");
        scopeCamera = &scopeCam.addComponent<Camera>();
        scopeCamera->setEnabled(false);
        crosshair = &scene.create("Crosshair");
        crosshairAnimator = &crosshair->addComponent<Animator>(makeCrosshairController());
        hitSound = &scene.create("Hit Sound", &p).addComponent<AudioSource>();
        hitSound->setClip(AudioClip::silence("refuse", 0.3));
        look = &p.addComponent<MouseLookScript>();
        move = &p.addComponent<PlayerMovementScript>();
        move->crosshair = crosshair;
        move->_hitSound = hitSound;
        // Replaces the device's vibration with a list of the requested durations in milliseconds.
        move->vibrateDevice = [this](int ms) { vibrations.push_back(ms); };
        player = &p;
    }

    // A gun created from its template as the inventory would, shown.
    GunScript& spawnGun(const std::string& name) {
        // The name must have been registered with addGun() before, as the result is dereferenced
        // to return the gun.
        GameObject* g = engine->instantiate("NewGun_" + name);
        EXPECT_NE(g, nullptr);
        return *g->getComponent<GunScript>();
    }

    // An axis set here keeps its value until it is set again, unlike a tap.
    void holdFire(bool on) { in().setVirtualAxis("Shoot", on ? 1.0f : 0.0f); }
    void holdAim(bool on) { in().setVirtualAxis("Aim", on ? 1.0f : 0.0f); }
    int liveBullets() const {
        int n = 0;
        // A Ref to a destroyed bullet reads false and is not counted.
        for (Ref<GameObject> b : spawnedBullets) n += b ? 1 : 0;
        return n;
    }
    int shots() const { return static_cast<int>(spawnedBullets.size()); }

    // pressed waits for the next poll; released holds the buttons that are down now and go up at
    // that poll.
    std::vector<std::string> pressed, released;
    std::vector<int> coins, vibrations;
    std::vector<Ref<GameObject>> spawnedBullets;
    std::uint64_t coinId = 0;
    // Set by makePlayer() and not owned: the scene owns the objects, so the pointers are good only
    // while it is loaded.
    GameObject* player = nullptr;
    GameObject* crosshair = nullptr;
    Animator* crosshairAnimator = nullptr;
    Camera *camera = nullptr, *scopeCamera = nullptr;
    AudioSource* hitSound = nullptr;
    MouseLookScript* look = nullptr;
    PlayerMovementScript* move = nullptr;
};

}  // namespace ob::game::test
