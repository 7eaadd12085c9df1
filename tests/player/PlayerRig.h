/*
 * Builds a small scene around the real movement script and lets a test push it with input, then
 * read the result through plain pointers. The constructor adds physics, audio and an input poller;
 * build() then creates floor, HUD and player, in that order, because the player is wired to the
 * HUD. Input set by a test or queued by tap() reaches the scripts as frames run, and the fakes
 * record the calls that come back. The pointers are null until build() and are assigned anew by
 * each build(), so a test that builds again must not keep old copies.
 */
#pragma once
// A player on a flat test floor: the real body, capsule, camera with its shake
// receiver, audio sources, step markers, melee origin, the HUD with its texts,
// and small stand-ins for the weapon inventory and the other areas' components
// the player talks to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/MouseLookScript.h"
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

// Records what the HUD and the player ask of the weapon inventory.
class FakeWeapons : public Component, public PlayerWeapons {
  public:
    // Plain call counters, so a test can tell a single call from a repeated one; the two empty
    // overrides below leave no trace.
    int refills = 0, vibrationChecks = 0, deaths = 0, currentRefills = 0;
    std::vector<int> changes;
    void Change_Weapon() override {}
    void refillammo() override { ++refills; }
    void gunvibration() override { ++vibrationChecks; }
    void changedy() override {}
    void DeadMethod() override { ++deaths; }
    void gunChange(int index) override { changes.push_back(index); }
    void refillCurrentGun() override { ++currentRefills; }
    float reloadProgress() const override { return -1; }
};

// Keeps the amount of each blow in order of arrival. build() does not create one: a test adds it
// to its own object through `extra`.
class FakeZombie : public Component, public MeleeTarget {
  public:
    std::vector<int> blows;
    void meleeDamage(int amount) override { blows.push_back(amount); }
};

class FakeTutorial : public Component, public TutorialProgress {
  public:
    int advances = 0;
    void nextlvl() override { ++advances; }
};

class PlayerRig : public ob::test::EngineFixture {
  protected:
    PlayerRig() {
        bl_DamageDelegate::clearAll();
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AudioSystem>(*engine);
        // Each poll first lets go of the buttons the previous poll pressed, then presses the newly
        // queued ones and remembers them for the next poll. For tap("jump") the first poll sets
        // the button and the second clears it.
        engine->setInputPoller([this](Input& in) {
            for (const std::string& b : released) in.setVirtualButton(b, false);
            released = std::move(pressed);
            // A moved-from vector has unspecified contents, so it is emptied explicitly; otherwise
            // a name could be pressed again.
            pressed.clear();
            for (const std::string& b : released) in.setVirtualButton(b, true);
        });
    }

    // Presses an on-screen button for one frame (the next one) and releases it after.
    void tap(const std::string& button) {
        pressed.push_back(button);
        // One frame for the press and one for the release, so the button is up again when tap()
        // returns.
        frames(2);
    }
    // `pressed` waits for the next poll; `released` holds the buttons that are down now and go up
    // at that poll.
    std::vector<std::string> pressed, released;
    ~PlayerRig() override { bl_DamageDelegate::clearAll(); }

    // Builds the floor (tagged `floorTag`), the player standing on it and the HUD,
    // then `extra` for the test's own objects.
    void build(std::function<void(Scene&)> extra = {}, std::string floorTag = "Untagged") {
        loadScene([this, extra, floorTag](Scene& scene) {
            makeFloor(scene, floorTag);
            // Must come before makePlayer(), which copies the `hud` pointer into the movement
            // script.
            makeHud(scene);
            makePlayer(scene);
            // Calling an empty std::function throws, and build() without arguments passes one.
            if (extra) extra(scene);
        });
    }

