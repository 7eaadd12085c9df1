#pragma once
// Where a mission's zombies come from: spawn areas of empty points, some open and
// some still locked behind barricades, and the rules for picking one of their
// points out of the player's sight.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game {

// One spawn area: the points zombies may come from.
struct inspos {
    std::vector<Ref<GameObject>> instposs;
};

// A "Spawn Areas" object holding one "Area N" group per list of points (metres),
// each point an empty "Spawn Point".
std::vector<inspos> buildSpawnAreas(Scene& scene, const std::vector<std::vector<Vec3>>& areas);

// The index of one open area, uniformly among the open ones; -1 when none is.
int randomOpenArea(const std::vector<bool>& open);

// True when `point` lies behind `viewer` (in the half-space behind its forward).
// Without a viewer every point will do, so a mission still fills its waves;
// standing on the point is not behind it.
bool isBehind(const GameObject* viewer, Vec3 point);

// A random point of a random open area, true when it lies behind `viewer`.
bool pickPointBehind(const std::vector<inspos>& areas, const std::vector<bool>& open,
                     const GameObject* viewer, Vec3& out);

}  // namespace ob::game
