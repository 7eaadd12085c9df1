/*
 * Turns control points into a chain of samples along a smooth curve, each with its distance from
 * the start and a speed, and answers questions by distance. The constructor does all the curve
 * work. Later lookups bring the distance into range with wrap, find the span with sampleIndex and
 * interpolate linearly inside it. samples_ is either empty or holds at least two entries in order
 * of distance, and sampleIndex relies on that, so the queries test empty() first.
 */
#include "platform/vehicle/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ob {

namespace {

// Uniform Catmull-Rom between p1 and p2 at t in [0, 1].
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this gives p1, and at t = 1 the other terms cancel and leave p2, so the curve
    // passes through its control points and neighbouring segments join.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Parameter steps per segment: fine enough that the chord error stays far below
// the sampling spacing on any sensibly laid out course.
constexpr int kSubdivisions = 32;

}  // namespace

SplinePath::SplinePath(std::vector<Point> points, bool closed, float spacing)
    : points_(std::move(points)), closed_(closed) {
    const auto n = static_cast<int>(points_.size());
    if (n < 2) return;
    spacing = std::max(spacing, 0.05f);
    // Supplies neighbours beyond the ends. A closed path wraps: with n = 4, i = -1 gives -1, then
    // 3, because % keeps the sign. An open path repeats its end point.
    auto at = [&](int i) -> const Point& {
        if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
        return points_[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    int segments = closed_ ? n : n - 1;
    samples_.push_back({at(0).position, 0, at(0).speedKmh});
    float travelled = 0, sinceSample = 0;
    Vec3 previous = at(0).position;
    for (int s = 0; s < segments; ++s) {
        const Point &p0 = at(s - 1), &p1 = at(s), &p2 = at(s + 1), &p3 = at(s + 2);
        for (int k = 1; k <= kSubdivisions; ++k) {
            float t = static_cast<float>(k) / kSubdivisions;
            Vec3 p = catmullRom(p0.position, p1.position, p2.position, p3.position, t);
            float step = glm::length(p - previous);
            travelled += step;
            sinceSample += step;
            previous = p;
            // The very end is sampled whatever the spacing, so the last sample's distance equals
            // length_. On a closed path it lies on the first point again.
            bool last = s == segments - 1 && k == kSubdivisions;
            if (sinceSample >= spacing || last) {
                samples_.push_back({p, travelled, p1.speedKmh + (p2.speedKmh - p1.speedKmh) * t});
                sinceSample = 0;
            }
        }
    }
    length_ = travelled;
    // Points that all coincide give no length; dropping the samples treats them like a path of
    // fewer than two points.
    if (length_ <= 0) samples_.clear();
}

// On a closed path of length 100, -5 becomes 95 and 230 becomes 30. An open path clamps instead,
// so -5 becomes 0.
float SplinePath::wrap(float distance) const {
    if (closed_ && length_ > 0) {
        distance = std::fmod(distance, length_);
        return distance < 0 ? distance + length_ : distance;
    }
    return std::clamp(distance, 0.0f, length_);
}

std::size_t SplinePath::sampleIndex(float distance) const {
    // Finds the first sample beyond the distance; the one before it starts the span.
    auto it = std::upper_bound(samples_.begin(), samples_.end(), distance,
                               [](float d, const Sample& s) { return d < s.distance; });
    std::size_t i =
        it == samples_.begin() ? 0 : static_cast<std::size_t>(it - samples_.begin()) - 1;
    // Callers read i + 1 as well. At the end of an open path the search yields the last sample, so
    // step back one. With fewer than two samples this subtraction would underflow.
    return std::min(i, samples_.size() - 2);
}

Vec3 SplinePath::positionAt(float distance) const {
    if (empty()) return points_.empty() ? Vec3(0) : points_.front().position;
    distance = wrap(distance);
    std::size_t i = sampleIndex(distance);
    const Sample &a = samples_[i], &b = samples_[i + 1];
    float span = b.distance - a.distance;
    float t = span > 0 ? (distance - a.distance) / span : 0;
    return a.position + (b.position - a.position) * std::clamp(t, 0.0f, 1.0f);
}

// Gives the unit direction of the whole span, so it changes in steps at the samples rather than
// smoothly.
Vec3 SplinePath::directionAt(float distance) const {
    if (empty()) return axis::forward;
    std::size_t i = sampleIndex(wrap(distance));
    Vec3 d = samples_[i + 1].position - samples_[i].position;
    float len = glm::length(d);
    return len > 0 ? d / len : axis::forward;
}

float SplinePath::speedAt(float distance) const {
    if (empty()) return points_.empty() ? 0 : points_.front().speedKmh;
    distance = wrap(distance);
    std::size_t i = sampleIndex(distance);
    const Sample &a = samples_[i], &b = samples_[i + 1];
    float span = b.distance - a.distance;
    float t = span > 0 ? std::clamp((distance - a.distance) / span, 0.0f, 1.0f) : 0;
    return a.speedKmh + (b.speedKmh - a.speedKmh) * t;
}

float SplinePath::minSpeedAhead(float distance, float span) const {
    float lowest = speedAt(distance);
    if (empty()) return lowest;
    constexpr float kStep = 2;  // metres
    // Probes every 2 metres and then the exact end: a span of 5 reads offsets 0, 2, 4 and 5.
    for (float d = kStep; d <= span; d += kStep) lowest = std::min(lowest, speedAt(distance + d));
    return std::min(lowest, speedAt(distance + span));
}

// A negative `around` searches the whole path. Otherwise only the window from `back` behind to
// `ahead` in front is searched, which keeps the result on the same stretch where a course passes
// close to itself.
float SplinePath::nearestDistance(Vec3 p, float around, float back, float ahead) const {
    if (empty()) return 0;
    std::size_t first = 0, count = samples_.size() - 1;
    if (around >= 0) {
        // Walk whole samples over the window; wrap on closed paths.
        float spacing = length_ / static_cast<float>(samples_.size() - 1);
        // Average spacing turns the window into a segment count, plus two for partly covered ends:
        // 8 back and 25 ahead at spacing 1 gives 35. The cap below stops a lap being searched
        // twice.
        auto steps = static_cast<std::size_t>((back + ahead) / std::max(spacing, 0.01f)) + 2;
        count = std::min(count, steps);
        float from = closed_ ? wrap(around - back) : std::clamp(around - back, 0.0f, length_);
        first = sampleIndex(from);
    }
    float best = 0, bestDist2 = std::numeric_limits<float>::max();
    const std::size_t segments = samples_.size() - 1;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = first + k;
        if (i >= segments) {
            if (!closed_) break;
            // One subtraction is enough, since first and k are both below the segment count.
            i -= segments;
        }
        const Sample &a = samples_[i], &b = samples_[i + 1];
        Vec3 ab = b.position - a.position;
        float len2 = glm::dot(ab, ab);
        // Projects p onto the segment, clamped so that the nearest point stays between a and b.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a.position, ab) / len2, 0.0f, 1.0f) : 0;
        Vec3 q = a.position + ab * t;
        float d2 = glm::dot(p - q, p - q);
        if (d2 < bestDist2) {
            bestDist2 = d2;
            best = a.distance + (b.distance - a.distance) * t;
        }
    }
    return closed_ ? wrap(best) : best;  // the end of a lap is its start
}

// Measures in the horizontal plane only, so height above the path does not count, and the result
// has no side or sign.
float SplinePath::lateralOffset(Vec3 p, float distance) const {
    Vec3 q = positionAt(distance);
    return glm::length(Vec2(p.x - q.x, p.z - q.z));
}

}  // namespace ob
