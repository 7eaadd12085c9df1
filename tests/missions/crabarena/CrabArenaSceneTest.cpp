// The crab's arena as the game loads it: the real player, the crab, the
// barrels, the gate and the way out. Tests move the player by hand and set the
// crab's health where a fight would take minutes; the rest runs for real.
#include <gtest/gtest.h>

#include "game/enemies/CrabMonster.h"
#include "game/missions/base/Message.h"
#include "game/missions/crabarena/ArenaGate.h"
#include "game/missions/crabarena/CrabArenaScene.h"
#include "game/missions/crabarena/CrabArenaYard.h"
#include "game/missions/interactables/barrel.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/MissionWorld.h"

namespace ob::game {
namespace {

// Each test calls load() first; crab, player and hud are null until then and point into the scene
// loaded last. A second load() in the same test replaces them, so no pointer taken from an earlier
// scene should be kept across it.
class CrabArenaSceneTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        ob::test::clearMissionGlobals();
        ob::test::addMissionSystems(*engine);
        registerCrabArena(*engine);
    }
    void TearDown() override {
        // The delegate's listeners and the time scale are global and outlive the engine of one
        // test. A test that stops between the victory message and its ok() would otherwise hand a
        // time scale of 0 to the next one.
        bl_DamageDelegate::clearAll();
        Time::setTimeScale(1);
    }

    // The saves come before loadScene() because the scene sets itself up from them; easy, for
    // instance, gives the crab 5000 health. The results go out through the members, since the
    // ASSERT macros need a function that returns void.
    void load(Difficulty difficulty = Difficulty::med) {
        save::store().save(keys::difficulty, difficulty);
        // Five is the baseline for the ending: it must still be 5 after the crab's death and
        // become 6 at the way out.
        save::store().save(keys::unlockedlevels, 5);
        engine->prefs().setInt(keys::curlvl, kCrabArenaScene);
        engine->loadScene(kCrabArenaScene);
        frames(2);
        crab = engine->findObjectOfType<CrabMonster>();
        ASSERT_NE(crab, nullptr);
        player = engine->findWithTag("Player");
        ASSERT_NE(player, nullptr);
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        ASSERT_NE(hud, nullptr);
    }
    // Teleports the player rather than steering it. The old velocity is cleared so that a fall or
    // a push does not carry it off the new spot, and the three frames give physics and triggers
    // time to notice where it stands.
    void walkTo(Vec3 where) {
        player->transform().setPosition(where);
        if (auto* body = player->getComponent<Rigidbody>()) body->setVelocity(Vec3{0});
        frames(3);
    }
    // The loop returns on its first turn, so this is the first object tagged Finish, or null when
    // there is none; callers assert on it before use.
    GameObject* exit() const {
        for (GameObject* o : engine->findAllWithTag("Finish")) return o;
        return nullptr;
    }
    // Kills the crab, waits for its message and reads it to the end, as a player does.
    void killAndReadTheMessage() {
        // Damage equal to the health that is left kills in one hit at whatever difficulty was
        // loaded.
        crab->instBlood(crab->transform().position() + Vec3{0, 2, 0}, {0, 0, 0}, crab->health);
        frames(2);
        ASSERT_TRUE(crab->deadd);
        // The message comes 2.7 s after the death, so 3 s is just enough to see it.
        seconds(3);
        auto* message = engine->findObjectOfType<Message>();
        ASSERT_NE(message, nullptr) << "the victory message shows";
        EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the message freezes the yard";
        // The message holds the time scale at 0 until it is dismissed, and the gate's slide that
        // is checked afterwards needs running time.
        message->ok();
        frames(2);
    }

    CrabMonster* crab = nullptr;
    GameObject* player = nullptr;
    bl_HudDamageManager* hud = nullptr;
};

TEST_F(CrabArenaSceneTest, TheCrabWaitsUntilThePlayerStepsIntoTheYard) {
    load(Difficulty::easy);
    EXPECT_EQ(crab->health, 5000);
    ASSERT_TRUE(crab->healthBar);
    // The bar carries the health itself, not a fraction of it.
    EXPECT_FLOAT_EQ(crab->healthBar->value(), 5000);
    EXPECT_TRUE(crab->healthBar->gameObject().activeSelf());
    EXPECT_EQ(engine->findAllWithTag("barrel").size(), 16u);
    // Three idle seconds show that time alone does not start the fight; only the step to z = -29
    // below does.
    seconds(3);
    EXPECT_FALSE(crab->canStart) << "the player is still in the lane";
    walkTo({0, 0.1f, -29});
    EXPECT_TRUE(crab->canStart);
    EXPECT_FALSE(crab->deadd);
}

