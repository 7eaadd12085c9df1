// The night city's waves: set-up, spawning behind the player, health per
// difficulty and mode, wave advances, the storm, the boss wave and the win.
#include <algorithm>

#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "missions/nightcity/NightCityFixture.h"

namespace ob::game::test {
namespace {

class NightCityWaves : public NightCityFixture {};

TEST_F(NightCityWaves, SetUpSpawnsOneZombieOfTheFirstTwoKindsWithFullHealthAndCountsIt) {
    build({});
    std::vector<StandInWalker*> first = walkers();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->health, nightcityController::kSetUpZombieHealth);
    std::string name = first[0]->gameObject().name();
    // Either kind is accepted, so the test does not depend on which one the fixture's random seed
    // picks.
    EXPECT_TRUE(name == walkerName(0) + "(Clone)" || name == walkerName(1) + "(Clone)") << name;
    EXPECT_EQ(controller->curalivezombies, 1);
    EXPECT_EQ(controller->zombieinstThislevel, 1);
    EXPECT_EQ(label->text, "Wave 1");
    EXPECT_EQ(controller->areaunlocked, std::vector<bool>({true}));
}

TEST_F(NightCityWaves, StoryWaveOneSpawnsEighteenMoreAfterTheSetUpZombie) {
    build({});
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 19; }, 60));
    seconds(10);  // nothing more comes once the wave is spawned out
    // No corpse was removed, so the walkers in the scene and the alive counter have to agree.
    EXPECT_EQ(walkers().size(), 19u);
    EXPECT_EQ(controller->curalivezombies, 19);
}

// Both bounds are inclusive; the gap between them is the random part of the health.
struct HealthCase {
    Difficulty difficulty;
    bool survival;
    int wave;
    int low, high;
};

TEST_F(NightCityWaves, SpawnedHealthFollowsDifficultyModeAndWave) {
    // The story rows fit a base of 40, 70 or 100 by difficulty, plus 5 per wave, plus a random
    // part below the wave number: hard on wave 5 gives 100 + 25 + 0..4, so 125 to 129.
    const HealthCase cases[] = {
        {Difficulty::easy, false, 1, 45, 45},  // 40 + 5 + 0
        {Difficulty::med, false, 1, 75, 75},
        {Difficulty::hard, false, 1, 105, 105},
        {Difficulty::easy, false, 4, 60, 63},  // 40 + 20 + 0..3
        {Difficulty::hard, false, 5, 125, 129},
        {Difficulty::hard, true, 1, 51, 51},    // 40 + 1 + 0 + 10: difficulty has no say
        {Difficulty::easy, true, 6, 71, 76},    // 40 + 6 + 0..5 + 25
        {Difficulty::med, true, 11, 101, 111},  // 40 + 11 + 0..10 + 50
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << static_cast<int>(c.difficulty)
                                        << " survival " << c.survival << " wave " << c.wave);
        CityLayout layout;
        layout.difficulty = c.difficulty;
        layout.survival = c.survival;
        build(layout);
        // The wave is set by hand after the set-up zombie has spawned, so only later spawns take
        // their health from it. A quota of 40 keeps the wave from spawning out before the twelve
        // waited for below.
        controller->curlevel = c.wave;
        controller->curlevelzombies = 40;
        ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel >= 12; }, 60));
        std::vector<StandInWalker*> all = walkers();
        for (StandInWalker* w : all) {
            // The set-up zombie has a fixed health that does not come from the case's formula, so
            // it is left out.
            if (w->health == nightcityController::kSetUpZombieHealth) continue;
            EXPECT_GE(w->health, c.low);
            EXPECT_LE(w->health, c.high);
        }
    }
}

TEST_F(NightCityWaves, NeverSpawnsInFrontOfOrLevelWithThePlayer) {
    CityLayout layout;
    // Ahead and exactly to the side (dot product 0) of a player looking down +Z.
    layout.areas = {{{0, 0, 10}, {10, 0, 0}, {-10, 0, 0}}, {{0, 0, -10}}};
    // The second area's point does lie behind the player, but only area 0 starts open, so a spawn
    // there would fail the count as well.
    build(layout);
    // The set-up zombie ignores facing; after it, nothing may come from area 0.
    seconds(20);
    EXPECT_EQ(controller->zombieinstThislevel, 1);
    // From z = 20 the points at z = 10 and z = 0 all give a negative dot product with the +Z view,
    // so area 0 can spawn again.
    player->transform().setPosition({0, 0, 20});  // every point is behind now
    EXPECT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 3; }, 10));
}

