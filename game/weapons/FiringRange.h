#pragma once
// The training ground's firing range: a row of panels, one for every surface
// tag the hit routing knows, and zombie-shaped dummies with body and head
// colliders, all facing the shooter's line at `origin` (looking along `yaw`).
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game {

class PracticeDummy;

struct FiringRange {
    std::vector<GameObject*> panels;  // one per surface tag
    std::vector<PracticeDummy*> dummies;
};

FiringRange buildFiringRange(Scene& scene, Vec3 origin, float yawDegrees = 0);

}  // namespace ob::game