TEST_F(CrabArenaSceneTest, ItsDeathOpensTheGateAndWalkingOutEndsTheStory) {
    load();
    walkTo({0, 0.1f, -29});
    GameObject* way = exit();
    ASSERT_NE(way, nullptr);
    // The way out exists from the start, and its collider being off is what keeps it shut.
    // Standing on the spot with the crab alive must therefore not end the mission.
    auto* wayBox = way->getComponent<BoxCollider>();
    EXPECT_FALSE(wayBox->enabled()) << "no way out while the crab lives";
    walkTo(way->transform().position());
    EXPECT_FALSE(hud->ended());

    // The player leaves the exit before the kill. Left standing there, it could end the mission as
    // soon as the collider comes on, and then no victory message would show.
    walkTo({0, 0.1f, 20});
    killAndReadTheMessage();
    EXPECT_TRUE(wayBox->enabled());
    auto* gate = engine->findObjectOfType<ArenaGate>();
    ASSERT_NE(gate, nullptr) << "the open gate appears";
    seconds(4);
    // The absolute value makes the check independent of the side this leaf slides to; past the
    // half width it no longer covers the opening.
    EXPECT_GT(std::abs(gate->leafL->transform().position().x), kArenaGateHalf)
        << "the leaves slid away";
    EXPECT_FALSE(crab->healthBar->gameObject().activeSelf());
    EXPECT_FALSE(hud->ended()) << "the mission ends only at the way out";
    // The kill alone unlocks nothing; the save changes only when the player reaches the way out.
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 5);

    walkTo(way->transform().position());
    EXPECT_TRUE(hud->ended());
    EXPECT_GT(hud->Health, 0) << "won, not died";
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 6);
    ASSERT_TRUE(hud->contbtn);
    EXPECT_FALSE(hud->contbtn->activeSelf()) << "there is no mission after the last";
}

TEST_F(CrabArenaSceneTest, WalkingOutBeforeTheVictoryMessageLeavesTheSummaryAlone) {
    load();
    walkTo({0, 0.1f, -29});
    GameObject* way = exit();
    ASSERT_NE(way, nullptr);
    // The crab is killed by hand here because killAndReadTheMessage() waits for the message, and
    // this test has to be outside before it is due.
    crab->instBlood(crab->transform().position() + Vec3{0, 2, 0}, {0, 0, 0}, crab->health);
    frames(2);
    ASSERT_TRUE(crab->deadd);
    walkTo(way->transform().position());  // out within the message's 2.7 s
    ASSERT_TRUE(hud->ended());
    // Four seconds run well past the 2.7 s mark, so a message that was still pending would have
    // shown by now.
    seconds(4);
    auto* message = engine->findObjectOfType<Message>();
    EXPECT_EQ(message, nullptr) << "no radio message over the summary";
}

TEST_F(CrabArenaSceneTest, ABarrelGoingOffBesideTheCrabCostsAThousandAndStaggersIt) {
    load(Difficulty::hard);
    walkTo({0, 0.1f, -29});
    frames(2);
    // Beside the barrels at (-15, 2): the blast reaches its shell.
    crab->agent->warp({-12.5f, 0, 2});
    frames(2);
    // Read after the warp and its frames, so that the difference below comes from the blast alone.
    int before = crab->health;
    barrel* b = nullptr;
    for (GameObject* o : engine->findAllWithTag("barrel"))
        if (glm::distance(o->transform().position(), Vec3{-15, 0, 2}) < 0.1f)
            b = o->getComponent<barrel>();
    ASSERT_NE(b, nullptr);
    // The blast finds the crab through the colliders, which must first catch up with the
    // transforms moved by the warp.
    Physics::syncTransforms();
    // A fresh barrel has 3 health, so the third call sets it off.
    for (int i = 0; i < 3; ++i) b->healthDec();
    EXPECT_EQ(crab->health, before - 1000);
    // The stagger clears canStart, the same flag that the player's first step into the yard
    // raises, and sets it again within 3.2 s.
    EXPECT_FALSE(crab->canStart);
    EXPECT_TRUE(crab->anm->getBool("explosion"));
    seconds(3.2);
    EXPECT_TRUE(crab->canStart);
}

TEST_F(CrabArenaSceneTest, AStrikeStopsAtThePlayerOrGoesOnThroughBarrels) {
    // The crab faces north; the player stands on the first ray, a barrel on the
    // second's (its world x turned 0.25 east). With the player there, the barrel
    // is never touched; without, the second ray finds it and the third misses.
    for (bool playerThere : {true, false}) {
        // Both passes load the scene anew, so the player's health and the crab start fresh and no
        // barrel is left from the first pass.
        load();
        Vec3 origin = crab->hitpoint->transform().position();
        // The second ray drifts 0.25 east for each unit north, so at 2.8 ahead it is 0.25 * 2.8 =
        // 0.7 to the side, which is where the barrel goes.
        GameObject* o = engine->instantiate("ExplosiveBarrel", origin + Vec3{0.7f, -0.8f, 2.8f});
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<barrel>();
        crab->hitpoint->transform().setRotation(kIdentity);
        crab->stage = 2;
        // The player stands either 2.3 ahead on the first ray, nearer than the barrel, or far to
        // the south where no ray of this strike reaches.
        walkTo(playerThere ? origin + Vec3{0, -0.8f, 2.3f} : Vec3{0, 0.1f, -38});
        // Set a second time because walkTo() runs three frames, in which the crab may turn and
        // take its hitpoint along. The rays must leave due north for the offsets above to hold.
        crab->hitpoint->transform().setRotation(kIdentity);
        Physics::syncTransforms();
        float health = hud->Health;
        crab->attack();
        if (playerThere) {
            EXPECT_FLOAT_EQ(hud->Health, health - 60) << "stage 2 strikes for 60";
            EXPECT_EQ(b->health, 3) << "no ray after the one that struck the player";
        } else {
            EXPECT_FLOAT_EQ(hud->Health, health);
            EXPECT_EQ(b->health, 2) << "the second ray struck the barrel";
        }
    }
}

}  // namespace
}  // namespace ob::game
