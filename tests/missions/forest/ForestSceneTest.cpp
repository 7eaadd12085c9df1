// The forest scene as the game loads it: the real player, HUD, dialogue, woods,
// spawn points, ghouls and cutscenes wired to the controller.
#include <gtest/gtest.h>

#include "game/enemies/ghoulController.h"
#include "game/missions/base/Message.h"
#include "game/missions/forest/ForestController.h"
#include "game/missions/forest/ForestScene.h"
#include "game/missions/forest/GhoulAmbush.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/SettingsScreen.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/MissionWorld.h"

namespace ob::game {
namespace {

// load() picks story or survival through the save, loads the scene and finds the controller; the
// tests then read the wiring through the controller's own fields. controller is null before
// load().
class ForestSceneTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        ob::test::clearMissionGlobals();
        ob::test::addMissionSystems(*engine);
        registerForest(*engine);
    }
    void TearDown() override {
        // The opening dialogue sets the time scale to 0 and these tests end with it still showing,
        // so the clock has to be released here. The damage and zombie events are global as well.
        Time::setTimeScale(1);
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
    }
    void load(bool survival) {
        // Survival and quality are saved before the scene loads because the controller reads both
        // while setting itself up.
        save::store().save(keys::survival, survival);
        settings high;
        high.quality = 2;  // every tree and patch shown
        save::store().save(keys::setting, high);
        engine->loadScene(kForestScene);
        frames(1);
        controller = engine->findObjectOfType<ForestController>();
        ASSERT_NE(controller, nullptr);
    }
    ForestController* controller = nullptr;
};

TEST_F(ForestSceneTest, StoryWiresTheWoodsTheHoldAndTheEnding) {
    load(false);
    ForestController& c = *controller;
    EXPECT_EQ(engine->activeSceneName(), "Forest");
    ASSERT_TRUE(c.grass && c.trees && c.heli && c.cam && c.blck && c.message && c.timecounter &&
                c.zombieHolder && c.bgm && c.player && c.plms);
    EXPECT_GE(c.trees->transform().childCount(), 300u) << "dense woods";
    // Quality thins trees and patches in pairs by index, and a tree without a patch is left alone.
    // Equal counts mean the whole wood is thinned.
    EXPECT_EQ(c.grass->transform().childCount(), c.trees->transform().childCount());
    EXPECT_GE(c.instpoints.size(), 12u);
    for (const Ref<GameObject>& p : c.instpoints) {
        NavMeshHit hit;
        // Spawned walkers need the navmesh under them; a point counts as standing on it when the
        // mesh lies within 1 unit.
        EXPECT_TRUE(NavMesh::samplePosition(p->transform().position(), 1.0f, hit))
            << "spawn points stand on the navmesh";
    }
    EXPECT_FALSE(c.zombies.empty());
    EXPECT_NE(c.message->getComponent<Message>(), nullptr);
    EXPECT_FALSE(c.message->activeSelf());
    EXPECT_EQ(c.timecounter->text, "5:00");
    EXPECT_NE(c.timecounter->gameObject().root().getComponentInChildren<bl_HudDamageManager>(),
              nullptr)
        << "the win finds the HUD from the label";
    auto* ending = c.gameObject().getComponent<Timeline>();
    ASSERT_NE(ending, nullptr);
    // The ending waits disabled on the controller's object, and the win enables it.
    EXPECT_FALSE(ending->enabled());
    EXPECT_TRUE(c.heli->activeSelf());
    EXPECT_FALSE(c.blck->activeSelf());

    // Saving quality 0 in the mission's settings thins the woods at once.
    auto* screen = engine->findObjectOfType<SettingsScreen>();
    // When the lookup by type finds nothing, every live object is tried. The assignment inside the
    // condition keeps the first screen found and ends the loop.
    if (!screen)
        for (GameObject* o : engine->liveObjects())
            if ((screen = o->getComponent<SettingsScreen>())) break;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->fcont);
    EXPECT_TRUE(c.trees->transform().child(0).gameObject().activeSelf());
    settings low;
    low.quality = 0;
    // Save first, then call: the callback carries no value, and the controller reads the quality
    // back from the store.
    save::store().save(keys::setting, low);
    screen->fcont();
    // Quality 0 switches even indices off, so child 0 goes and child 1 stays.
    EXPECT_FALSE(c.trees->transform().child(0).gameObject().activeSelf());
    EXPECT_TRUE(c.trees->transform().child(1).gameObject().activeSelf());

    auto* ambush = c.gameObject().getComponent<GhoulAmbush>();
    ASSERT_NE(ambush, nullptr);
    ASSERT_EQ(ambush->releases.size(), 2u);
    for (const auto& r : ambush->releases) {
        ASSERT_TRUE(r.ghoul);
        EXPECT_FALSE(r.ghoul->activeSelf()) << "waiting in the woods";
        EXPECT_NE(r.ghoul->getComponent<ghoulController>(), nullptr);
        // The ghouls hang under the same holder as the spawned walkers, so they vanish with them
        // when the win switches the holder off.
        EXPECT_EQ(r.ghoul->transform().parent(), &c.zombieHolder->transform());
    }

    // The opening ends the intro by itself and the run begins.
    GameObject* introCamera = c.cam->findChild("Intro Camera");
    ASSERT_NE(introCamera, nullptr);
    EXPECT_TRUE(introCamera->activeInHierarchy()) << "the opening looks through it";
    seconds(8);
    EXPECT_FALSE(introCamera->activeInHierarchy()) << "the intro camera handed over";
    // The intro has ended by 8 s and the dialogue comes 8 s into the run, so 16.5 s in all leaves
    // at least half a second to spare.
    seconds(8.5);
    EXPECT_TRUE(c.message->activeSelf()) << "the dialogue 8 s into the run";
    EXPECT_EQ(Time::timeScale(), 0) << "it holds the game";
}

// Survival turns the story's helicopter, intro camera and timer off and its own objects on, but
// keeps the same timed opening.
TEST_F(ForestSceneTest, SurvivalSwitchesTheOpeningOffAndTheFlaresOn) {
    load(true);
    ForestController& c = *controller;
    EXPECT_FALSE(c.heli->activeSelf());
    EXPECT_FALSE(c.cam->activeSelf());
    EXPECT_FALSE(c.timecounter->gameObject().activeSelf());
    EXPECT_TRUE(c.blck->activeSelf());
    seconds(2);
    EXPECT_FALSE(c.cam->findChild("Intro Camera")->activeInHierarchy())
        << "no intro camera in survival";
    // With the 2 s above this makes 16.5 s, the moment at which the story test also looks for the
    // dialogue.
    seconds(14.5);
    EXPECT_TRUE(c.message->activeSelf()) << "the same opening starts the run";
}

}  // namespace
}  // namespace ob::game
