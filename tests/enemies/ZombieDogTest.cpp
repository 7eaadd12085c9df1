/*
 * Tests the zombie dog: its speed by path distance, its two bites, its groan, its death and the
 * delayed entrance run by the DogInit object. Apart from the entrance test, the tests get a dog
 * from awakeDog, which skips both the hiding and the waking time. They then call its methods
 * directly or step the physics clock, and read the animator, the agent, the voice and the
 * fixture's records.
 */
#include <gtest/gtest.h>

#include <set>

#include "enemies/EnemyFixture.h"
#include "game/enemies/ZombieDog.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace ob::game::test {
namespace {

class ZombieDogTest : public EnemyFixture {
  protected:
    // A dog out of hiding and awake, `distance` metres ahead of the player.
    ZombieDog* awakeDog(float distance) {
        GameObject* o = spawn(kZombieDogTemplate, {0, 0, distance}, {0, 0, -1});
        // A spawned dog is hidden until DogInit shows it two seconds later. It has to be active
        // before the step for its component to run.
        o->setActive(true);
        steps(1);
        auto* dog = o->getComponent<ZombieDog>();
        dog->startwait = 0;
        return dog;
    }
};

TEST_F(ZombieDogTest, SpeedBandsByPathDistance) {
    build({0, 0, 0});
    ZombieDog* dog = awakeDog(30);
    const float s = dog->ai->stoppingDistance();
    constexpr float kUnchanged = 123;
    // The far band begins between 50 and 80, and the fastest one between 15 and 10. The strike
    // limit is s + 0.1 inclusive, so s + 0.2 still runs. In a strike the animation gets 0.3 but
    // the agent 0.1.
    const struct {
        float d;
        float animSpeed, agentSpeed;
        bool attack;
        float angular;
    } rows[] = {
        {100, 0.8f, 0.8f, false, kUnchanged},
        {80, 0.8f, 0.8f, false, kUnchanged},
        {50, 2, 2, false, 80},
        {15, 2, 2, false, 80},
        {10, 3, 3, false, 80},
        {s + 0.2f, 3, 3, false, 80},
        {s + 0.1f, 0.3f, 0.1f, true, kUnchanged},
    };
    for (const auto& row : rows) {
        dog->ai->setAngularSpeed(kUnchanged);
        dog->moveByPathDistance(row.d);
        EXPECT_FLOAT_EQ(dog->anm->getFloat("speed"), row.animSpeed) << row.d;
        EXPECT_FLOAT_EQ(dog->ai->speed(), row.agentSpeed) << row.d;
        EXPECT_EQ(dog->anm->getBool("attack"), row.attack) << row.d;
        EXPECT_FLOAT_EQ(dog->ai->angularSpeed(), row.angular) << row.d;
    }
}

TEST_F(ZombieDogTest, BiteVariantIsDrawnEveryStepAtStrikingRange) {
    build({0, 0, 0});
    // Close enough to bite from the start, so the variant is drawn throughout the loop.
    ZombieDog* dog = awakeDog(1.2f);
    std::set<int> seen;
    int changes = 0, last = -1;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        int no = dog->anm->getInteger("attackno");
        seen.insert(no);
        if (last >= 0 && no != last) ++changes;
        last = no;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // If both variants are equally likely, about half of the 59 comparisons differ, near 30. A
    // draw made once per bite would change far less often.
    EXPECT_GT(changes, 15) << "a fresh draw on every physics step";
    EXPECT_FALSE(blows.empty()) << "the bites land";
    EXPECT_FLOAT_EQ(blows[0], 30);
}

TEST_F(ZombieDogTest, EachBiteHasItsSoundAndAnyBiteHurts) {
    build({0, 0, 0});
    ZombieDog* dog = awakeDog(1.5f);
    // Variant 2 has no sound of its own, yet its bite must still deal 30.
    const struct {
        int num;
        AudioClipPtr sound;
    } rows[] = {{0, dog->attack1}, {1, dog->attack2}, {2, nullptr}};
    for (const auto& row : rows) {
        dog->voice->stop();
        // Clears what the row before left behind, so the silent variant cannot pass or fail on an
        // old clip.
        dog->voice->setClip(nullptr);
        blows.clear();
        dog->attack(row.num);
        EXPECT_EQ(dog->voice->clip(), row.sound) << row.num;
        EXPECT_EQ(dog->voice->isPlaying(), row.sound != nullptr) << row.num;
        ASSERT_EQ(blows.size(), 1u) << row.num;
        EXPECT_FLOAT_EQ(blows[0], 30);
    }
}

TEST_F(ZombieDogTest, GroanIsPlayedAsTheVoicesClip) {
    build({0, 0, 0});
    ZombieDog* dog = awakeDog(40);
    dog->voice->stop();
    // Makes the groan due on the next call. The voice was stopped first, so what plays afterwards
    // is the groan.
    dog->waittime = 0;
    dog->moveByPathDistance(40);
    EXPECT_EQ(dog->voice->clip(), dog->groan);
    EXPECT_TRUE(dog->voice->isPlaying());
}

TEST_F(ZombieDogTest, DeathPaysOnceAndSilencesEveryCollider) {
    build({0, 0, 0});
    ZombieDog* dog = awakeDog(5);
    dog->damage(60);
    EXPECT_EQ(dog->health, 40);
    dog->damage(60);
    // The first hit leaves 40 and the second kills, so this one must not add a second payment.
    dog->damage(60);  // a second collider of the same blast
    EXPECT_EQ(std::count(coins.begin(), coins.end(), 100), 1);
    EXPECT_TRUE(dog->anm->getBool("death"));
    EXPECT_FLOAT_EQ(dog->anm->getFloat("speed"), 0);
    for (auto* c : dog->gameObject().getComponentsInChildren<CapsuleCollider>(true))
        EXPECT_FALSE(c->enabled());
    // 3.2 s pass without removal because the player is looking at the corpse. It goes on the first
    // step after he turns away.
    steps(160);
    EXPECT_EQ(zombiesDied, 0) << "in view";
    facePlayer({0, 0, -1});
    steps(1);
    EXPECT_EQ(zombiesDied, 1);
}

TEST_F(ZombieDogTest, DoginitHidesTheDogForTwoSecondsAndGoesAtEight) {
    build({0, 0, 0});
    GameObject* dogRoot = spawn(kZombieDogTemplate, {0, 0, 20}, {0, 0, -1});
    Ref<GameObject> init(engine->find("DogInit"));
    ASSERT_TRUE(init);
    EXPECT_EQ(init->parent(), nullptr) << "stepped out of the dog";
    EXPECT_FALSE(dogRoot->activeSelf());
    // The waits add up to 1.95, 2.05, 4.85, 7.85 and 8.05 s. They close in on the showing at 2 s,
    // check just before the dog wakes at about 5 s, and close in on the end of DogInit at 8 s.
    // Changing one wait shifts the later checks.
    seconds(1.95);
    EXPECT_FALSE(dogRoot->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(dogRoot->activeSelf());
    auto* dog = dogRoot->getComponent<ZombieDog>();
    EXPECT_TRUE(dog->player) << "started once shown";
    const Vec3 shownAt = dogRoot->transform().position();
    seconds(2.8);
    EXPECT_LT(flatDistance(dogRoot->transform().position(), shownAt), 0.05f)
        << "then its own 3 s wake-up";
    seconds(3.0);
    EXPECT_TRUE(init) << "still there just before 8 s";
    EXPECT_GT(flatDistance(dogRoot->transform().position(), shownAt), 1.0f) << "chasing";
    seconds(0.2);
    EXPECT_FALSE(init);
}

}  // namespace
}  // namespace ob::game::test
