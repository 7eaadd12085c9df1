/*
 * Picks a detail level from the share of the view's height that the object covers, and makes its
 * renderers drawable again when the group is disabled. levelFor multiplies that share by the bias
 * and compares it with each level's threshold.
 */
#include "platform/render/LodGroup.h"

#include <algorithm>
#include <cmath>

#include "Registry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ob {

using Groups = detail::Registry<LodGroup>;

void LodGroup::onEnable() {
    Groups::add(this);
}
void LodGroup::onDisable() {
    Groups::remove(this);
    // Leave every level drawable when the group no longer decides.
    for (Level& l : levels)
        for (auto& r : l.renderers)
            if (r) r->lodHidden = false;
}
LodGroup::~LodGroup() {
    Groups::remove(this);
}

float LodGroup::screenHeightFor(const Camera& camera) const {
    Vec3 s = transform().lossyScale();
    float worldSize = size * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    if (camera.orthographic) return worldSize / (2 * std::max(0.001f, camera.orthographicSize));
    const Vec3 reference = Vec3(transform().localToWorld() * Vec4(localReferencePoint, 1));
    float distance = glm::length(reference - camera.transform().position());
    float halfFov = glm::radians(std::clamp(camera.fieldOfView, 0.1f, 179.0f)) * 0.5f;
    // Size 2 at distance 10 under a 60 degree field of view gives 2 / (2 * 10 * 0.577), about
    // 0.17.
    return worldSize / (2 * std::max(0.001f, distance) * std::tan(halfFov));
}

std::size_t LodGroup::levelFor(const Camera& camera, float lodBias) const {
    float h = screenHeightFor(camera) * lodBias;
    // The first match wins, so levels must run from the largest screenHeight to the smallest;
    // levels.size() means the object is too small for all of them.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (h >= levels[i].screenHeight) return i;
    return levels.size();
}

}  // namespace ob