    // `centre` is the middle of the box and `size` its full extent, so a box resting on the floor
    // needs half its height as its y.
    static GameObject& makeBox(Scene& scene, std::string name, Vec3 centre, Vec3 size,
                               std::string tag = "Untagged", bool trigger = false) {
        GameObject& o = scene.create(std::move(name));
        o.setTag(std::move(tag));
        o.transform().setPosition(centre);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    void makeFloor(Scene& scene, const std::string& tag) {
        // A centre at -0.5 with a height of 1 puts the walking surface at y = 0, reaching 100 m
        // each way from the origin.
        floor = &makeBox(scene, "Floor", {0, -0.5f, 0}, {200, 1, 200}, tag);
    }

    void makeHud(Scene& scene) {
        GameObject& canvas = scene.create("HUD");
        hud = &canvas.addComponent<bl_HudDamageManager>();
        auto text = [&](const char* name) {
            return &scene.create(name, &canvas).addComponent<ui::Text>();
        };
        hud->HealthText = text("Health Text");
        hud->goldtext = text("Gold");
        hud->gearn = text("gearn");
        hud->kill = text("kill");
        hud->hshot = text("hshot");
        hud->gdep = text("gdep");
        hud->ddep = text("ddep");
        hud->gameovrtxt = text("gameovrtxt");
        hud->healthDisp = &scene.create("Health Bar", &canvas).addComponent<ui::Image>();
        GameObject& cont = scene.create("Continue");
        // Starts hidden, so a test that finds it active knows the code under test showed it.
        cont.setActive(false);
        hud->contbtn = &cont;
    }

    void makePlayer(Scene& scene) {
        GameObject& p = scene.create("Player");
        p.setTag("Player");
        p.setLayer(layers::Player);
        // The capsule is 2 m tall around this point, so its bottom is at 1 - 1 = 0, right on the
        // floor.
        p.transform().setPosition({0, 1, 0});
        body = &p.addComponent<Rigidbody>();
        // The movement tests work out their speeds for 10 kg: an impulse of 10 N s gives 1 m/s.
        // Another mass would shift those expected values.
        body->setMass(10);
        body->setFreezeRotation(true);
        capsule = &p.addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(2);
        // The capsule brings no friction of its own, leaving the slowing down to the movement
        // script's braking.
        capsule->setFriction(0);
        GameObject& cam = scene.create("Main Camera", &p);
        cam.setTag("MainCamera");
        // With the camera at the player's own origin, its resting local height is 0 and head bob
        // can be read directly as the distance from 0.
        cam.transform().setLocalPosition({0, 0, 0});
        shake = &cam.addComponent<StressReceiver>();
        GameObject& lower = scene.create("Step Lower", &p);
        // With the player's origin at y = 1 the markers sit 0.05 m and 0.4 m above the floor. A
        // 0.2 m step reaches the lower height only, while a 1.5 m wall reaches both, which is how
        // the two differ in the climbing test.
        lower.transform().setLocalPosition({0, -0.95f, 0.35f});
        GameObject& upper = scene.create("Step Upper", &p);
        upper.transform().setLocalPosition({0, -0.6f, 0.35f});
        // A child of the camera, not of the player, so it follows the view up and down too.
        GameObject& meleeOrigin = scene.create("Melee Origin", &cam);
        meleeOrigin.transform().setLocalPosition({0, 0, 0.3f});
        GameObject& blow = scene.create("Melee Blow", &p);
        blow.setActive(false);
        auto source = [&](const char* name) {
            return &scene.create(name, &p).addComponent<AudioSource>();
        };
        walk = source("Walk");
        jumpSrc = source("Jump");
        jumpSrc->setClip(AudioClip::silence("jump", 1));
        hitSrc = source("Hit");
        freaking = source("Freaking");
        weapons = &p.addComponent<FakeWeapons>();
        look = &p.addComponent<MouseLookScript>();
        move = &p.addComponent<PlayerMovementScript>();
        move->hudDamageManager = hud;
        move->stepRayLower = &lower;
        move->stepRayUpper = &upper;
        move->meelehit = &meleeOrigin;
        move->melee = &blow;
        move->_walkSound = walk;
        move->_jumpSound = jumpSrc;
        move->_hitSound = hitSrc;
        move->_freakingZombiesSound = freaking;
        auto clip = [](const char* name) { return AudioClip::silence(name, 1); };
        // Each set holds a single clip with its own name, so whichever way the script picks from a
        // set, the result is known.
        move->walksoundwater = {clip("water")};
        move->walksoundsdirt = {clip("dirt")};
        move->walksoundmetal = {clip("metal")};
        move->walksoundconcrete = {clip("concrete")};
        move->walksounds = {clip("other")};
        move->hurtsounds = {clip("hurt")};
        move->punchsound = {clip("punch")};
        move->lowlife = clip("lowlife");
        move->recovered = clip("recovered");
        move->nocoin = clip("nocoin");
        move->die = clip("die");
        move->joystick = true;  // tests push with the device axes
        player = &p;
    }

    Input& in() { return engine->input(); }
    // Relies on the audio system added in the constructor; the lookup result is dereferenced
    // unchecked.
    AudioMixer& mixer() { return engine->system<AudioSystem>()->mixer(); }
    // Physics steps of 0.02 s, one per frame.
    void steps(int n) { frames(n, 0.02f); }

    // Non-owning: the scene holds the objects.
    GameObject* floor = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    StressReceiver* shake = nullptr;
    AudioSource *walk = nullptr, *jumpSrc = nullptr, *hitSrc = nullptr, *freaking = nullptr;
    FakeWeapons* weapons = nullptr;
    MouseLookScript* look = nullptr;
    PlayerMovementScript* move = nullptr;
    bl_HudDamageManager* hud = nullptr;
};

}  // namespace ob::game::test
