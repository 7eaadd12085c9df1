/*
 * Forwards point and path lookups to the NavigationWorld of the current engine; the result is
 * emptied first, so with no engine or no such system the caller gets false and nothing stale.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace ob {
namespace {

NavigationWorld* currentWorld() {
    return Engine::hasCurrent() ? Engine::current().system<NavigationWorld>() : nullptr;
}

}  // namespace

bool NavMesh::samplePosition(Vec3 point, float maxDistance, NavMeshHit& out) {
    out = NavMeshHit{};
    NavigationWorld* world = currentWorld();
    return world && world->samplePosition(point, maxDistance, out);
}

bool NavMesh::calculatePath(Vec3 from, Vec3 to, NavPath& out) {
    out.clear();
    NavigationWorld* world = currentWorld();
    return world && world->calculatePath(from, to, out);
}

}  // namespace ob
