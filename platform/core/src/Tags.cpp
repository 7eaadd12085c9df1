/*
 * Checks tag names against the known list and converts between layer numbers and layer names.
 * Layer names live in one table whose position is the layer number, so both conversions read the
 * same data and cannot drift apart. Failed lookups are reported through return values: an empty
 * view for a number, -1 for a name.
 */
#include "platform/core/Tags.h"

#include <algorithm>

namespace ob {

// Compares whole strings, so case and spaces must match exactly.
bool tags::isKnown(std::string_view tag) {
    return std::find(all.begin(), all.end(), tag) != all.end();
}

namespace {
// The position is the layer number: "Default" is 0, "Player" is 8 and "Enemy" is 9. Inserting or
// removing an entry in the middle renumbers the ones after it, so code that stores layer numbers
// would then point at other layers.
constexpr std::array<std::string_view, layers::kCount> kLayerNames = {"Default",
                                                                      "TransparentFX",
                                                                      "Ignore Raycast",
                                                                      "",
                                                                      "Water",
                                                                      "UI",
                                                                      "",
                                                                      "",
                                                                      "Player",
                                                                      "Enemy",
                                                                      "EnemyHead",
                                                                      "Weapon",
                                                                      "Projectile",
                                                                      "Trigger",
                                                                      "Environment",
                                                                      "Vegetation",
                                                                      "Corpse",
                                                                      "Vehicle",
                                                                      "Interactable",
                                                                      "Scope",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      "",
                                                                      ""};
}  // namespace

// The range check comes first because indexing the array does no checking of its own. The returned
// view refers to string literals, so it stays valid for the whole run.
std::string_view layers::name(int layer) {
    return layer >= 0 && layer < kCount ? kLayerNames[layer] : std::string_view{};
}

// "Player" gives 8, while "player" gives -1 because the comparison is exact. An empty name is
// refused before the search. Callers must test for -1 before using the result as an index or shift
// count.
int layers::fromName(std::string_view n) {
    if (n.empty()) return -1;
    auto it = std::find(kLayerNames.begin(), kLayerNames.end(), n);
    return it == kLayerNames.end() ? -1 : static_cast<int>(it - kLayerNames.begin());
}

}  // namespace ob
