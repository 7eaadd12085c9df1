/*
 * Draws uniform floats from one process-wide, fixed-seed Mersenne Twister; an empty, reversed or
 * NaN range gives back its lower bound without drawing.
 */
#include "game/content/CosmeticRandom.h"

#include <random>

namespace ob::game {

namespace {
std::mt19937& generator() {
    // Built on the first draw and kept for the whole run, so each value depends on how many draws
    // came before it.
    static std::mt19937 g{20260103u};
    return g;
}
}  // namespace

float CosmeticRandom::range(float minInclusive, float maxInclusive) {
    // Written as a negated test so a NaN bound lands here too; the distribution requires min <=
    // max.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator());
}

}  // namespace ob::game
