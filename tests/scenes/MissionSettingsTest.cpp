// The settings as a player meets them: changed on the main menu's panel, found in
// force in the next mission, and changed again from that mission's pause button.
#include <gtest/gtest.h>

#include "game/frontend/FrontendScenes.h"
#include "game/missions/helicopter/HelicopterScene.h"
#include "game/missions/nightcity/NightCityScene.h"
#include "game/missions/training/TrainingScene.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/blurCam.h"
#include "game/stage/controlsSet.h"
#include "game/stage/settingMenu.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Runs one test body once per mission, with the scene's build index as the parameter. The helpers
// look objects up by name, tag or component in whatever scene is live, so the same steps work in
// the menu and in each mission.
class MissionSettingsTest : public test::EngineFixture, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // The base constructor has already pointed DataDir at this test's empty folder. The store
        // set-up, the music player and the damage hub are statics that outlive an engine, so they
        // are reset here for each parameter.
        save::configure(save::defaultConfig());
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        bl_DamageDelegate::clearAll();
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<NavigationWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<ui::UiSystem>(*engine);
        engine->addSystem<AudioSystem>(*engine);
        // Scenes are loaded by index later, so the menu and the missions must be registered before
        // the test body runs.
        engine->registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
        registerTrainingScene(*engine);
        registerNightCity(*engine);
        registerHelicopterScene(*engine);
    }
    // Runs before the base destructor resets the engine, so the hub is emptied while the engine
    // still exists.
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    // Returns the first live object with exactly this name, active or not, or null when there is
    // none.
    static GameObject* find(std::string_view name) {
        for (GameObject* o : Engine::current().liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    static void press(GameObject* parent, std::string_view path) {
        // A failed ASSERT here leaves only this helper; the failure is recorded but the calling
        // test carries on.
        ASSERT_NE(parent, nullptr);
        GameObject* o = parent->findChild(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<ui::Button>()->press();
    }
    // A settings screen counts as open only while its object is active in the hierarchy, so null
    // means that none is showing.
    settingMenu* openScreen() {
        for (GameObject* o : engine->liveObjects())
            if (auto* s = o->getComponent<settingMenu>(); s && o->activeInHierarchy()) return s;
        return nullptr;
    }
    PostProcessVolume* playerVolume() {
        GameObject* post = engine->findWithTag("Player")->findChild("Post Processing");
        return post ? post->getComponent<PostProcessVolume>() : nullptr;
    }
    // Pulses of the device's vibration service for one small hit on the player.
    std::uint64_t pulsesOfOneHit() {
        Vibration& service = Vibration::of(*engine);
        // Taking the difference leaves out earlier pulses. No frame runs in between, so only
        // pulses sent during the takeDamage call itself are counted.
        std::uint64_t before = service.pulseCount();
        engine->findWithTag("Player")->getComponent<PlayerMovementScript>()->takeDamage(1);
        return service.pulseCount() - before;
    }
};

TEST_P(MissionSettingsTest, SavedInTheMenuAppliedInTheMissionAndChangedFromItsPause) {
    engine->loadScene(kMainMenuScene);
    frames(5);
    press(find("MenuCanvas"), "Settings");
    settingMenu* menuScreen = openScreen();
    ASSERT_NE(menuScreen, nullptr);
    // Quality 0 here and 3 later give far clip planes of 130 and 500, so each save has a visible
    // effect of its own.
    menuScreen->quality->setValue(0);
    menuScreen->notch->setValue(1);
    menuScreen->cinema->setIsOn(false);
    menuScreen->vibration->setIsOn(false);
    menuScreen->save();

    engine->loadScene(GetParam());
    frames(30);
    // Kept for the second far-plane check as well; no scene is loaded in between.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(playerVolume(), nullptr);
    EXPECT_FALSE(playerVolume()->enabled());
    EXPECT_FLOAT_EQ(camera->farClipPlane, 130);
    EXPECT_FALSE(camera->fxaa);
    EXPECT_EQ(RenderSettings::of(*engine).qualityLevel(), 0);
    EXPECT_EQ(pulsesOfOneHit(), 0u);
    EXPECT_EQ(openScreen(), nullptr);  // applied, then hidden
    auto* hud = engine->findObjectOfType<bl_HudDamageManager>();
    ASSERT_NE(hud, nullptr);
    auto* gameOver = hud->gameOverScreen->getComponent<blurCam>();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(gameOver->setmenu);  // it takes the pause screen's banner down on leaving

    GameObject* controls = find("Controls Canvas");
    press(controls, "Pause");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(controls->getComponent<ui::Canvas>()->enabled());
    settingMenu* pauseScreen = openScreen();
    ASSERT_NE(pauseScreen, nullptr);
    // The choice made in the menu has come through a scene load and is shown on another screen.
    EXPECT_EQ(pauseScreen->quality->value(), 0);
    pauseScreen->quality->setValue(3);
    pauseScreen->vibration->setIsOn(true);
    pauseScreen->cinema->setIsOn(true);
    pauseScreen->save();
    // No frame runs after save(), so these checks need the new settings to be in force as soon as
    // it returns.
    EXPECT_TRUE(playerVolume()->enabled());
    EXPECT_TRUE(playerVolume()->profile().vignette.active);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500);
    // This hit lands while the time scale is still 0.
    EXPECT_EQ(pulsesOfOneHit(), 1u);

    pauseScreen->exit(0);
    EXPECT_TRUE(controls->getComponent<ui::Canvas>()->enabled());
    // The same button that stopped time is pressed again, now that leaving the settings has
    // brought its canvas back.
    press(controls, "Pause");
    EXPECT_EQ(Time::timeScale(), 1);
    // Gives a scene change queued by any of these steps time to show before the index is checked.
    frames(5);
    EXPECT_EQ(engine->activeScene()->buildIndex(), GetParam());
}

// Each value gets its own fixture, engine and data folder, so no mission sees another's saved
// settings. A mission added here must also be registered in SetUp.
INSTANTIATE_TEST_SUITE_P(EveryMission, MissionSettingsTest,
                         testing::Values(kTrainingScene, kNightCityScene, kHelicopterScene));

}  // namespace
}  // namespace ob::game
