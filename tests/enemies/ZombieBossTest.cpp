/*
 * Tests the boss zombie: how the length of its path to the player picks gait, speed and turning,
 * when and where it warps, how it takes damage and how hard it hits. A test builds a scene, spawns
 * a boss through awakeBoss, then either calls one of its methods directly with chosen numbers or
 * steps the physics clock and watches what changed. The warp tests set warpwait by hand, since
 * that timer decides when the next attempt may come. Payments and blows are read back from the
 * fixture's coins and blows lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyFixture.h"
#include "game/enemies/ZombieBoss.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace ob::game::test {
namespace {

class ZombieBossTest : public EnemyFixture {
  protected:
    // The scene must be built first. One step passes before startwait is cleared, and clearing it
    // spares the tests the waking delay.
    ZombieBoss* awakeBoss(Vec3 at) {
        GameObject* o = spawn(kZombieBossTemplate, at, {0, 0, -1});
        steps(1);
        auto* boss = o->getComponent<ZombieBoss>();
        boss->startwait = 0;
        return boss;
    }
    // A path that ends short of the player does not count, so the status is checked as well as the
    // return value.
    bool reachable(Vec3 from) {
        NavPath path;
        return NavMesh::calculatePath(from, player->transform().position(), path) &&
               path.status == NavPathStatus::complete;
    }
};

TEST_F(ZombieBossTest, MovementBandsByPathDistance) {
    build({0, 0, 0});
    ZombieBoss* boss = awakeBoss({0, 0, 40});
    const float s = boss->ai->stoppingDistance();
    // Set before each row. A row that still finds this value afterwards shows that its band leaves
    // the turning speed alone.
    constexpr float kUnchanged = 123;
    // The last two rows are built from the agent's own stopping distance: s strikes, while s + 0.1
    // still runs. One boss goes through the whole table, so a bool left over from the row before
    // would fail the next one.
    const struct {
        float d;
        bool run, walk, attack;
        float speed;  // 0: walkspeed, 1: runspeed, else as given
        float angular;
        bool trails;
    } rows[] = {
        {60, false, true, false, 0, 50, true},
        {50, false, true, false, 0, 50, true},
        {30, false, true, false, 0, 60, true},
        {25, false, true, false, 0, 60, true},
        {10, true, false, false, 1, 80, true},
        {s + 0.1f, true, false, false, 1, 80, true},
        {s, false, false, true, 0.1f, kUnchanged, false},
    };
    for (const auto& row : rows) {
        boss->warpwait = 100;  // no warps here
        boss->ai->setAngularSpeed(kUnchanged);
        boss->moveByPathDistance(row.d);
        EXPECT_EQ(boss->anm->getBool("run"), row.run) << row.d;
        EXPECT_EQ(boss->anm->getBool("walk"), row.walk) << row.d;
        EXPECT_EQ(boss->anm->getBool("attack"), row.attack) << row.d;
        // Codes 0 and 1 are looked up on the boss, so the table holds whatever speeds its template
        // sets. The strike row's 0.1 falls through and is used as it is.
        float speed = row.speed == 0   ? boss->walkspeed
                      : row.speed == 1 ? boss->runspeed
                                       : row.speed;
        EXPECT_FLOAT_EQ(boss->ai->speed(), speed)
            << row.d << ": nothing is added to the boss's speeds";
        EXPECT_FLOAT_EQ(boss->ai->angularSpeed(), row.angular) << row.d;
        EXPECT_EQ(boss->trails->activeSelf(), row.trails) << row.d;
    }
    EXPECT_EQ(boss->trails->parent(), nullptr) << "the trail left the boss at creation";
}

TEST_F(ZombieBossTest, FarWarpsLandOnReachablePointsWithinPathPlusD) {
    build({0, 0, 0});
    ZombieBoss* boss = awakeBoss({0, 0, 30});
    boss->walkinplace = false;  // creeps, so the warps do the moving
    boss->warpwait = 0;
    int warps = 0, timedRepeats = 0;
    int lastWarpStep = -1;
    bool farSinceLastWarp = true;
    // Ends at six warps or after 400 steps, which is 8 s at 0.02 s a step.
    for (int i = 0; i < 400 && warps < 6; ++i) {
        const Vec3 before = boss->transform().position();
        // The path distance the boss reads (straight before its first path).
        const float d = std::max(boss->ai->remainingDistance(),
                                 glm::distance(before, player->transform().position()));
        steps(1);
        const Vec3 after = boss->transform().position();
        // Creeping covers far less than a metre in one step, so a longer move is taken as a warp.
        // Steps without a warp also record whether the boss stayed at 25 or more, where the far
        // rule applies.
        if (glm::distance(before, after) < 1.0f) {
            farSinceLastWarp = farSinceLastWarp && boss->ai->remainingDistance() >= 25;
            continue;
        }
        ++warps;
        EXPECT_TRUE(reachable(after)) << "warp " << warps;
        // The bound is on the chosen point, targetloc. From a path distance of 30 it may lie up to
        // 55 from the player; the extra 0.5 is tolerance.
        EXPECT_LE(glm::distance(boss->targetloc, player->transform().position()), d + 25 + 0.5f)
            << "within its path distance plus 25";
        EXPECT_FLOAT_EQ(boss->warpwait, 0.5f);
        // The gap is compared only if the boss stayed far since the last warp, because near
        // attempts set longer pauses. Half a second is 25 steps, and the warping step makes 26.
        if (lastWarpStep >= 0 && farSinceLastWarp) {
            EXPECT_EQ(i - lastWarpStep, 26) << "half a second later (and the step that warps)";
            ++timedRepeats;
        }
        lastWarpStep = i;
        farSinceLastWarp = boss->ai->remainingDistance() >= 25;
    }
    // Landing points are random, so just minimums are asked for. The second one makes sure the
    // timing check above really ran.
    EXPECT_GE(warps, 2);
    EXPECT_GE(timedRepeats, 1);
}

TEST_F(ZombieBossTest, NearWarpsAtMostEverySecondWithinThePathDistance) {
    build({0, 0, 0});
    ZombieBoss* boss = awakeBoss({0, 0, 10});
    boss->runinplace = false;
    boss->warpwait = 0;
    // Far enough back that the first attempt passes the gap check on whichever step it comes.
    float lastAttempt = -10;
    for (int i = 0; i < 500; ++i) {
        float waitBefore = boss->warpwait;
        const Vec3 before = boss->transform().position();
        // On open ground the path runs straight to the player.
        const float d = glm::distance(before, player->transform().position());
        steps(1);
        if (waitBefore > 0) continue;
        const float t = static_cast<float>(i) * 0.02f;
        // A near attempt leaves a pause of 1 to 2 s and a far warp 0.5 s, so 0.99 tells them
        // apart.
        if (boss->warpwait < 0.99f) continue;  // not in the near band this step
        EXPECT_GE(t - lastAttempt, 1.0f - 0.03f) << "one attempt per pause";
        EXPECT_LE(boss->warpwait, 2.0f);
        lastAttempt = t;
        const Vec3 after = boss->transform().position();
        if (glm::distance(before, after) > 0.5f) {
            EXPECT_LE(glm::distance(boss->targetloc, player->transform().position()), d + 0.5f);
            EXPECT_TRUE(reachable(after));
        }
    }
    EXPECT_GT(lastAttempt, 0);
}

TEST_F(ZombieBossTest, LastOfTheFarAttemptsMayJumpAlongItsOwnPath) {
    // The player stands on a small island the boss cannot reach: every random point
    // fails, so each far warp ends in the 201st attempt's roll.
    loadScene([this](Scene& s) {
        addGround(s, "Boss Ground", {10, 0, 0}, 40);
        addGround(s, "Player Island", {-40, 0, 0}, 4);
        makePlayer(s, {-40, 0, 0});
    });
    ZombieBoss* boss = awakeBoss({25, 0, 0});
    boss->walkinplace = false;
    const Vec3 home = boss->transform().position();
    int jumps = 0, pauses = 0;
    for (int round = 0; round < 30; ++round) {
        // Puts the boss back so that rounds start alike, then gives the agent three steps to find
        // its path again.
        boss->ai->warp(home);
        steps(3);
        ASSERT_GE(boss->ai->remainingDistance(), 25.0f);
        boss->warpwait = 0;
        NavPath own;
        boss->ai->calculatePath(player->transform().position(), own);
        ASSERT_GE(own.corners.size(), 2u);
        // Called directly, so one attempt is made on the very path stored in own.
        boss->moveByPathDistance(boss->ai->remainingDistance());
        if (glm::distance(boss->transform().position(), home) > 1.0f) {
            ++jumps;
            EXPECT_LT(flatDistance(boss->transform().position(), own.corners[1]), 0.3f)
                << "to the first waypoint after the boss";
            EXPECT_FLOAT_EQ(boss->warpwait, 0.5f);
        } else {
            ++pauses;
            EXPECT_GE(boss->warpwait, 1.0f);
            EXPECT_LE(boss->warpwait, 2.0f);
        }
    }
    // One in three of 30 rounds is about 10 jumps and 20 pauses. Both limits sit well below that,
    // so an unlucky run of rolls rarely fails the test.
    EXPECT_GT(jumps, 3) << "about one round in three";
    EXPECT_GT(pauses, 10);
}

TEST_F(ZombieBossTest, HeadshotCountsDoubleAndTheTrailGoesAtDeath) {
    build({0, 0, 0});
    ZombieBoss* body = awakeBoss({-3, 0, 8});
    body->damage(60, false);
    EXPECT_EQ(body->health, 40);
    EXPECT_FALSE(body->death);

    ZombieBoss* head = awakeBoss({3, 0, 8});
    // A Ref turns false once its object is destroyed, which is what the last check reads.
    Ref<GameObject> trail = head->trails;
    // Counts as 120 against 100 health and kills at once. The second hit meets a dead boss and
    // must not pay another 100.
    head->damage(60, true);
    head->damage(60, true);  // the blast's second collider
    EXPECT_TRUE(head->death);
    EXPECT_EQ(std::count(coins.begin(), coins.end(), 100), 1);
    EXPECT_EQ(head->headbone->transform().localScale(), Vec3{0});
    EXPECT_TRUE(head->headshoteff->activeSelf());
    EXPECT_TRUE(head->anm->getBool("dieback"));
    frames(1);
    EXPECT_FALSE(trail);
}

TEST_F(ZombieBossTest, BlowDealsEighty) {
    build({0, 0, 0});
    ZombieBoss* boss = awakeBoss({0, 0, 2});
    boss->attack();
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_FLOAT_EQ(blows[0], 80);
    EXPECT_TRUE(boss->voice->isPlaying()) << "the boss always roars into its blow";
}

}  // namespace
}  // namespace ob::game::test
