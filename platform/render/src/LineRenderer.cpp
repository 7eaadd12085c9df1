/*
 * Holds a line's points and returns them in world space, staying registered while enabled.
 */
#include "platform/render/LineRenderer.h"

#include "Registry.h"
#include "platform/core/Transform.h"

namespace ob {

void LineRenderer::onEnable() {
    detail::Registry<LineRenderer>::add(this);
}
void LineRenderer::onDisable() {
    detail::Registry<LineRenderer>::remove(this);
}
LineRenderer::~LineRenderer() {
    detail::Registry<LineRenderer>::remove(this);
}

void LineRenderer::setPosition(std::size_t index, Vec3 p) {
    // Growing fills the gap with p too: with two points stored, index 4 makes points 2, 3 and 4
    // equal p.
    if (index >= points.size()) points.resize(index + 1, p);
    points[index] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(transform().transformPoint(p));
    return out;
}

}  // namespace ob
