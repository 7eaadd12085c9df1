#pragma once
// The walkers the gunner hunts from the air, as templates: the enemies' low-poly
// humanoid bodies, rigs and voices on a zombieRandomwalk, a little larger than
// the street walkers so their silhouettes read from 20 m up. The scene assigns
// each copy its wander points and helicopter after instantiating it.
#include <array>
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::array<std::string_view, 4> kWandererTemplates = {
    "Wanderer Civilian", "Wanderer Worker", "Wanderer Medic", "Wanderer Soldier"};

void registerWandererTemplates(Engine& engine);

}  // namespace ob::game
