/*
 * Checks that looking up a difficulty returns the row of that same difficulty, and pins the base
 * health of each named one.
 */
#include <gtest/gtest.h>

#include "game/records/Difficulty.h"

namespace ob::game {
namespace {

TEST(DifficultyRulesTest, EveryDifficultyHasItsOwnRowAndUnknownValuesPlayAsHard) {
    for (const DifficultyRules& row : kDifficultyRules)
        EXPECT_EQ(difficultyRules(row.difficulty).difficulty, row.difficulty);
    EXPECT_EQ(difficultyRules(Difficulty::easy).baseHealth, 40);
    EXPECT_EQ(difficultyRules(Difficulty::med).baseHealth, 70);
    EXPECT_EQ(difficultyRules(Difficulty::hard).baseHealth, 100);
    // One value from each side of the named ones, so a lookup that guards only one end fails here.
    EXPECT_EQ(difficultyRules(static_cast<Difficulty>(7)).difficulty, Difficulty::hard);
    EXPECT_EQ(difficultyRules(static_cast<Difficulty>(-1)).damagePerStrike, 3);
}

}  // namespace
}  // namespace ob::game
