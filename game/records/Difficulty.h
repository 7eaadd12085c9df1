#pragma once
// The saved difficulty ("difficulty"); each mission maps it to its own numbers.
#include <array>
#include <string_view>

#include "platform/save/Schema.h"

namespace ob::game {

enum class Difficulty { easy = 0, med = 1, hard = 2 };

}  // namespace ob::game

template <>
struct ob::save::EnumNames<ob::game::Difficulty> {
    static constexpr std::string_view xmlName = "Difficulty";
    static constexpr std::array<std::string_view, 3> names{"easy", "med", "hard"};
};
