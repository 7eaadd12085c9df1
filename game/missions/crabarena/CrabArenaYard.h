#pragma once
// The crab's arena: a flooded container yard on the docks at night, walled in
// concrete, with red warning lamps on the walls and steam from the drains.
// The player comes in through a short lane in the south wall; the gate out is
// in the north wall, with the exit lane behind it. Metres, +Z north.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game {

inline constexpr Vec3 kArenaPlayerStart{0, 0.1f, -39};
inline constexpr Vec3 kArenaCrabStart{0, 0, 8};
inline constexpr float kArenaHalf = 30;        // inside of the walls, from the centre
inline constexpr float kArenaGateHalf = 4;     // half the gate's width
inline constexpr float kArenaLaneHalf = 3.5f;  // half the entry lane's width
inline constexpr Vec4 kArenaSky{0.05f, 0.03f, 0.035f, 1};

struct ArenaYard {
    GameObject* gateLeafL = nullptr;  // the gate's two sliding leaves, closed
    GameObject* gateLeafR = nullptr;
    Vec3 entry{0, 1.5f, -kArenaHalf + 1};  // middle of the entry lane's mouth
    Vec3 exit{0, 1.5f, kArenaHalf + 5};    // middle of the exit lane, past the gate
};

// Night light, fog, the ground, walls, cover, lamps and steam.
ArenaYard buildArenaYard(Scene& scene);

}  // namespace ob::game
