#pragma once
// A walk over the navmesh to a goal: the path's corners one after another,
// planned again when the goal moves or every so often. Without a navmesh (or a
// path) it heads straight for the goal.
#include "platform/core/Math.h"
#include "platform/core/Tags.h"
#include "platform/nav/NavTypes.h"

namespace ob::game {

class Route {
  public:
    // The flat unit direction to walk from `from` toward `goal`, or zero once
    // within `arrive` metres of it. `now` is real seconds.
    Vec3 steer(Vec3 from, Vec3 goal, float arrive, double now);
    // The corner being walked to (the goal itself on a straight walk).
    Vec3 nextCorner() const { return next_; }
    void forget() { planned_ = false; }

  private:
    void plan(Vec3 from, Vec3 goal, double now);

    NavPath path_;
    std::size_t corner_ = 0;
    Vec3 goal_{0};
    Vec3 next_{0};
    double plannedAt_ = 0;
    bool planned_ = false;
};

// The flat part of a vector (y dropped), or zero.
Vec3 flat(Vec3 v);

// Direction `i` of `count` spread evenly round the compass (flat, unit length),
// the first straight ahead along +z.
Vec3 compassDirection(int i, int count);

// Metres clear from `at` along the flat direction `dir`, up to `reach`: a ray at
// knee height (0.5 m) against `walls`.
float clearMetres(Vec3 at, Vec3 dir, float reach, LayerMask walls);

}  // namespace ob::game
