// The helicopter extraction as the game loads it: the real player in the door,
// the walkers at the crossings, the route director and the landing. The route
// run kills the walkers with one hit each (this test's only cheat); the
// helicopter, the route and the game over run for real.
#include <gtest/gtest.h>

#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/HelicopterRoute.h"
#include "game/missions/helicopter/HelicopterScene.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/MissionWorld.h"

namespace ob::game {
namespace {

// load() finds the helicopter, its route on the same object, and the player. The tests then watch
// curpoint, the waypoint being flown to or hovered at, and timegone, which reaches 1 on arrival.
// The three pointers are null before load() and renewed by each call.
class HelicopterSceneTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        ob::test::clearMissionGlobals();
        ob::test::addMissionSystems(*engine);
        registerHelicopterScene(*engine);
    }
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    void load(Difficulty difficulty = Difficulty::med) {
        // Both values must be in the store before the scene loads: the difficulty decides how many
        // walkers are made, and 4 is the baseline that the landing raises to 5.
        save::store().save(keys::difficulty, difficulty);
        save::store().save(keys::unlockedlevels, 4);
        engine->loadScene(kHelicopterScene);
        frames(1);
        heli = engine->findObjectOfType<Helicopter>();
        ASSERT_NE(heli, nullptr);
        route = heli->gameObject().getComponent<HelicopterRoute>();
        ASSERT_NE(route, nullptr);
        player = engine->findWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    // The walkers that the helicopter still has to wait for: those flagged as counted and not
    // dead. Others in the scene may lack the flag and are left out.
    std::vector<zombieRandomwalk*> counted() const {
        std::vector<zombieRandomwalk*> out;
        for (zombieRandomwalk* w : engine->findObjectsOfType<zombieRandomwalk>())
            if (w->count && !w->dead()) out.push_back(w);
        return out;
    }

    Helicopter* heli = nullptr;
    HelicopterRoute* route = nullptr;
    GameObject* player = nullptr;
};

TEST_F(HelicopterSceneTest, TheGunnerRidesInTheDoorLookingOut) {
    load();
    // As a child of the helicopter the player is carried along by its transform, and the body is
    // disabled so that physics does not pull against that.
    EXPECT_EQ(player->transform().parent(), &heli->transform());
    EXPECT_EQ(heli->player.get(), player);
    auto* body = player->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->enabled());
    // A dot product above 0.99 allows about 8 degrees away from +X.
    EXPECT_GT(glm::dot(player->transform().forward(), Vec3{1, 0, 0}), 0.99f);
    EXPECT_NE(heli->hud.get(), nullptr);
    EXPECT_TRUE(heli->maincam);
    // Off for the whole flight; the landing switches it on.
    EXPECT_FALSE(heli->maincam->activeSelf());
    EXPECT_LT(heli->transform().position().y, Helicopter::kClimbDoneHeight);
    EXPECT_GE(heli->points.size(), 3u);  // a landing needs the route past waypoint 1
}

TEST_F(HelicopterSceneTest, TheTallyCountsTheCrowdsWalkersByDifficulty) {
    for (Difficulty d : {Difficulty::easy, Difficulty::med, Difficulty::hard}) {
        SCOPED_TRACE(static_cast<int>(d));
        load(d);
        int perCrowd = walkersPerCrowd(static_cast<int>(d));
        // The same number is reached in three ways: the helicopter's own tally, the flagged
        // walkers in the scene and the members of the route's crowds. If they drifted apart, the
        // helicopter would leave too early or wait for a walker no crowd contains.
        EXPECT_EQ(heli->count, static_cast<int>(counted().size()));
        int inCrowds = 0;
        for (const auto& crowd : route->crowds) inCrowds += static_cast<int>(crowd.size());
        EXPECT_EQ(inCrowds, heli->count);
        // Three crowds hold walkers. The list may also have empty entries, which add nothing to
        // the sum.
        EXPECT_EQ(heli->count, 3 * perCrowd);
        // Every walker stands on the baked navmesh and walks toward its target.
        frames(30);
        // This goes over all walkers, including those outside the tally.
        for (zombieRandomwalk* w : engine->findObjectsOfType<zombieRandomwalk>()) {
            ASSERT_TRUE(w->nav);
            EXPECT_TRUE(w->nav->isOnNavMesh()) << w->gameObject().name();
        }
    }
}

