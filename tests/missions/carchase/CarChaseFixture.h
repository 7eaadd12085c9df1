/*
 * Loads the registered car chase scene by name and gives tests pointers to its car, controller,
 * HUD and vehicle parts. SetUp prepares the globals, the systems and the scene's registration,
 * after which a test calls load() with the settings it wants. Those settings travel through the
 * save store, just as a player's choices would.
 */
#pragma once
// The car chase scene as the game loads it: the pickup on its course, the
// zombies, the HUD and the controller, with every service it runs on.
#include <gtest/gtest.h>

#include "game/missions/carchase/CarChaseScene.h"
#include "game/missions/carchase/CarGun.h"
#include "game/missions/carchase/zombieCarChase.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleDriver.h"
#include "support/EngineFixture.h"
#include "support/MissionWorld.h"

namespace ob::game::test {

class CarChaseFixture : public ob::test::EngineFixture {
  protected:
    void SetUp() override {
        ob::test::clearMissionGlobals();
        // A fixed seed makes the random draws repeat from run to run.
        Random::seed(3);
        ob::test::addMissionSystems(*engine);
        registerCarChase(*engine);
    }
    // The time scale, the delegates and the zombie records are static and outlive the engine, so
    // they are reset here for the next test.
    void TearDown() override {
        Time::setTimeScale(1);
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
    }

    // Saves the settings before loading, because the scene picks its mode from them. It returns
    // nothing, as ASSERT_ macros need a void function, and leaves its results in the fields below.
    void load(Difficulty difficulty = Difficulty::easy, bool survival = false, int unlocked = 3) {
        save::store().save(keys::difficulty, difficulty);
        save::store().save(keys::survival, survival);
        save::store().save(keys::unlockedlevels, unlocked);
        engine->loadScene(kCarChaseScene);
        frames(1);
        car = engine->findWithTag("Player");
        ASSERT_NE(car, nullptr);
        gun = engine->findObjectOfType<CarGun>();
        ASSERT_NE(gun, nullptr);
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        ASSERT_NE(hud, nullptr);
        vehicle = car->getComponent<VehicleBody>();
        driver = car->getComponent<VehicleDriver>();
        ASSERT_NE(vehicle, nullptr);
        ASSERT_NE(driver, nullptr);
    }

    // Searches the scene anew at each call, so the list reflects the zombies present at that
    // moment.
    std::vector<zombieCarChase*> zombies() { return engine->findObjectsOfType<zombieCarChase>(); }

    GameObject* car = nullptr;
    CarGun* gun = nullptr;
    bl_HudDamageManager* hud = nullptr;
    VehicleBody* vehicle = nullptr;
    VehicleDriver* driver = nullptr;
};

}  // namespace ob::game::test
