/*
 * Drives the ghoul boss through its template, motion, hits, death, footsteps, strikes and timers,
 * partly by calling its methods directly and partly by stepping the engine 0.02 s at a time. The
 * scene has to be built first, because the player, camera and shake pointers are set only then.
 * Most tests then take a ghoul whose waking pause has been cleared, and set waittime themselves: 0
 * lets it chase, while a large value holds it still. Blows, coins and deaths come back through the
 * lists and counter that the fixture fills from the game's events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyFixture.h"
#include "game/enemies/ghoulController.h"
#include "game/weapons/HitRouting.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"

namespace ob::game::test {
namespace {

// Shots from the player's eye pass through the player's own capsule.
constexpr LayerMask kNotPlayer = layers::kDefaultRaycast & ~layers::bit(layers::Player);

// The helpers need build() to have run with the player at the origin, since they read the
// fixture's camera and player.
class GhoulTest : public EnemyFixture {
  protected:
    // A ghoul at `at` facing the player at the origin, past its waking scream
    // (the entry animation's aistate 0 comes at once) and its pause.
    ghoulController* awakeGhoul(Vec3 at) {
        // Negating the position gives the direction to the origin, so `at` must not be the origin
        // itself.
        GameObject* o = spawn(kGhoulTemplate, at, -at);
        steps(5);
        auto* ghoul = o->getComponent<ghoulController>();
        // The entry scream leaves its own pause of up to 1.5 s running, so without this the ghoul
        // would still be standing when the test begins.
        ghoul->waittime = 0;
        return ghoul;
    }
    // A failed assertion here returns from this helper only; the calling test carries on with its
    // next check.
    void shoot(Vec3 target, int damage) {
        Vec3 eye = camera->transform().position();
        // Tests turn the player or move objects without stepping, so the colliders must be brought
        // up to date before the ray is cast.
        Physics::syncTransforms();
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(eye, target - eye, hit, 200, kNotPlayer))
            << "the shot hit nothing";
        resolveShotHit(hit, ProjectileKind::bullet, damage, ImpactSettings{});
    }
    Vec3 headOf(const ghoulController& g) {
        for (Collider* c : g.gameObject().getComponentsInChildren<Collider>())
            if (c->gameObject().compareTag("ZombieHead"))
                return c->gameObject().transform().position();
        ADD_FAILURE() << "the ghoul has no head collider";
        // Reached only after the failure is recorded; it gives the caller a usable point so the
        // test can finish.
        return g.transform().position();
    }
    // Routes the path distance through the agent for the footstep's rule.
    void planTowardPlayer(ghoulController& g) {
        // The path is worked out as the engine steps, so remainingDistance() is read only after a
        // few steps.
        g.ai->setDestination(player->transform().position());
        steps(3);
    }
};

TEST_F(GhoulTest, TemplateIsHeavyTaggedAndHunts) {
    build({0, 0, 0});
    // Spawned directly, because awakeGhoul would step past the entry scream and clear the pause
    // that is measured here.
    GameObject* o = spawn(kGhoulTemplate, {0, 0, 30}, {0, 0, -1});
    steps(1);
    auto* g = o->getComponent<ghoulController>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->health, 3000);
    EXPECT_FLOAT_EQ(g->waittime, 5 - 0.02f) << "the waking pause runs from the first step";
    EXPECT_TRUE(o->compareTag("zombieboss"));
    EXPECT_FALSE(g->ai->updatePosition()) << "the agent only plans";
    EXPECT_GT(o->transform().localScale().y, 1.5f) << "a hulk among walkers";
    ASSERT_TRUE(g->anm && g->voice && g->legs && g->hitpoint && g->PlayerController && g->shake);
    EXPECT_FALSE(g->footsteps.empty());
    EXPECT_TRUE(g->scream && g->die && g->attacksfx && g->fallsfx);
}

TEST_F(GhoulTest, MotionByPathDistance) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 30});
    // With a stopping distance of 2 the limits fall at 2.2 for the attack and 62 for the run. The
    // rows sit on and just under each: exactly 62 still walks and 61.9 runs, exactly 2.2 still
    // runs and 2.19 attacks.
    g->ai->setStoppingDistance(2);
    const struct {
        float d;
        bool attack;
        float speed;  // -1: walkspeed, -2: runspeed
    } rows[] = {
        {100, false, -1},  {62, false, -1},  {61.9f, false, -2}, {40, false, -2},
        {2.2f, false, -2}, {2.19f, true, 0}, {0.5f, true, 0},
    };
    for (const auto& row : rows) {
        g->moveByPathDistance(row.d);
        EXPECT_EQ(g->anm->getBool("attack"), row.attack) << row.d;
        float speed = row.speed == -1 ? g->walkspeed : row.speed == -2 ? g->runspeed : row.speed;
        EXPECT_FLOAT_EQ(g->ai->speed(), speed) << row.d;
    }
}

TEST_F(GhoulTest, CopiesThePlannedPositionAndKeepsItsHeight) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 30});
    g->transform().setPosition({0, 0.25f, 30});  // the height its animation gave it
    g->waittime = 0;
    steps(150);
    const Vec3 at = g->transform().position();
    const Vec3 planned = g->ai->nextPosition();
    EXPECT_LT(at.z, 29) << "it came for the player";
    EXPECT_NEAR(at.x, planned.x, 0.2f);
    EXPECT_NEAR(at.z, planned.z, 0.2f) << "a step behind the agent at most";
    // The ground is at height 0, so an unchanged 0.25 shows that only x and z are taken from the
    // agent.
    EXPECT_FLOAT_EQ(at.y, 0.25f);
}

TEST_F(GhoulTest, HeadHitsCountDoubleAndTwentyFiveKill) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 12});
    g->waittime = 100;  // it stands still for the shooting
    facePlayer({0, 0, 1});
    shoot(headOf(*g), 60);
    EXPECT_EQ(g->health, 3000 - 120) << "a head hit of 60 removes 120";
    // One shot has already landed, so this brings the total to 24: 24 x 120 = 2880, which leaves
    // 120 of 3000 for the last shot to take.
    for (int i = 1; i < 24; ++i) shoot(headOf(*g), 60);
    EXPECT_EQ(g->health, 120);
    EXPECT_FALSE(g->deade);
    shoot(headOf(*g), 60);
    EXPECT_TRUE(g->deade) << "the 25th kills";
    // Only entries of exactly 100 are counted, so coins paid in other amounts would not disturb
    // the check.
    EXPECT_EQ(std::count(coins.begin(), coins.end(), 100), 1) << "one kill reward";
    // Death reuses waittime as the delay before the corpse may be removed.
    EXPECT_FLOAT_EQ(g->waittime, 2);
    EXPECT_TRUE(g->ai->updatePosition());
    EXPECT_TRUE(g->ai->isStopped());
    for (Collider* c : g->gameObject().getComponentsInChildren<Collider>())
        EXPECT_FALSE(c->enabled()) << c->gameObject().name();
}

TEST_F(GhoulTest, BodyHitsCountOnceAndTheDeadTakeNone) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 12});
    g->waittime = 100;
    facePlayer({0, 0, 1});
    shoot(g->transform().position() + Vec3{0, 1.2f, 0}, 100);
    EXPECT_EQ(g->health, 2900) << "a body hit";
    // Exactly the health that is left, so reaching zero is enough to kill.
    g->damage(2900, false);
    ASSERT_TRUE(g->deade);
    const int health = g->health;
    g->damage(500, true);
    g->damage(500, false);
    EXPECT_EQ(g->health, health) << "a dead ghoul takes no further hits";
    EXPECT_EQ(std::count(coins.begin(), coins.end(), 100), 1);
    Physics::syncTransforms();
    RaycastHit hit;
    const Vec3 eye = camera->transform().position();
    // The ray may hit something behind the corpse or nothing at all; both are fine as long as it
    // does not stop on the ghoul.
    if (Physics::raycast(eye, headOf(*g) - eye, hit, 200, kNotPlayer)) {
        EXPECT_FALSE(hit.gameObject && hit.gameObject->getComponentInParent<GhoulTarget>())
            << "nothing of the corpse stops a shot";
    }
}

TEST_F(GhoulTest, CorpseGoesAfterTwoSecondsOnceThePlayerLooksAway) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 12});
    facePlayer({0, 0, 1});
    g->dead();
    // A plain pointer would dangle once the corpse is destroyed, whereas this reference then tests
    // false.
    Ref<GameObject> body(g->gameObject());
    // 150 steps are 3 s, well past the two-second delay, so only the player's view can be keeping
    // the corpse.
    steps(150);
    EXPECT_TRUE(body) << "in plain view the corpse stays";
    EXPECT_EQ(zombiesDied, 0);
    facePlayer({0, 0, -1});
    steps(2);
    EXPECT_FALSE(body);
    EXPECT_EQ(zombiesDied, 1);
}

TEST_F(GhoulTest, FootstepsShakeOnlyWithinSixtyPastTheStoppingDistance) {
    const struct {
        float z;
        bool shakes;
    } rows[] = {{20, true}, {58, true}, {66, false}, {90, false}};
    for (const auto& row : rows) {
        // Ground 200 m across reaches z = 100; the default 140 ends at 70 and would leave the row
        // at 90 off the navmesh.
        build({0, 0, 0}, {}, 200);
        ghoulController* g = awakeGhoul({0, 0, row.z});
        g->waittime = 100;
        planTowardPlayer(*g);
        const float d = g->ai->remainingDistance();
        // Confirms that the planned path falls on the intended side of the limit, so a wrong
        // distance is not mistaken for a wrong footstep rule.
        ASSERT_EQ(d < g->ai->stoppingDistance() + 60, row.shakes) << row.z << ": path " << d;
        shake->_trauma = 0;
        g->footstep();
        if (row.shakes) {
            EXPECT_GE(shake->_trauma, 0.2f) << row.z;
            EXPECT_LE(shake->_trauma, 0.3f) << row.z;
        } else {
            EXPECT_EQ(shake->_trauma, 0) << row.z;
        }
    }
}

TEST_F(GhoulTest, BlowReachesFourMetresAndHitsForOneHundred) {
    const struct {
        float z;  // metres from the player to the strike origin's front
        bool lands;
    } rows[] = {{3.2f, true}, {5.5f, false}};
    for (const auto& row : rows) {
        build({0, 0, 0});
        // The list outlives the scene, so the blow from the previous row must be dropped.
        blows.clear();
        // The extra metre allows for the strike origin standing ahead of the ghoul's root: the 3.2
        // row spawns it at z = 4.2.
        ghoulController* g = awakeGhoul({0, 0, row.z + 1});
        // Holds the ghoul still so that the explicit attack() below is the only strike.
        g->waittime = 100;
        // The strike origin looks straight at the player's middle.
        g->hitpoint->transform().lookAt(player->transform().position());
        Physics::syncTransforms();
        shake->_trauma = 0;
        g->attack();
        if (row.lands) {
            ASSERT_EQ(blows.size(), 1u) << row.z;
            EXPECT_FLOAT_EQ(blows[0], 100);
            EXPECT_EQ(blowSenders[0], &g->gameObject());
            EXPECT_GE(shake->_trauma, 0.2f);
            EXPECT_LE(shake->_trauma, 0.4f);
        } else {
            EXPECT_TRUE(blows.empty()) << row.z;
            EXPECT_EQ(shake->_trauma, 0);
        }
    }
}

TEST_F(GhoulTest, ScreamPausesAndOtherStatesSetTheSpeed) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 30});
    g->aistate(3);
    EXPECT_FLOAT_EQ(g->ai->speed(), 3);
    EXPECT_FLOAT_EQ(g->waittime, 0) << "only a scream pauses";
    g->aistate(0);
    EXPECT_FLOAT_EQ(g->ai->speed(), 0);
    EXPECT_FLOAT_EQ(g->waittime, 1.5f);
    EXPECT_TRUE(g->voice->isPlaying()) << "the scream";
    const Vec3 before = g->transform().position();
    steps(70);  // 1.4 s
    EXPECT_EQ(g->transform().position(), before) << "it stands while it screams";
    // 110 steps make 2.2 s in all, which leaves about 0.7 s of chasing after the 1.5 s pause.
    steps(40);
    EXPECT_LT(g->transform().position().z, before.z) << "then it chases again";
}

TEST_F(GhoulTest, ResetYLetsTheAgentPlaceItForATenthOfASecond) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 30});
    g->resety();
    EXPECT_TRUE(g->ai->updatePosition());
    // Four steps are 0.08 s and six are 0.12 s, so neither check rests on rounding at exactly 0.1
    // s.
    steps(4);
    EXPECT_TRUE(g->ai->updatePosition()) << "0.08 s";
    steps(2);
    EXPECT_FALSE(g->ai->updatePosition());
}

TEST_F(GhoulTest, DisabledAgentHoldsItStillWhileItsTimerRuns) {
    build({0, 0, 0});
    ghoulController* g = awakeGhoul({0, 0, 30});
    g->ai->setEnabled(false);
    g->waittime = 0.5f;
    const Vec3 before = g->transform().position();
    steps(100);
    EXPECT_EQ(g->transform().position(), before);
    // The timer is not held at zero: 100 steps take 2 s from 0.5 and leave -1.5. The tolerance
    // covers the rounding of many small subtractions.
    EXPECT_NEAR(g->waittime, 0.5f - 2.0f, 1e-3f) << "two seconds ran down";
    EXPECT_FALSE(g->anm->getBool("attack"));
}

TEST_F(GhoulTest, ItsAnimationWakesItWithAScreamAndStrikesUpClose) {
    build({0, 0, 0});
    GameObject* o = spawn(kGhoulTemplate, {0, 0, 8}, {0, 0, -1});
    steps(1);
    auto* g = o->getComponent<ghoulController>();
    EXPECT_EQ(g->anm->currentStateInfo(0).name, "scream");
    steps(10);
    // Eleven steps take at most 0.22 s from the scream's 1.5 s, hence the lower bound of 1.2. Had
    // the animation not called aistate, about 4.78 s of the waking pause would remain.
    EXPECT_LT(g->waittime, 1.5f) << "the entry scream's aistate 0 cut the waking pause";
    EXPECT_GT(g->waittime, 1.2f);
    // Up close it comes on, strikes, and the blow lands for 100.
    for (int i = 0; i < 800 && blows.empty(); ++i) steps(1);
    ASSERT_FALSE(blows.empty()) << "the strike animation's blow";
    EXPECT_FLOAT_EQ(blows[0], 100);
}

}  // namespace
}  // namespace ob::game::test