TEST_F(NightCityWaves, OnlyOpenAreasSpawnAndAnUnlockedAreaJoinsAtOnce) {
    CityLayout layout;
    layout.areas = {{{0, 0, -10}}, {{0, 0, -30}}, {{0, 0, -50}}};
    build(layout);
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 8; }, 60));
    for (StandInWalker* w : walkers()) EXPECT_EQ(w->transform().position().z, -10);

    // The flags are checked with no frame in between, so the event has to open the area
    // synchronously.
    ZombieRecord::Unlockarea.raise(2);
    EXPECT_EQ(controller->areaunlocked, std::vector<bool>({true, false, true}));
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 19; }, 60));
    bool fromArea2 = false;
    for (StandInWalker* w : walkers()) {
        EXPECT_NE(w->transform().position().z, -30);
        fromArea2 = fromArea2 || w->transform().position().z == -50;
    }
    EXPECT_TRUE(fromArea2);
    ZombieRecord::Unlockarea.raise(7);  // no such area: ignored
    EXPECT_EQ(controller->areaunlocked.size(), 3u);
}

TEST_F(NightCityWaves, TheWaveAdvancesOnlyWithTheLastRemovalAfterSpawningIsComplete) {
    build({});
    seconds(10);
    removeAllCorpses();  // every zombie so far is gone, but the wave is still spawning
    EXPECT_EQ(controller->curalivezombies, 0);
    seconds(6);
    EXPECT_EQ(controller->curlevel, 1);

    // The counter holds every spawn of the wave, including the zombies already removed, so it
    // still climbs to 19.
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 19; }, 80));
    std::vector<StandInWalker*> left = walkers();
    // Stops one short of the end to leave a single straggler; writing i + 1 avoids the unsigned
    // wrap that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < left.size(); ++i) removeCorpse(left[i]);
    seconds(6);
    EXPECT_EQ(controller->curlevel, 1);   // one straggler still walks
    EXPECT_TRUE(left.back()->agressive);  // and it has been sent for the player

    removeCorpse(left.back());
    // The level number and the spawn stop change inside the event itself, while the label keeps
    // its old text until its animation.
    EXPECT_EQ(controller->curlevel, 2);
    EXPECT_FALSE(controller->caninst);
    EXPECT_EQ(label->text, "Wave 1");
    // The clip starts 1 s after the last removal and lasts 1.2 s: this check falls 0.1 s into it,
    // the next at 2.3 s, just after its end. The 3 s break then ends at about 5.2 s, inside the 4
    // s allowed.
    seconds(1.1);
    EXPECT_TRUE(label->gameObject().getComponent<Animation>()->isPlaying());
    seconds(1.2);
    EXPECT_EQ(label->text, "2");
    ASSERT_TRUE(runUntil([&] { return controller->caninst; }, 4));
    // The advance resets the spawn counter, so unlike wave 1 no set-up zombie counts towards the
    // 22.
    EXPECT_EQ(controller->zombieinstThislevel, 0);
    EXPECT_EQ(controller->curlevelzombies, 22);
    EXPECT_EQ(controller->maxzombies, 5);
}

TEST_F(NightCityWaves, StoryLabelsAndTemplatesPerWave) {
    build({});
    // Sizes are 20 plus the new wave's number. Clearing wave 4 is left out because it leads to the
    // boss wave, which has its own test.
    struct Expect {
        int clearedWave;
        const char* label;
        int maxzombies;
        int size;
    } table[] = {{1, "2", 5, 22}, {2, "3", 6, 23}, {3, "4", 7, 24}};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.clearedWave);
        // clearWave overwrites the counters, so the rows can share one scene whatever the previous
        // row left behind.
        clearWave(e.clearedWave);
        waitOutAdvance();
        EXPECT_EQ(label->text, e.label);
        EXPECT_EQ(controller->maxzombies, e.maxzombies);
        EXPECT_EQ(controller->curlevelzombies, e.size);
    }
}

TEST_F(NightCityWaves, CrawlerWaveSpawnsOnlyCrawlersAndNeverHurriesTheLastOne) {
    build({});
    clearWave(2);
    waitOutAdvance();
    removeAllCorpses();
    // clearWave counted a death without removing the set-up walker, so removing that walker raised
    // one death too many. Zero brings the counter back in line with the empty scene.
    controller->curalivezombies = 0;
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 23; }, 60));
    std::vector<StandInWalker*> crawlers = walkers();
    for (StandInWalker* w : crawlers) EXPECT_EQ(w->gameObject().name(), kCrawler + "(Clone)");
    for (std::size_t i = 0; i + 1 < crawlers.size(); ++i) removeCorpse(crawlers[i]);
    seconds(4);
    ASSERT_EQ(controller->curalivezombies, 1);
    EXPECT_FALSE(crawlers.back()->agressive);
}

