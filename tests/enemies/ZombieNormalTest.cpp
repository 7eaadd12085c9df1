/*
 * Tests the ordinary zombie while it is alive: how path distance picks gait, speed and turning,
 * how its speeds are drawn, when it groans, wakes and strikes, and how its body capsule and strike
 * origin follow along. Some tests feed moveByPathDistance chosen numbers on the zombie made in
 * SetUp. Others build their own ground or walls, spawn the kind they need and let physics steps
 * run the chase. Blows that land are read from the fixture's blows and blowSenders lists.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "game/enemies/ZombieNormal.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace ob::game::test {
namespace {

// A walking zombie awake on the ground 30 m ahead of the player.
class ZombieNormalTest : public EnemyFixture {
  protected:
    // Tests that need another layout call build again, and from then on work with zombies they
    // spawn themselves rather than with these pointers.
    void SetUp() override {
        build({0, 0, 0});
        zombieObject = spawn(kZombieOffice, {0, 0, 30}, {0, 0, -1});
        zombie = zombieObject->getComponent<ZombieNormal>();
        ai = zombieObject->getComponent<NavMeshAgent>();
        ASSERT_TRUE(zombie && ai);
        steps(1);
    }

  public:
    // Public because expectBools, a free function outside the class, takes it as a parameter.
    struct Bools {
        bool walk, run, attack;
    };

  protected:
    static Bools bools(const Animator& a) {
        return {a.getBool("walk"), a.getBool("run"), a.getBool("attack")};
    }
    GameObject* zombieObject = nullptr;
    ZombieNormal* zombie = nullptr;
    NavMeshAgent* ai = nullptr;
};

void expectBools(const ZombieNormalTest::Bools& got, bool walk, bool run, bool attack,
                 const std::string& why) {
    EXPECT_EQ(got.walk, walk) << why;
    EXPECT_EQ(got.run, run) << why;
    EXPECT_EQ(got.attack, attack) << why;
}

// Angular speed a row leaves alone shows as this marker.
constexpr float kUnchanged = 123;

// One call of moveByPathDistance: the state to set on the zombie first, then the gait, speed and
// turning expected from it.
struct MoveRow {
    const char* why;
    int distancetorun;
    float d;  // metres of path; negative: that far below the stopping distance + 0.1
    bool agressive, crawling;
    float waitattack;
    bool walk, run, attack;
    // Walking and running stand for the zombie's own drawn speeds, while crawl and strike stand
    // for fixed ones.
    enum Speed { walking, running, crawl, strike } speed;
    float angular;
};

TEST_F(ZombieNormalTest, MovementTablesByPathDistance) {
    const float s = ai->stoppingDistance();
    // The walking turn rate changes at twice distancetorun. With 25 the limit is 50, so 50 turns
    // at 50 and 40 at 60; with 20 the limit is 40, so 45 turns at 50 and 30 at 60. Past 50 m a
    // zombie runs again. An aggressive one has no walking band and ignores waitattack, so it
    // strikes even with 2 s left.
    const MoveRow rows[] = {
        {"far beyond 50 runs", 25, 60, false, false, 0, false, true, false, MoveRow::running, 80},
        {"50 is still the walking band, turning slowly from 2D", 25, 50, false, false, 0, true,
         false, false, MoveRow::walking, 50},
        {"40 walks, turning at 60", 25, 40, false, false, 0, true, false, false, MoveRow::walking,
         60},
        {"at D it walks", 25, 25, false, false, 0, true, false, false, MoveRow::walking, 60},
        {"inside D runs", 25, 20, false, false, 0, false, true, false, MoveRow::running, 80},
        {"D 20: 45 turns at 50", 20, 45, false, false, 0, true, false, false, MoveRow::walking, 50},
        {"D 20: 30 turns at 60", 20, 30, false, false, 0, true, false, false, MoveRow::walking, 60},
        {"D 60: 55 runs (inside D)", 60, 55, false, false, 0, false, true, false, MoveRow::running,
         80},
        {"at the stopping distance strikes", 25, -0.05f, false, false, 0, false, false, true,
         MoveRow::strike, kUnchanged},
        {"after a blow it shuffles", 25, -0.05f, false, false, 1.5f, true, false, false,
         MoveRow::strike, kUnchanged},
        {"the pause runs out this step", 25, -0.05f, false, false, 0.01f, false, false, true,
         MoveRow::strike, kUnchanged},
        {"crawler walking band", 25, 40, false, true, 0, true, false, false, MoveRow::crawl, 60},
        {"crawler running far", 25, 70, false, true, 0, false, true, false, MoveRow::crawl, 80},
        {"aggressive runs when far", 25, 40, true, false, 0, false, true, false, MoveRow::running,
         kUnchanged},
        {"aggressive strikes within s + 0.5", 25, s + 0.45f, true, false, 2, false, false, true,
         MoveRow::strike, kUnchanged},
        {"aggressive crawler", 25, 40, true, true, 0, false, true, false, MoveRow::crawl,
         kUnchanged},
    };
    for (const MoveRow& row : rows) {
        zombie->distancetorun = row.distancetorun;
        zombie->agressive = row.agressive;
        // Clearing both flags together makes the zombie a crawler, which moves at 0.2 whichever
        // gait its bools show.
        zombie->walkinplace = zombie->runinplace = !row.crawling;
        // One call takes 0.02 s off this pause, so the row with 0.01 strikes at once while the row
        // with 1.5 still shuffles.
        zombie->waitattack = row.waitattack;
        ai->setAngularSpeed(kUnchanged);
        // For example, -0.05 becomes s + 0.05, just inside the strike limit of a zombie that is
        // not aggressive.
        float d = row.d < 0 ? s + 0.1f + row.d : row.d;
        zombie->moveByPathDistance(d);
        expectBools(bools(*zombie->anm), row.walk, row.run, row.attack, row.why);
        expectBools(bools(*zombie->anm1), row.walk, row.run, row.attack,
                    std::string(row.why) + " (mirrored on the far model)");
        // A zombie that is not aggressive moves 0.3 faster than its drawn speed: a walkspeed of
        // 1.5 gives the agent 1.8. Crawling and striking take no such addition.
        float boost = row.agressive ? 0 : 0.3f;
        float speed = row.speed == MoveRow::walking   ? zombie->walkspeed + boost
                      : row.speed == MoveRow::running ? zombie->runspeed + boost
                      : row.speed == MoveRow::crawl   ? 0.2f
                                                      : 0.1f;
        EXPECT_FLOAT_EQ(ai->speed(), speed) << row.why;
        EXPECT_FLOAT_EQ(ai->angularSpeed(), row.angular) << row.why;
    }
}

TEST_F(ZombieNormalTest, SpeedsAreDrawnAtCreationWithinTheirRanges) {
    // Creation adds 0.4 to 0.6 to walking and 0.6 to 1.4 to running (office: 1 and 3).
    for (int i = 0; i < 20; ++i) {
        // The speeds are random, so twenty zombies are drawn to sample the ranges.
        auto* z = spawn(kZombieOffice, {float(i), 0, 40})->getComponent<ZombieNormal>();
        EXPECT_GE(z->walkspeed, 1.4f - 1e-5f);
        EXPECT_LE(z->walkspeed, 1.6f + 1e-5f);
        EXPECT_GE(z->runspeed, 3.6f - 1e-5f);
        EXPECT_LE(z->runspeed, 4.4f + 1e-5f);
        float m = z->anm->getFloat("runspeed");
        // The animation rate grows by a fifth of what was added to the office zombie's base of 3:
        // a runspeed of 4 gives 1.2.
        EXPECT_NEAR(m, 1 + (z->runspeed - 3) / 5, 1e-5f)
            << "the running animation follows the speed";
        EXPECT_FLOAT_EQ(z->anm->getFloat("walkspeed"), z->walkspeed);
        EXPECT_FLOAT_EQ(z->anm1->getFloat("runspeed"), m);
    }
}

TEST_F(ZombieNormalTest, GroanTimerPlaysOnlyWhenItRunsOutAndTheVoiceIsIdle) {
    // A voice that is already playing would hold the timer, so it has to be silent before the
    // countdown can be checked.
    zombie->voice->stop();
    zombie->waittime = 0.5f;
    zombie->moveByPathDistance(40);
    // One call takes one physics step of 0.02 s off the timer.
    EXPECT_NEAR(zombie->waittime, 0.48f, 1e-5f);
    EXPECT_FALSE(zombie->voice->isPlaying());

    zombie->waittime = 0;
    zombie->moveByPathDistance(40);
    EXPECT_TRUE(zombie->voice->isPlaying()) << "groaned";
    // Groaning also draws the next pause, between 1.1 and 3 s.
    EXPECT_GE(zombie->waittime, 1.1f);
    EXPECT_LE(zombie->waittime, 3.0f);

    float held = zombie->waittime;
    zombie->moveByPathDistance(40);
    EXPECT_FLOAT_EQ(zombie->waittime, held) << "a busy voice holds the timer";
}

TEST_F(ZombieNormalTest, PathDistanceRoundAWallDecidesTheGait) {
    // 22 m straight ahead but the wall makes the path longer than D = 25: it walks.
    build({0, 0, 0}, [](Scene& s) { addWall(s, {0, 0, 11}, {40, 2.5f, 0.6f}); });
    // Round either end of the 40 m wall the way is two legs of roughly 23 m, about 46 m in all. A
    // wider wall could push it past 50, where the zombie runs again and the test would fail.
    auto* z = spawn(kZombieBrute, {0, 0, 22}, {0, 0, -1})->getComponent<ZombieNormal>();
    z->startwait = 0;
    steps(10);
    EXPECT_GT(z->ai->remainingDistance(), 25.0f);
    EXPECT_TRUE(z->anm->getBool("walk"));
    EXPECT_FALSE(z->anm->getBool("run"));

    // Same kind at the same place without the wall, so the path alone explains the change of gait.
    build({0, 0, 0});
    z = spawn(kZombieBrute, {0, 0, 22}, {0, 0, -1})->getComponent<ZombieNormal>();
    z->startwait = 0;
    steps(10);
    EXPECT_LT(z->ai->remainingDistance(), 25.0f);
    EXPECT_TRUE(z->anm->getBool("run")) << "the open ground is inside D";
}

TEST_F(ZombieNormalTest, WakesAfterTwoSecondsThenChasesAndStrikes) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieWorker, {0, 0, 1.3f}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    const Vec3 start = o->transform().position();
    // 1.9 s here and 2.1 s after the next ten steps, so the waking at 2 s falls between the two
    // checks.
    steps(95);  // 1.9 s
    EXPECT_LT(flatDistance(o->transform().position(), start), 0.01f) << "stands still while waking";
    EXPECT_FLOAT_EQ(z->ai->speed(), 0);
    EXPECT_TRUE(blows.empty());
    EXPECT_FALSE(z->anm->getBool("attack"));
    steps(10);
    EXPECT_TRUE(z->anm->getBool("walk"))
        << "awake at the stopping distance: shuffles for its first second";
    EXPECT_FALSE(z->anm->getBool("attack"));
    // Brings the clock to 3.1 s, just past the first second of shuffling.
    steps(50);
    EXPECT_TRUE(z->anm->getBool("attack")) << "then strikes";
    steps(100);
    ASSERT_FALSE(blows.empty()) << "the strike animation landed a blow";
    EXPECT_FLOAT_EQ(blows[0], 40);
    // The blow must name the zombie's own object as its sender.
    EXPECT_EQ(blowSenders[0], o);
}

TEST_F(ZombieNormalTest, ZombieFarAwayRunsAroundTheWallToThePlayer) {
    build({0, 0, 0}, [](Scene& s) { addWall(s, {0, 0, 12}, {30, 2.5f, 0.6f}); });
    GameObject* o = spawn(kZombieJogger, {0, 0, 26}, {0, 0, -1});
    // The way round the 30 m wall is about 40 m. With the waking time taken off, the zombie must
    // average nearly 3 m/s, so a slower kind would not arrive in time.
    seconds(16);
    EXPECT_LT(flatDistance(o->transform().position(), player->transform().position()), 2.5f);
    EXPECT_FALSE(blows.empty());
}

TEST_F(ZombieNormalTest, WallBeforeThePlayerStopsTheBlow) {
    // The player is 1.6 m ahead; a thin wall (not in the navmesh) stands between.
    build({0, 0, 0}, [](Scene& s) { addWall(s, {0, 0, 0.9f}, {4, 3, 0.1f}, false); });
    GameObject* o = spawn(kZombieBrute, {0, 0, 1.9f}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    steps(1);
    // A marker that differs from the 2 a landed blow sets, so an untouched pause can be
    // recognised.
    z->waitattack = 0.25f;
    z->attack();
    EXPECT_TRUE(blows.empty());
    EXPECT_FLOAT_EQ(z->waitattack, 0.25f) << "a missed blow leaves the pause alone";
    EXPECT_FLOAT_EQ(shake->_trauma, 0);

    // The same attack without the wall must land, which shows that the wall stopped the first one
    // and not distance or facing.
    build({0, 0, 0});
    o = spawn(kZombieBrute, {0, 0, 1.9f}, {0, 0, -1});
    z = o->getComponent<ZombieNormal>();
    steps(1);
    z->attack();
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_FLOAT_EQ(blows[0], 40);
    // A blow that lands starts the pause during which the zombie shuffles instead of striking.
    EXPECT_FLOAT_EQ(z->waitattack, 2);
    // The camera shake is drawn between 0.2 and 0.4, so just the range can be checked.
    EXPECT_GE(shake->_trauma, 0.2f - 1e-5f);
    EXPECT_LE(shake->_trauma, 0.4f + 1e-5f);
}

TEST_F(ZombieNormalTest, AggressiveZombieStrikesWithoutPause) {
    build({0, 0, 0});
    auto* z = spawn(kZombieJogger, {0, 0, 1.5f}, {0, 0, -1})->getComponent<ZombieNormal>();
    z->startwait = 0;
    // Six seconds. Landed blows set waitattack, but an aggressive zombie does not wait for it.
    steps(300);
    EXPECT_GE(blows.size(), 3u) << "blows land one after another";
    EXPECT_TRUE(z->anm->getBool("attack"));
    EXPECT_FALSE(z->anm->getBool("walk")) << "no shuffling pause";
}

TEST_F(ZombieNormalTest, StrikeOriginFollowsThePlayerOnlyInFront) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombiePolice, {0, 0, 1.4f}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    z->startwait = 0;
    steps(1);
    // Seen from the zombie, the player now stands about 30 degrees to the side, well inside the 89
    // degree limit.
    player->transform().setPosition({0.8f, 1, 0});
    // A distance of 0 is inside the strike limit, where the origin is aimed.
    z->moveByPathDistance(0);
    Vec3 aim = z->hitpoint->transform().forward();
    Vec3 feetLevel{0.8f, o->transform().position().y, 0};
    Vec3 want = glm::normalize(feetLevel - z->hitpoint->transform().position());
    EXPECT_GT(glm::dot(aim, want), 0.99f) << "points at the player's feet level";

    // Turned away by hand, so that the next call has to reset the origin instead of following the
    // player.
    z->hitpoint->transform().setLocalEulerAngles({0, 120, 0});
    z->moveByPathDistance(0);
    EXPECT_NEAR(glm::angle(z->hitpoint->transform().localRotation()), 0, 1e-4f)
        << "outside 89 degrees the origin looks straight ahead again";
}

TEST_F(ZombieNormalTest, BodyCapsuleStandsUpOnlyWhileStriking) {
    build({0, 0, 0});
    auto* z = spawn(kZombieBrute, {0, 0, 1.3f}, {0, 0, -1})->getComponent<ZombieNormal>();
    ASSERT_FALSE(z->anm1) << "the rule is for zombies with one model";
    // The hunched centre keeps the authored x, but sits at a height of 0.14 with no offset along
    // z.
    EXPECT_EQ(z->colidnew, (Vec3{z->coliddef.x, 0.14f, 0}));
    steps(2);
    EXPECT_EQ(z->colid->direction(), CapsuleCollider::Axis::z) << "hunched while waking";
    EXPECT_EQ(z->colid->center(), z->colidnew);
    z->startwait = 0;
    // Without this the zombie would shuffle for its first second and not be striking after 20
    // steps, which are 0.4 s.
    z->waitattack = 0;
    steps(20);
    // Stops the test if the strike state was not reached, since the capsule checks below would
    // then say nothing about striking.
    ASSERT_EQ(z->anm->currentStateName(0), "atk");
    EXPECT_EQ(z->colid->direction(), CapsuleCollider::Axis::y);
    EXPECT_EQ(z->colid->center(), z->coliddef);

    // A zombie with a far model keeps its capsule upright even while waking.
    auto* twoModels = spawn(kZombieOffice, {5, 0, 5})->getComponent<ZombieNormal>();
    steps(2);
    EXPECT_EQ(twoModels->colid->direction(), CapsuleCollider::Axis::y) << "left as authored";
}

}  // namespace
}  // namespace ob::game::test
