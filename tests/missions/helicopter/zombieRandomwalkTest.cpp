// The helicopter mission's walker on a bare square: its wander points, a
// helicopter tally to count against, and real bullet rays through the hit routing.
#include <gtest/gtest.h>

#include "game/enemies/EnemyAnimators.h"
#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/HitRouting.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Checks how the walker takes damage, dies, pays gold and picks its next target. build() makes a
// scene with a disabled helicopter as tally, some wander points and one walker, and the tests then
// either shoot() it through physics and the hit routing or call hit() directly. Gold arrives
// through the shared increaseCoin delegate and is summed in the fixture. Damage lands at once but
// the death is handled in a later frame, so tests step a frame before checking dead().
class zombieRandomwalkTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        // The delegates are static, so leftovers from another test are cleared first; clearing
        // after the add below would drop this fixture's own handler.
        bl_DamageDelegate::clearAll();
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<AudioSystem>(*engine);
        bl_DamageDelegate::increaseCoin.add([this](int amt) { gold += amt; });
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed or a
    // later payment would call into a dead object.
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    void build(std::vector<Vec3> places = {{-5, 0, 0}, {5, 0, 0}, {0, 0, 5}}, bool counted = true) {
        loadScene([this, places, counted](Scene& s) {
            heli = &s.create("Helicopter").addComponent<Helicopter>();
            // Two, not one, so that a single death leaves 1 and a second count for the same walker
            // would show as 0.
            heli->count = 2;
            heli->setEnabled(false);  // only its tally matters here
            std::vector<Ref<GameObject>> points;
            for (Vec3 at : places) {
                GameObject& p = s.create("Wander Point");
                p.transform().setPosition(at);
                points.push_back(&p);
            }
            GameObject& w = s.create("Walker");
            w.setTag("Zombie");
            w.setLayer(layers::Enemy);
            w.addComponent<AudioSource>();
            w.addComponent<Animator>(zombieAnimatorController());
            auto& body = w.addComponent<CapsuleCollider>();
            body.setRadius(0.4f);
            body.setHeight(1.8f);
            // Centred at half its height, the capsule stands on the walker's origin and reaches up
            // to 1.8 m, so a shot aimed 1 m up meets the body.
            body.setCenter({0, 0.9f, 0});
            // The scene hands its data over before the walker wakes.
            walker = &w.addComponent<zombieRandomwalk>();
            walker->points = points;
            walker->heli = heli;
            walker->count = counted;
            walker->hurt = AudioClip::silence("hurt", 0.3);
            walker->die = AudioClip::silence("die", 0.5);
        });
        frames(1);
    }

    // A real bullet from 10 m up and 10 m out, resolved through the hit routing.
    void shoot(int damage) {
        Vec3 from{10, 10, 0};
        Vec3 to = walker->transform().position() + Vec3{0, 1, 0};
        RaycastHit hit;
        // From an unmoved walker at the origin the muzzle is about 13.5 m away, so a reach of 40 m
        // leaves ample room as it wanders. A miss fails the test and skips the routing.
        ASSERT_TRUE(Physics::raycast(from, glm::normalize(to - from), hit, 40));
        resolveShotHit(hit, ProjectileKind::bullet, damage, ImpactSettings{});
    }

    Helicopter* heli = nullptr;
    zombieRandomwalk* walker = nullptr;
    int gold = 0;
};

TEST_F(zombieRandomwalkTest, ABulletHurtsItAndPaysTen) {
    build();
    shoot(20);
    // 20 damage leaves 30, so the walker starts with 50 health.
    EXPECT_EQ(walker->health, 30);
    EXPECT_EQ(gold, 10);
    EXPECT_TRUE(walker->ads->isPlaying());  // the hurt sound
    frames(1);
    EXPECT_FALSE(walker->dead());
}

TEST_F(zombieRandomwalkTest, ItDiesOnceHoweverManyHitsFollow) {
    build();
    shoot(30);
    // The second shot comes before any frame has run, taking 50 health below zero; both bullets
    // still pay 10 and the death is counted once.
    shoot(30);
    frames(1);
    ASSERT_TRUE(walker->dead());
    EXPECT_EQ(heli->count, 1);
    // The health left over is replaced by a marker value once the death is handled.
    EXPECT_EQ(walker->health, zombieRandomwalk::kDeadMark);
    EXPECT_EQ(gold, 10 + 10 + zombieRandomwalk::kKillGold);
    for (int i = 0; i < 5; ++i) {
        shoot(30);
        frames(1);
    }
    EXPECT_EQ(heli->count, 1);
    // Two shots before the death and five after it make seven payments of 10, with one kill bonus
    // on top.
    EXPECT_EQ(gold, 10 * 7 + zombieRandomwalk::kKillGold);  // hits still pay, the death once
    seconds(1);                                             // the fall's blend
    std::string state(walker->anm->currentStateInfo().name);
    // Either fall is accepted, so the test does not depend on which one was chosen.
    EXPECT_TRUE(state == "diefront" || state == "dieback") << "state: " << state;
}

TEST_F(zombieRandomwalkTest, TheBodyIsRemovedTenSecondsAfterTheDeath) {
    build();
    // Exactly the full 50 health, so reaching zero is already enough to die.
    walker->hit(50);
    frames(1);
    // The Ref turns false when the object is destroyed, so it can be tested after the removal,
    // when the walker pointer must no longer be used.
    Ref<GameObject> body = &walker->gameObject();
    seconds(9.9);
    EXPECT_TRUE(body);
    seconds(0.2);
    EXPECT_FALSE(body);
}

TEST_F(zombieRandomwalkTest, AnUncountedWalkerPaysButLeavesTheTallyAlone) {
    build({{-5, 0, 0}, {5, 0, 0}}, false);
    walker->hit(60);
    frames(1);
    EXPECT_TRUE(walker->dead());
    EXPECT_EQ(heli->count, 2);
    // hit() bypasses the bullet routing, so the 10 per bullet is missing and only the kill bonus
    // is paid.
    EXPECT_EQ(gold, zombieRandomwalk::kKillGold);
}

TEST_F(zombieRandomwalkTest, ANewTargetIsAlwaysAnotherPlace) {
    // The place (5, 0, 0) is listed twice, so picking another index is not enough: the positions
    // themselves have to differ.
    build({{-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {0, 0, 5}});
    // A single pick could differ by luck, so the check is repeated.
    for (int i = 0; i < 40; ++i) {
        Vec3 before = walker->curtarget;
        walker->ChangeTarget();
        EXPECT_NE(walker->curtarget, before);
    }
}

TEST_F(zombieRandomwalkTest, PointsThatAllCoincideKeepTheTargetRatherThanHang) {
    // With no different place to pick, a search that insisted on one would never end.
    build({{3, 0, 3}, {3, 0, 3}});
    EXPECT_EQ(walker->curtarget, (Vec3{3, 0, 3}));
    walker->ChangeTarget();
    EXPECT_EQ(walker->curtarget, (Vec3{3, 0, 3}));
}

}  // namespace
}  // namespace ob::game
