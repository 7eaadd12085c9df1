#pragma once
// A course for a driver: a Catmull-Rom curve through control points, each with
// the speed wanted there (km/h, interpolated along the curve). Open paths end
// at their last point; closed ones run from the last point back to the first.
//
// Distances are metres along the curve from the first control point. The curve
// is sampled once, at construction, so queries cost a look-up, not a solve.
#include <vector>

#include "platform/core/Math.h"

namespace ob {

class SplinePath {
  public:
    struct Point {
        Vec3 position{0};    // world, metres
        float speedKmh = 0;  // target speed at this point
    };

    SplinePath() = default;
    // Fewer than two points give an empty path. `spacing` is the sampling step, metres.
    SplinePath(std::vector<Point> points, bool closed, float spacing = 1.0f);

    bool empty() const { return samples_.size() < 2; }
    bool closed() const { return closed_; }
    float length() const { return length_; }
    const std::vector<Point>& points() const { return points_; }

    // Distances past either end are clamped on an open path and wrapped on a closed one.
    Vec3 positionAt(float distance) const;
    Vec3 directionAt(float distance) const;  // unit tangent
    float speedAt(float distance) const;     // km/h
    // The lowest target speed over [distance, distance + span].
    float minSpeedAhead(float distance, float span) const;

    // Distance of the curve point nearest to p. With `around` ≥ 0 only the stretch
    // from around − back to around + ahead is searched (a driver's window, so a
    // course that crosses itself does not make it jump); otherwise all of it.
    float nearestDistance(Vec3 p, float around = -1, float back = 0, float ahead = 0) const;
    // Distance of p from the curve at `distance`, ignoring height.
    float lateralOffset(Vec3 p, float distance) const;

  private:
    struct Sample {
        Vec3 position{0};
        float distance = 0;
        float speedKmh = 0;
    };
    float wrap(float distance) const;
    std::size_t sampleIndex(float distance) const;  // the sample at or before `distance`

    std::vector<Point> points_;
    std::vector<Sample> samples_;
    bool closed_ = false;
    float length_ = 0;
};

}  // namespace ob