TEST_F(HelicopterSceneTest, TheStickCannotWalkTheGunnerOutOfTheCabin) {
    load();
    auto* mover = player->getComponent<PlayerMovementScript>();
    ASSERT_NE(mover, nullptr);
    mover->joystick = true;
    // Taken in the helicopter's space, because the helicopter itself moves during the two seconds
    // and a world position would change anyway.
    Vec3 seat = player->transform().localPosition();
    // Full forward on the device axis, the strongest push the stick can give.
    at(1, [](Input& in) { in.setDeviceAxis("Vertical", 1); });
    seconds(2);
    EXPECT_NEAR(glm::distance(player->transform().localPosition(), seat), 0, 1e-3f);
}

TEST_F(HelicopterSceneTest, TheCrewRefillsAnEmptyGunAtTheFirstWaypoint) {
    load();
    auto* weapons = player->getComponent<GunInventory>();
    GunScript* gun = weapons ? GunInventory::gunOf(weapons->currentGun) : nullptr;
    if (!gun) GTEST_SKIP() << "no gun templates in this build";
    // Magazine and reserve are both emptied, so any bullet found later must have come from the
    // crew.
    gun->bulletsInTheGun = 0;
    gun->bulletsIHave = 0;
    // The lambda is called on the spot so that the wait can report success as a bool. It gives up
    // after 60 * 90 = 5400 frames, so a helicopter that never arrives fails the test instead of
    // hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 90; ++i, frames(1))
            if (heli->timegone >= 1) return true;
        return false;
    }());
    frames(2);
    EXPECT_GT(gun->bulletsInTheGun + gun->bulletsIHave, 0);
}

TEST_F(HelicopterSceneTest, ClearingEachCrowdSendsItOnAndTheLastLandsItOnTheRoof) {
    load();
    // Clear the crowd of each waypoint as the helicopter reaches it.
    for (std::size_t c = 0; c < route->crowds.size(); ++c) {
        if (route->crowds[c].empty()) continue;  // the overlook, flown to only for stragglers
        int waypoint = static_cast<int>(c);
        // Both conditions are needed: curpoint changes when a leg begins, and only timegone tells
        // that the helicopter has arrived.
        for (int i = 0; i < 60 * 90 && !(heli->curpoint == waypoint && heli->timegone >= 1); ++i)
            frames(1);
        ASSERT_EQ(heli->curpoint, waypoint);
        // A walker may already be gone from the scene, so its reference is tested first.
        for (const Ref<zombieRandomwalk>& w : route->crowds[c])
            if (w) w->hit(1000);
        // Gives the helicopter time to take the deaths off its tally and choose the next waypoint
        // before the loop looks at it again.
        frames(2);
    }
    EXPECT_LE(heli->count, 0);
    EXPECT_FALSE(heli->turnOn);
    // The landing point is read before the descent and compared with the place where the
    // helicopter comes to rest.
    Vec3 pad = heli->landingpoint->transform().position();
    // The descent is over within 10.1 s; the game over follows in the 3 s after it, so the two are
    // checked apart.
    seconds(10.1);
    EXPECT_NEAR(glm::distance(heli->transform().position(), pad), 0, 1e-2f);
    seconds(3);
    EXPECT_FALSE(heli->enabled());
    EXPECT_TRUE(heli->maincam->activeSelf());
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 5);
    bl_HudDamageManager* hud = heli->hud.get();  // its canvas is off after the game over
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->gameovrtxt);
    EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
}

}  // namespace
}  // namespace ob::game
