#pragma once
// The saved difficulty ("difficulty") and the rules it sets, one row per
// difficulty in kDifficultyRules so every mission and the guns read the same numbers.
#include <array>
#include <string_view>

#include "platform/save/Schema.h"

namespace ob::game {

enum class Difficulty { easy = 0, med = 1, hard = 2 };

struct DifficultyRules {
    Difficulty difficulty;
    // Health of the story missions' zombies before wave growth (and of the chasing
    // zombies on the road).
    int baseHealth;
    // How much of each recoil kick the gun gives back a moment later: the kick
    // divided by this; 0 gives nothing back.
    float recoilReliefDivisor;
    // Damage the player's vehicle takes per zombie strike on the road.
    int damagePerStrike;
    // Health of the last mission's crab monster.
    int crabHealth;
};

inline constexpr std::array<DifficultyRules, 3> kDifficultyRules{{
    {.difficulty = Difficulty::easy,
     .baseHealth = 40,
     .recoilReliefDivisor = 1.3f,
     .damagePerStrike = 1,
     .crabHealth = 5000},
    {.difficulty = Difficulty::med,
     .baseHealth = 70,
     .recoilReliefDivisor = 2,
     .damagePerStrike = 2,
     .crabHealth = 6000},
    {.difficulty = Difficulty::hard,
     .baseHealth = 100,
     .recoilReliefDivisor = 0,
     .damagePerStrike = 3,
     .crabHealth = 8000},
}};

// The row of `d`; a value outside the enumeration (a corrupt save) plays as hard.
constexpr const DifficultyRules& difficultyRules(Difficulty d) {
    for (const DifficultyRules& row : kDifficultyRules)
        if (row.difficulty == d) return row;
    return kDifficultyRules.back();
}

}  // namespace ob::game

template <>
struct ob::save::EnumNames<ob::game::Difficulty> {
    static constexpr std::string_view xmlName = "Difficulty";
    static constexpr std::array<std::string_view, 3> names{"easy", "med", "hard"};
};
