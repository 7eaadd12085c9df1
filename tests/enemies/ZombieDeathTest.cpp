/*
 * Kills zombies and checks what follows: the coins paid, the side they fall to, the fate of the
 * head, the removal of the corpse and which model plays footsteps. The tests place a zombie on a
 * bare stage and hurt it either by a real ray from the player's eye through the hit routing or by
 * calling damage() directly. Results are read from the fixture's coins and zombiesDied and from
 * the zombie's own fields. Time moves only when a test asks for steps, frames or seconds, so the
 * order of turning the player, stepping and checking is part of each case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyFixture.h"
#include "game/enemies/ZombieNormal.h"
#include "game/enemies/sounds.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/HitRouting.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game::test {
namespace {

// Shots from the player's eye pass through the player's own capsule.
constexpr LayerMask kNotPlayer = layers::kDefaultRaycast & ~layers::bit(layers::Player);

class ZombieDeathTest : public EnemyFixture {
  protected:
    // Runs one step after the spawn, so the zombie has been through a simulation step before a
    // test hurts it. The default facing, -z, looks back at a player who stands at the origin.
    ZombieNormal* zombieAt(std::string_view kind, Vec3 at, Vec3 facing = {0, 0, -1}) {
        GameObject* o = spawn(kind, at, facing);
        steps(1);
        return o->getComponent<ZombieNormal>();
    }
    // A bullet of `damage` fired from the player's eye at `target`, resolved by
    // the weapons' hit routing.
    void shoot(Vec3 target, int damage) {
        Vec3 eye = camera->transform().position();
        // The caller may have just turned the player or placed a zombie, so the colliders are
        // brought in line with the transforms before the ray is cast.
        Physics::syncTransforms();
        RaycastHit hit;
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run, against a zombie that took no hit.
        ASSERT_TRUE(Physics::raycast(eye, target - eye, hit, 100, kNotPlayer))
            << "the shot hit nothing";
        resolveShotHit(hit, ProjectileKind::bullet, damage, ImpactSettings{});
    }
    // Counts payments of exactly 100, the sum for a kill. Shots pay 10 or 20, so they never add to
    // it.
    int kills() const { return static_cast<int>(std::count(coins.begin(), coins.end(), 100)); }
};

TEST_F(ZombieDeathTest, BodyAndHeadShotsThroughTheHitRouting) {
    build({0, 0, 0});
    // The rows work from a health of 100. A body shot counts as it is: 100 - 60 = 40. A headshot
    // counts double: 35 leaves 100 - 70 = 30, and 60 leaves 100 - 120 = -20, so health is not
    // clamped at zero on death.
    struct Row {
        const char* why;
        bool atHead;
        int damage;
        int healthAfter;
        bool dies;
        int shotCoins;
    } rows[] = {
        {"a body shot of 60 leaves 40", false, 60, 40, false, 10},
        {"a headshot of 60 counts 120 and kills", true, 60, -20, true, 20},
        {"a headshot of 35 counts 70", true, 35, 30, false, 20},
    };
    float x = -6;
    for (const Row& row : rows) {
        // Emptied for each row, so that kills() and the last payment speak for this zombie alone.
        coins.clear();
        auto* z = zombieAt(kZombieWorker, {x, 0, 6});
        // The zombies of earlier rows stay on the stage. Places at x = -6, 0 and 6 keep them out
        // of the line of the next shot.
        x += 6;
        facePlayer(z->transform().position() - player->transform().position());
        // The head is aimed at through the head bone's own space, so the point follows the pose
        // the animation has given it.
        Vec3 target = row.atHead ? z->headbone->transform().transformPoint({0, 0.13f, 0.03f})
                                 : z->transform().position() + Vec3{0, 0.15f, 0};
        shoot(target, row.damage);
        EXPECT_EQ(z->health, row.healthAfter) << row.why;
        EXPECT_EQ(z->death, row.dies) << row.why;
        // The routing pays for the hit after the zombie took it (and paid for a kill).
        ASSERT_FALSE(coins.empty()) << row.why;
        // A kill leaves 100 and then 20 in the list, so the last entry is the price of the shot
        // even when the zombie died of it.
        EXPECT_EQ(coins.back(), row.shotCoins) << row.why;
        EXPECT_EQ(kills(), row.dies ? 1 : 0) << row.why;
    }
}

TEST_F(ZombieDeathTest, DeathPaysOnceAndTurnsOffTheColliders) {
    build({0, 0, 0});
    auto* z = zombieAt(kZombieNurse, {0, 0, 5});
    // The first hit uses up the full health of 100. The head hit and the direct dead() call then
    // go at a zombie that is already dead, and neither may pay a second 100.
    z->damage(100, false);
    z->damage(100, true);
    z->dead(false);
    EXPECT_EQ(kills(), 1);
    EXPECT_TRUE(z->death);
    EXPECT_FALSE(z->colid->enabled());
    EXPECT_FALSE(z->headcolid->enabled());
    EXPECT_TRUE(z->ai->isStopped());
    EXPECT_FLOAT_EQ(z->startwait, 3);
    EXPECT_FALSE(z->anm->getBool("attack")) << "a hit after death still clears the bools";
    // The nurse stood at z = 5, straight ahead and well within the range of 20, so a ray that
    // meets nothing shows that neither the body nor the head collider still answers.
    EXPECT_FALSE(Physics::raycast(camera->transform().position(), {0, 0, 1}, 20, kNotPlayer))
        << "the corpse takes no more shots";
}

TEST_F(ZombieDeathTest, FallsBackwardFacingThePlayerAndForwardWhenShotInTheBack) {
    build({0, 0, 0});
    // Both stand at z = 6 before a player at the origin, so -z looks at the player and +z away.
    // damage() is given no direction of the hit, so the side of the fall has to come from how they
    // stand.
    auto* facing = zombieAt(kZombieOffice, {-2, 0, 6}, {0, 0, -1});
    auto* turned = zombieAt(kZombieOffice, {2, 0, 6}, {0, 0, 1});
    facing->damage(200, false);
    turned->damage(200, false);
    EXPECT_TRUE(facing->anm->getBool("dieback"));
    EXPECT_FALSE(facing->anm->getBool("diefront"));
    EXPECT_TRUE(facing->anm1->getBool("dieback")) << "mirrored on the far model";
    EXPECT_TRUE(turned->anm->getBool("diefront"));
    EXPECT_FALSE(turned->anm->getBool("dieback"));
    // The bools are set at once, but the animator needs some steps to move into the state they
    // lead to.
    steps(10);
    EXPECT_EQ(facing->anm->currentStateName(0), "dieback");
    EXPECT_EQ(turned->anm->currentStateName(0), "diefront");
}

TEST_F(ZombieDeathTest, HeadshotKillHidesOrShrinksTheHeadAndBurstsIt) {
    build({0, 0, 0});
    auto* withRenderer = zombieAt(kZombieOffice, {-2, 0, 6});
    auto* withBone = zombieAt(kZombieWorker, {2, 0, 6});
    auto* bodyKill = zombieAt(kZombieNurse, {0, 0, 9});
    // A head hit of 50 counts as 100 and is just enough to kill; the body kill needs the whole
    // 100.
    withRenderer->damage(50, true);
    withBone->damage(50, true);
    bodyKill->damage(100, false);

    EXPECT_FALSE(withRenderer->head->enabled());
    EXPECT_FALSE(withRenderer->headlod->enabled());
    EXPECT_EQ(withRenderer->headbone->transform().localScale(), Vec3{1})
        << "the renderer is enough";
    // This model loses its head through the bone: a scale of zero draws the vertices skinned to it
    // together into a point. The far model's bone must follow, or the head would come back at a
    // distance.
    EXPECT_EQ(withBone->headbone->transform().localScale(), Vec3{0});
    EXPECT_EQ(withBone->headbonelod->transform().localScale(), Vec3{0});
    for (ZombieNormal* z : {withRenderer, withBone}) {
        GameObject* burst = z->headshoteff.get();
        ASSERT_TRUE(burst);
        EXPECT_TRUE(burst->activeSelf());
        EXPECT_EQ(burst->parent(), nullptr) << "left in the world where the head was";
    }
    EXPECT_TRUE(bodyKill->head->enabled());
    // The burst object is there from the start but stays inactive unless the killing hit was to
    // the head.
    EXPECT_FALSE(bodyKill->headshoteff->activeSelf());
    seconds(5);
    EXPECT_FALSE(withBone->headshoteff) << "the burst cleans itself up";
}

TEST_F(ZombieDeathTest, CorpseInViewStaysAndGoesWhenThePlayerTurnsAway) {
    build({0, 0, 0});
    // Held by a Ref because the corpse is destroyed during the test: a Ref then tests false, where
    // a plain pointer would dangle.
    Ref<GameObject> o = spawn(kZombieLanky, {0, 0, 6});
    steps(1);
    o->getComponent<ZombieNormal>()->damage(100, false);
    steps(200);  // 4 s, the player looking at it all along
    EXPECT_TRUE(o) << "a corpse in plain view is kept";
    EXPECT_EQ(zombiesDied, 0);

    // The corpse lies towards +z, and the facing still has a z part of 0.2, so their dot product
    // is above zero and the corpse counts as in front.
    facePlayer({1, 0, 0.2f});  // nearly side on: still in front of the player's facing plane
    steps(5);
    EXPECT_EQ(zombiesDied, 0);

    facePlayer({0, 0, -1});
    steps(1);
    EXPECT_EQ(zombiesDied, 1) << "reported at removal, on the next step";
    // The count goes up in the step, while the object itself is gone only after a frame has run.
    frames(1);
    EXPECT_FALSE(o);
    steps(10);
    EXPECT_EQ(zombiesDied, 1);
}

TEST_F(ZombieDeathTest, CorpseBehindThePlayerGoesAfterThreeSeconds) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieRotten, {0, 0, -6}, {0, 0, 1});
    steps(1);
    o->getComponent<ZombieNormal>()->damage(100, false);
    // With 50 steps to the second, 140 steps are 2.8 s and the 15 that follow make 3.1 s, one
    // check on each side of the three seconds.
    steps(140);
    EXPECT_EQ(zombiesDied, 0) << "lies for 3 s first";
    steps(15);
    EXPECT_EQ(zombiesDied, 1);
}

TEST_F(ZombieDeathTest, FarModelRelaysEventsOnlyWhileTheFullModelIsNotDrawn) {
    build({0, 0, 0});
    auto* z = zombieAt(kZombieOffice, {0, 0, 8});
    AnimationEvent footfall;
    footfall.name = "playfootstep";
    auto* relay = z->anm1->gameObject().getComponent<sounds>();
    ASSERT_TRUE(relay);
    // Silenced before each try, so that isPlaying() tells only what the next call did.
    z->legs->stop();
    relay->playfootstep();
    EXPECT_FALSE(z->legs->isPlaying()) << "in view: the full model raises its own events";
    z->onAnimationEvent(footfall);
    EXPECT_TRUE(z->legs->isPlaying());

    z->legs->stop();
    // The test runs no step after the turn, so the choice between the two models has to be made
    // when the event arrives.
    facePlayer({0, 0, -1});
    relay->playfootstep();
    EXPECT_TRUE(z->legs->isPlaying()) << "out of view: the far model's relay plays it";
    z->legs->stop();
    z->onAnimationEvent(footfall);
    EXPECT_FALSE(z->legs->isPlaying()) << "never both: one footstep per foot fall";
}

}  // namespace
}  // namespace ob::game::test
