#pragma once
// Static navmesh queries on the current engine's NavigationWorld, for game
// code that has no agent at hand. With no world or no mesh they report a miss.
#include "platform/nav/NavTypes.h"

namespace ob {

class NavMesh {
  public:
    static bool samplePosition(Vec3 point, float maxDistance, NavMeshHit& out);
    static bool calculatePath(Vec3 from, Vec3 to, NavPath& out);
};

}  // namespace ob