TEST_F(NightCityWaves, StormComesWithWaveThreeAndStopsWithWaveFour) {
    build({});
    clearWave(2);
    waitOutAdvance();
    ASSERT_TRUE(controller->curThunderstorm);
    GameObject* storm = controller->curThunderstorm.get();
    EXPECT_EQ(storm->transform().position(), nightcityController::kStormPosition);
    auto* weather = storm->getComponent<thunderStormController>();
    EXPECT_TRUE(weather->canlap);

    clearWave(3);
    waitOutAdvance();
    // canlap drops as soon as the storm is told to stop, but its object lives on while the stopall
    // sequence runs, so the pointer taken earlier can still be read here.
    EXPECT_FALSE(weather->canlap);
    EXPECT_TRUE(weather->isSequenceRunning("stopall"));
    seconds(10.1);
    EXPECT_FALSE(controller->curThunderstorm);
}

TEST_F(NightCityWaves, BossWavePlaysTheCutsceneAndCountsTheBossAsTheOneAlive) {
    build({});
    clearWave(4);
    waitOutAdvance();
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_FALSE(controller->caninst);
    // The cutscene lasts 8 s and starts about 0.2 s before the advance wait ends. This wait
    // therefore stops at roughly 7.8 s, and the 0.6 s allowed next spans its end.
    seconds(7.6);
    EXPECT_FALSE(controller->caninst);
    ASSERT_TRUE(runUntil([&] { return controller->caninst; }, 0.6));
    EXPECT_EQ(controller->curalivezombies, 1);
    // The counter starts at 10 of 15, which leaves five walkers to spawn beside the boss.
    EXPECT_EQ(controller->zombieinstThislevel, 10);
    EXPECT_EQ(controller->curlevelzombies, 15);
    EXPECT_TRUE(controller->curThunderstorm);
    EXPECT_EQ(label->text, "5");
}

TEST_F(NightCityWaves, WinningTheStoryEndsTheMissionAndNeverLowersTheUnlockedLevels) {
    const struct {
        int saved;
        int after;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {4, 4}};
    for (auto c : cases) {
        SCOPED_TRACE(c.saved);
        save::store().save(keys::unlockedlevels, c.saved);
        build({});
        // The win is handled inside the event, so there is no advance to wait out before the
        // checks.
        clearWave(5);
        EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), c.after);
        frames(1);
        EXPECT_EQ(engine->findObjectOfType<nightcityController>(), nullptr);
        ZombieRecord::ZombieDie();  // no controller listens any more
    }
}

TEST_F(NightCityWaves, TheLastZombieFallingAfterThePlayerDiedWinsNothing) {
    save::store().save(keys::unlockedlevels, 1);
    build({});
    bl_DamageDelegate::OnDie();
    // Read after the death, so anything the death itself paid is already in the figure compared
    // below.
    const int gold = save::store().load<int>(keys::gold);
    clearWave(5);
    EXPECT_NE(hud->gameovrtxt->text, "Mission Completed!");
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 1) << "a death unlocks nothing";
    EXPECT_EQ(save::store().load<int>(keys::gold), gold) << "the rewards went in once";
    frames(1);
    EXPECT_EQ(engine->findObjectOfType<nightcityController>(), nullptr);
}

TEST_F(NightCityWaves, SurvivalWavesCountOnWithStormsEverySeventhWave) {
    CityLayout layout;
    layout.survival = true;
    build(layout);
    clearWave(1);
    waitOutAdvance();
    EXPECT_EQ(label->text, "Wave 2");
    EXPECT_EQ(controller->curlevelzombies, 22);
    EXPECT_FALSE(controller->curThunderstorm);

    clearWave(6);
    waitOutAdvance();
    EXPECT_EQ(label->text, "Wave 7");
    ASSERT_TRUE(controller->curThunderstorm);
    // Kept so that this same storm can be checked after the next advance.
    auto* weather = controller->curThunderstorm->getComponent<thunderStormController>();
    EXPECT_EQ(controller->curlevelzombies, 27);

    clearWave(7);
    waitOutAdvance();
    EXPECT_FALSE(weather->canlap);

    clearWave(13);
    waitOutAdvance();
    ASSERT_TRUE(controller->curThunderstorm);
    // A storm that is stopping has canlap false, so true shows that wave 14 brought a live one.
    EXPECT_TRUE(controller->curThunderstorm->getComponent<thunderStormController>()->canlap);

    clearWave(20);  // survival has no last wave
    waitOutAdvance();
    EXPECT_EQ(label->text, "Wave 21");
    EXPECT_TRUE(controller->caninst);
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 0);
}

TEST_F(NightCityWaves, FewerTemplatesThanEligibleNeverPickPastTheList) {
    CityLayout layout;
    layout.walkerKinds = 2;
    build(layout);
    controller->curlevelzombies = 30;
    ASSERT_TRUE(runUntil([&] { return controller->zombieinstThislevel == 12; }, 60));
    // Equal numbers show that each counted spawn really put a walker in the scene, even with only
    // two names to pick from.
    EXPECT_EQ(walkers().size(), 12u);
}

}  // namespace
}  // namespace ob::game::test
