/*
 * Runs a boss fight in a small built scene and checks health, stages, damage, staggering, death,
 * chasing and striking. The difficulty has to be saved before the crab is spawned, because its
 * health is taken from it. The crab then waits until startit() is called. Tests hurt it through
 * instBlood() or expl(), or write its fields directly, and then run frames, since health falls at
 * once but the stage follows in the crab's next frame. What the crab pays and deals is read from
 * the fixture's lists of coins and blows, which tests clear where earlier entries would spoil a
 * count.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "game/content/SoundBank.h"
#include "game/enemies/CrabMonster.h"
#include "game/enemies/CrabMonsterModel.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"

namespace ob::game::test {
namespace {

// Holds the boss bar next to the fixture's player, coins and blows. Each call of arena() builds a
// new scene and replaces the bar, so a crab from an earlier call must not be used afterwards.
class CrabMonsterTest : public EnemyFixture {
  protected:
    // The player at the origin, the crab `distance` metres north facing it,
    // a boss bar, and the creation step run.
    CrabMonster* arena(Difficulty difficulty, float distance = 30) {
        save::store().save(keys::difficulty, difficulty);
        build({0, 0, 0}, [this](Scene& s) {
            ui::Canvas& canvas = ui::createCanvas(s, "HUD Canvas");
            bar = &ui::createSlider(canvas.gameObject(), "Boss Health", {0, 0}, {800, 30}, 0, 1, 1);
            addMusicPlayer(s);
        });
        steps(1);
        // The music needs a clip before the crab appears. Otherwise the later check that its
        // creation leaves the player with no clip would pass without proving anything.
        if (BGMPlayer* music = BGMPlayer::thisone.get(); music && music->thisAud)
            music->thisAud->setClip(SoundBank::shared().get("music_nightcity"));
        GameObject* o = spawn(kCrabMonsterTemplate, {0, 0, distance}, {0, 0, -1});
        auto* crab = o ? o->getComponent<CrabMonster>() : nullptr;
        // Null means the template could not be spawned or carries no CrabMonster. Callers assert
        // on it before touching the crab.
        if (!crab) return nullptr;
        // The bar has to be attached before the next step, in which the crab writes its health to
        // it. It was made with a range of 0 to 1, and after this step it reads, for example, 5000
        // of 5000.
        crab->healthBar = bar;
        steps(1);
        return crab;
    }
    // Health set by hand, then one frame of the fight.
    void setHealthAndRun(CrabMonster& crab, int health) {
        // Writing the field skips instBlood(), so no coins are paid and no effect is spawned. The
        // frame that follows is what brings the stage up to date.
        crab.health = health;
        steps(1);
    }

    ui::Slider* bar = nullptr;
};

TEST_F(CrabMonsterTest, HealthAndItsBarComeFromTheDifficulty) {
    const struct {
        Difficulty difficulty;
        int health;
    } rows[] = {{Difficulty::easy, 5000},
                {Difficulty::med, 6000},
                {Difficulty::hard, 8000},
                {static_cast<Difficulty>(7), 8000}};  // a corrupt save plays as hard
    for (const auto& row : rows) {
        CrabMonster* crab = arena(row.difficulty);
        ASSERT_NE(crab, nullptr);
        EXPECT_EQ(crab->health, row.health) << static_cast<int>(row.difficulty);
        EXPECT_EQ(crab->maxhealth, row.health);
        EXPECT_FLOAT_EQ(bar->maxValue(), static_cast<float>(row.health));
        EXPECT_FLOAT_EQ(bar->value(), static_cast<float>(row.health));
        EXPECT_EQ(crab->stage, 1);
        EXPECT_FALSE(crab->canStart) << "it waits for the scene to start the fight";
    }
}

// The bounds are strict. With 5000 health, 3300 is still stage 1 and 3299 is stage 2; 1650 is
// still stage 2 and 1649 is stage 3. One big hit may skip a stage (1600 from stage 1 gives 3), and
// health above a bound never lowers the stage (4000 from stage 3 stays 3).
TEST_F(CrabMonsterTest, StagesFollowHealthAndNeverGoBack) {
    // t = (maxhealth / 100) * 33: 1650 for 5000, 1980 for 6000, 2640 for 8000.
    const struct {
        int health, maxhealth, stageBefore, stageAfter;
    } rows[] = {{3400, 5000, 1, 1}, {3299, 5000, 1, 2}, {3300, 5000, 1, 1}, {1650, 5000, 2, 2},
                {1649, 5000, 2, 3}, {1600, 5000, 1, 3}, {3959, 6000, 1, 2}, {1979, 6000, 2, 3},
                {5000, 8000, 2, 2}, {4000, 5000, 3, 3}, {-20, 5000, 1, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(CrabMonster::stageFor(r.health, r.maxhealth, r.stageBefore), r.stageAfter)
            << r.health << " of " << r.maxhealth << " from stage " << r.stageBefore;
}

TEST_F(CrabMonsterTest, HitsChangeTheStageInTheFrameTheyLand) {
    CrabMonster* crab = arena(Difficulty::easy);
    ASSERT_NE(crab, nullptr);
    crab->startit();
    setHealthAndRun(*crab, 3400);
    EXPECT_EQ(crab->stage, 1);
    // 3400 - 110 = 3290. Health and the bar are checked before any frame runs, the stage only
    // after one.
    crab->instBlood({0, 2, 28}, {0, 0, -1}, 110);
    EXPECT_EQ(crab->health, 3290);
    EXPECT_FLOAT_EQ(bar->value(), 3290);
    steps(1);
    EXPECT_EQ(crab->stage, 2) << "3290 is below 2t = 3300";
    crab->instBlood({0, 2, 28}, {0, 0, -1}, 1690);
    steps(1);
    EXPECT_EQ(crab->stage, 3) << "1600 goes from stage 2 straight to 3";
    steps(2);
    EXPECT_EQ(crab->anm->getInteger("stage"), 3);
}

TEST_F(CrabMonsterTest, BulletsPayTenAndSparkOnArmourThenBleed) {
    CrabMonster* crab = arena(Difficulty::easy);
    ASSERT_NE(crab, nullptr);
    crab->metal = "Spark";
    crab->blood = "Blood";
    // Both effects are found by template name, so the templates must be registered before the
    // first hit. Empty ones will do, because only the spawned children are counted.
    engine->addTemplate("Spark", [](GameObject&) {});
    engine->addTemplate("Blood", [](GameObject&) {});
    auto children = [&](std::string_view name) {
        int n = 0;
        for (Transform* t : crab->transform().children())
            if (t->gameObject().name().starts_with(name)) ++n;
        return n;
    };
    crab->instBlood({0, 2, 28}, {0, 0, 0}, 32);
    EXPECT_EQ(children("Spark"), 1);
    crab->stage = 3;
    crab->instBlood({0, 2, 28}, {0, 0, 0}, 32);
    EXPECT_EQ(children("Blood"), 1) << "stage 3 bleeds";
    // Each hit pays 10 whatever its damage: two hits of 32 pay 10 twice and cost 64 health.
    EXPECT_EQ(coins, (std::vector<int>{10, 10}));
    EXPECT_EQ(crab->health, 5000 - 64);
}

TEST_F(CrabMonsterTest, ExplosionsStaggerForThreeSecondsAndCostTheirDamage) {
    const struct {
        int dmg;  // a rocket passes 60, a barrel within 3 m 1000
        int stageBefore;
    } rows[] = {{60, 3}, {1000, 1}};
    // Neither row changes stage by itself. Stage 3 is set by hand at full health and holds because
    // stages never go back; 5000 - 1000 = 4000 is still above the 3300 where stage 2 begins.
    for (const auto& row : rows) {
        CrabMonster* crab = arena(Difficulty::easy);
        ASSERT_NE(crab, nullptr);
        crab->startit();
        crab->stage = row.stageBefore;
        steps(5);
        int before = crab->health;
        crab->expl(row.dmg);
        EXPECT_EQ(crab->health, before - row.dmg);
        EXPECT_FALSE(crab->canStart);
        EXPECT_FLOAT_EQ(crab->agent->speed(), 0);
        EXPECT_TRUE(crab->anm->getBool("explosion"));
        seconds(0.35);
        EXPECT_FALSE(crab->anm->getBool("explosion")) << "the flinch lasts 0.3 s of real time";
        // 0.35 + 2.5 = 2.85 s since the blast, just short of the 3 s stagger. The 0.3 s further
        // down brings it to 3.15 s, just past it.
        seconds(2.5);
        EXPECT_FALSE(crab->canStart) << "then 2.7 s of game time";
        EXPECT_FLOAT_EQ(crab->agent->speed(), 0) << "it stands while staggered";
        seconds(0.3);
        EXPECT_TRUE(crab->canStart) << "back to the fight after 3 s";
        EXPECT_EQ(crab->stage, row.stageBefore);
    }
}

TEST_F(CrabMonsterTest, ABlastBeforeTheFightLeavesItWaiting) {
    CrabMonster* crab = arena(Difficulty::easy);
    ASSERT_NE(crab, nullptr);
    crab->expl(1000);
    EXPECT_EQ(crab->health, 4000);
    // Longer than the 3 s stagger, so a recovery that switched the fight on regardless of whether
    // it had begun would show here.
    seconds(3.5);
    EXPECT_FALSE(crab->canStart) << "only the scene starts the fight";
    crab->startit();
    steps(1);
    EXPECT_TRUE(crab->canStart);
}

TEST_F(CrabMonsterTest, DeathPaysOnceOpensTheWayOutAndShowsTheMessageLater) {
    CrabMonster* crab = arena(Difficulty::easy);
    ASSERT_NE(crab, nullptr);
    GameObject& door = engine->activeScene()->create("Door");
    auto& doorBox = door.addComponent<BoxCollider>();
    doorBox.setTrigger(true);
    // The collider starts disabled, and the second door and the message start inactive, so each
    // change checked below must come from the death.
    doorBox.setEnabled(false);
    GameObject& door2 = engine->activeScene()->create("Door2");
    door2.setActive(false);
    GameObject& message = engine->activeScene()->create("Message");
    message.setActive(false);
    crab->door = &door;
    crab->door2 = &door2;
    crab->message = &message;
    crab->startit();
    steps(2);
    coins.clear();
    // 6000 is more than the full 5000 health, so one hit kills. It pays its usual 10 first and the
    // death then adds 200, in that order.
    crab->instBlood({0, 2, 28}, {0, 0, 0}, 6000);
    steps(1);
    EXPECT_TRUE(crab->deadd);
    EXPECT_EQ(coins, (std::vector<int>{10, 200}));
    EXPECT_TRUE(door2.activeSelf());
    EXPECT_TRUE(doorBox.enabled());
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "the bar hides";
    EXPECT_TRUE(crab->agent->isStopped());
    EXPECT_FALSE(message.activeSelf());
    seconds(2.8);
    EXPECT_TRUE(message.activeSelf()) << "the victory message 2.7 s after death";

    // Dead: a second death, an explosion and the fight's frame do nothing; bullets still pay.
    coins.clear();
    int health = crab->health;
    // Called directly to show that the reward is not paid twice: the list checked below holds the
    // bullet's 10 and no second 200.
    crab->die();
    crab->expl(1000);
    EXPECT_EQ(crab->health, health) << "an explosion after death does nothing";
    crab->instBlood({0, 2, 28}, {0, 0, 0}, 32);
    EXPECT_EQ(coins, (std::vector<int>{10}));
    steps(3);
    EXPECT_FALSE(crab->canStart);
}

// The stage is set by hand and attack() is called directly, without starting the fight, so chasing
// and animation play no part. The expected blows are 30, 60 and 90.
TEST_F(CrabMonsterTest, StrikeOnThePlayerDealsThirtyPerStageAndSlowsTheClaw) {
    for (int stage : {1, 2, 3}) {
        // The strike origin sits 2.2 m ahead of the crab's middle; the player 2.5 m beyond it.
        CrabMonster* crab = arena(Difficulty::easy, 4.7f);
        ASSERT_NE(crab, nullptr);
        crab->stage = stage;
        blows.clear();
        blowSenders.clear();
        // Physics queries work on the collider poses last handed to physics, so moved transforms
        // are synced before the strike looks for the player.
        Physics::syncTransforms();
        // Aimed by hand, because no frame of the fight has run to turn the strike towards the
        // player.
        crab->hitpoint->transform().lookAt(player->transform().position());
        crab->attack();
        ASSERT_EQ(blows.size(), 1u) << "one blow however many rays would reach";
        EXPECT_FLOAT_EQ(blows[0], 30.0f * stage);
        EXPECT_EQ(blowSenders[0], &crab->gameObject());
        EXPECT_FLOAT_EQ(crab->anm->speed(), 0.3f);
        seconds(0.85);
        EXPECT_FLOAT_EQ(crab->anm->speed(), 1) << "the claw slows for 0.8 s";
    }
}

// The strike origin is 2.2 m ahead of the crab, which leaves 7.0 - 2.2 = 4.8 m to the player,
// beyond the 4 m reach. The animation speed stays at 1, so only a strike that lands slows the
// claw.
TEST_F(CrabMonsterTest, StrikeBeyondFourMetresMisses) {
    CrabMonster* crab = arena(Difficulty::easy, 7.0f);
    ASSERT_NE(crab, nullptr);
    Physics::syncTransforms();
    crab->hitpoint->transform().lookAt(player->transform().position());
    crab->attack();
    EXPECT_TRUE(blows.empty());
    EXPECT_FLOAT_EQ(crab->anm->speed(), 1);
}

TEST_F(CrabMonsterTest, ItChasesThenStopsToStrikeAndRunsFasterInLaterStages) {
    CrabMonster* crab = arena(Difficulty::easy);
    ASSERT_NE(crab, nullptr);
    steps(100);
    EXPECT_NEAR(flatDistance(crab->transform().position(), {0, 0, 30}), 0, 0.01f)
        << "it waits until the fight starts";
    crab->startit();
    EXPECT_TRUE(crab->anm->getBool("start"));
    // The opening roar keeps it still (canrunn), then it comes at stage 1's pace.
    seconds(2.5);
    EXPECT_FLOAT_EQ(crab->agent->speed(), crab->speeds[0]);
    // 3000 lies below 3300 but not below 1650, so the crab enters stage 2 and not stage 3.
    crab->health = 3000;
    steps(2);
    EXPECT_EQ(crab->stage, 2);
    seconds(2.5);  // its stage roar
    EXPECT_FLOAT_EQ(crab->agent->speed(), crab->speeds[1]);
    // Time enough to cover the rest of the 30 m at stage 2's speed and to land a blow.
    seconds(8);
    EXPECT_TRUE(crab->anm->getBool("attack")) << "it reached the player";
    EXPECT_FLOAT_EQ(crab->agent->speed(), 0);
    EXPECT_FALSE(blows.empty()) << "and its claws landed";
}

TEST_F(CrabMonsterTest, CreationStopsTheMusicAndTheSavedProgressRisesToSix) {
    // The saved level is raised to at least 6 and never lowered: 0 and 5 become 6, while 9 stays
    // 9.
    const struct { int before, after; } rows[] = {{0, 6}, {5, 6}, {6, 6}, {9, 9}};
    for (const auto& row : rows) {
        CrabMonster* crab = arena(Difficulty::med);
        ASSERT_NE(crab, nullptr);
        save::store().save(keys::unlockedlevels, row.before);
        crab->lvlUpgrade();
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), row.after) << row.before;
    }
    CrabMonster* crab = arena(Difficulty::med);
    ASSERT_NE(crab, nullptr);
    ASSERT_TRUE(BGMPlayer::thisone && BGMPlayer::thisone->thisAud);
    EXPECT_EQ(BGMPlayer::thisone->thisAud->clip(), nullptr) << "the level's music stops";
    crab->timezero();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The time scale is global, so leaving it at 0 would freeze game time for whatever runs next
    // in the same process.
    Time::setTimeScale(1);
}

}  // namespace
}  // namespace ob::game::test
