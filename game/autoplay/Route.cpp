/*
 * Turns a navmesh path into a walking direction, one call at a time. steer plans when needed,
 * skips the corners already reached and points at the next one; an empty path leaves the goal
 * itself as the target. Distances ignore height.
 */
#include "game/autoplay/Route.h"

#include <cmath>
#include <numbers>

#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"

namespace ob::game {

namespace {
constexpr double kReplanSeconds = 1.0;
constexpr float kGoalMovedMetres = 1.0f;
constexpr float kCornerReachedMetres = 0.45f;
}  // namespace

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// With a count of 4, index 0 is +z, 1 is +x, 2 is -z and 3 is -x.
Vec3 compassDirection(int i, int count) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
    return {std::sin(a), 0, std::cos(a)};
}

float clearMetres(Vec3 at, Vec3 dir, float reach, LayerMask walls) {
    RaycastHit hit;
    return Physics::raycast(at + Vec3{0, 0.5f, 0}, dir, hit, reach, walls) ? hit.distance : reach;
}

void Route::plan(Vec3 from, Vec3 goal, double now) {
    planned_ = true;
    plannedAt_ = now;
    goal_ = goal;
    corner_ = 0;
    path_.clear();
    if (!NavMesh::calculatePath(from, goal, path_) || path_.status == NavPathStatus::invalid)
        path_.clear();
    // The first corner is the start itself.
    if (!path_.corners.empty()) corner_ = 1;
}

Vec3 Route::steer(Vec3 from, Vec3 goal, float arrive, double now) {
    if (glm::length(flat(goal - from)) <= arrive) return Vec3{0};
    if (!planned_ || now - plannedAt_ > kReplanSeconds ||
        glm::length(flat(goal - goal_)) > kGoalMovedMetres)
        plan(from, goal, now);
    // A loop, since several close corners can be reached at once.
    while (corner_ < path_.corners.size() &&
           glm::length(flat(path_.corners[corner_] - from)) < kCornerReachedMetres)
        ++corner_;
    next_ = corner_ < path_.corners.size() ? path_.corners[corner_] : goal;
    Vec3 d = flat(next_ - from);
    float len = glm::length(d);
    // A target almost underfoot gives zero instead of a division by nearly nothing.
    return len > 1e-4f ? d / len : Vec3{0};
}

}  // namespace ob::game
