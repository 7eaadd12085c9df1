// The static event hubs and the records they carry.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/Rewards.h"
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"

namespace ob::game {
namespace {

class Hubs : public ::testing::Test {
  protected:
    // The hubs are static and outlive each test, while the listeners capture local variables by
    // reference. Without clearing, a raise in a later test would call listeners whose variables no
    // longer exist.
    void TearDown() override {
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
    }
};

TEST_F(Hubs, RaisingWithoutListenersDoesNothing) {
    bl_DamageDelegate::incCoins(100);
    bl_DamageDelegate::OnDie();
    ZombieRecord::ZombieDie();
    ZombieRecord::Unlockarea.raise(3);
    bl_DamageDelegate::OnDamageEvent.raise(bl_DamageInfo(5));
    SUCCEED();
}

TEST_F(Hubs, ListenersRunInTheOrderTheyWereEnabled) {
    std::vector<int> calls;
    ZombieRecord::_zombiedie.add([&] { calls.push_back(1); });  // night city controller
    ZombieRecord::_zombiedie.add([&] { calls.push_back(2); });  // forest controller
    ZombieRecord::ZombieDie();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(Hubs, DisabledListenerNoLongerReceives) {
    int gold = 0, other = 0;
    // The id that add returns is the only handle the test has for removing this listener later.
    auto hud = bl_DamageDelegate::increaseCoin.add([&](int amt) { gold += amt; });
    bl_DamageDelegate::increaseCoin.add([&](int amt) { other += amt; });
    bl_DamageDelegate::incCoins(rewards::headshot);
    bl_DamageDelegate::increaseCoin.remove(hud);
    bl_DamageDelegate::incCoins(rewards::kill);
    // The removed listener heard just the headshot, 20. The other one stayed and heard both
    // amounts, 20 + 100 = 120.
    EXPECT_EQ(gold, 20);
    EXPECT_EQ(other, 120);
}

TEST_F(Hubs, EditsDuringARaiseTakeEffectNextRaise) {
    std::vector<int> calls;
    // Declared before the first listener and captured by reference, because that listener removes
    // one that is added after it and whose id is not known yet.
    EventHub<int>::ListenerId second = 0;
    ZombieRecord::Unlockarea.add([&](int area) {
        calls.push_back(area);
        ZombieRecord::Unlockarea.remove(second);  // removed mid-raise: still called this time
        ZombieRecord::Unlockarea.add([&](int a) { calls.push_back(100 + a); });
    });
    second = ZombieRecord::Unlockarea.add([&](int area) { calls.push_back(10 + area); });
    ZombieRecord::Unlockarea.raise(1);
    // The first raise gives 1 and 11: the removed listener still runs, and the one added during
    // the raise does not.
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    calls.clear();
    ZombieRecord::Unlockarea.raise(2);
    // The second raise gives 2 from the first listener and 102 from the one added last time. The
    // first listener adds another one here as well, which again has to wait and so leaves no
    // second 102.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST_F(Hubs, DamageRecordsCarryTheirFields) {
    std::vector<float> seen;
    bl_DamageDelegate::OnDamageEvent.add([&](const bl_DamageInfo& info) {
        seen.push_back(info.Damage);
        EXPECT_FALSE(info.Sender);  // made with the damage alone: no sender
    });
    bl_DamageInfo info(12.5f);
    bl_DamageDelegate::OnDamageEvent.raise(info);
    // The listener reads the field at the time of each raise, so a change to the reused record
    // shows up as the second value.
    info.Damage = 3;  // the player keeps one instance and raises it again
    bl_DamageDelegate::OnDamageEvent.raise(info);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 3}));

    int dies = 0;
    bl_DamageDelegate::OnDieEvent.add([&] { ++dies; });
    bl_DamageDelegate::OnDie();
    EXPECT_EQ(dies, 1);

    const bl_IndicatorInfo ind(glm::vec3(1, 2, 3));
    EXPECT_EQ(ind.Direction, glm::vec3(1, 2, 3));
    EXPECT_EQ(ind.Color, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(ind.TimeToShow, 7.f);
    EXPECT_EQ(ind.PivotSize, 20.f);
    EXPECT_FALSE(ind.ShowDistance);
    glm::vec3 got{};
    bl_DamageDelegate::OnIndicator.add([&](const bl_IndicatorInfo& i) { got = i.Direction; });
    bl_DamageDelegate::OnIndicator.raise(ind);
    EXPECT_EQ(got, glm::vec3(1, 2, 3));
}

// The listener receives nothing but the amount, so it has to tell kills and headshots apart by the
// number alone. Changing a reward therefore also affects what gets counted.
TEST_F(Hubs, RewardAmountsAndHowTheHudCountsThem) {
    EXPECT_EQ(rewards::bodyHit, 10);
    EXPECT_EQ(rewards::headshot, 20);
    EXPECT_EQ(rewards::kill, 100);
    EXPECT_EQ(rewards::crabKill, 200);
    int kills = 0, headshots = 0, gold = 0;
    bl_DamageDelegate::increaseCoin.add([&](int amt) {
        gold += amt;
        // The answer is added as 0 or 1, so each amount raises a counter by one at most.
        kills += rewards::countsAsKill(amt);
        headshots += rewards::countsAsHeadshot(amt);
    });
    for (int amt : {rewards::headshot, rewards::kill, rewards::bodyHit, rewards::crabKill})
        bl_DamageDelegate::incCoins(amt);
    // 20 + 100 + 10 + 200 = 330. The amounts 100 and 200 count as kills, 20 as a headshot, and 10
    // as neither.
    EXPECT_EQ(gold, 330);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(headshots, 1);
}

}  // namespace
}  // namespace ob::game
