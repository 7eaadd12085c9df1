#pragma once
// Level pieces for navigation tests and benchmarks: a ground plane, closed
// boxes and ramps, wound clockwise seen from outside as the renderer expects.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/MeshData.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"

namespace ob::test {

// Appends a quad, ordering its corners so that its front faces `outward`.
inline void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A flat square of side `size` centred on the origin, at height 0.
inline SharedMesh groundMesh(float size) {
    auto m = std::make_shared<MeshData>();
    m->name = "ground";
    const float h = size / 2;
    addQuad(*m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, axis::up);
    return m;
}

// A closed box standing on y = 0, centred on x/z = 0.
inline SharedMesh boxMesh(Vec3 size) {
    auto m = std::make_shared<MeshData>();
    m->name = "box";
    const float x = size.x / 2, z = size.z / 2, y = size.y;
    const Vec3 p[8] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z},
                       {-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}};
    addQuad(*m, p[4], p[5], p[6], p[7], axis::up);
    addQuad(*m, p[0], p[1], p[2], p[3], -axis::up);
    addQuad(*m, p[0], p[1], p[5], p[4], -axis::forward);
    addQuad(*m, p[3], p[2], p[6], p[7], axis::forward);
    addQuad(*m, p[0], p[3], p[7], p[4], -axis::right);
    addQuad(*m, p[1], p[2], p[6], p[5], axis::right);
    return m;
}

// A slope along +X from height 0 at x = 0 to `rise` at x = `run`, `width` wide in z.
inline SharedMesh rampMesh(float run, float rise, float width) {
    auto m = std::make_shared<MeshData>();
    m->name = "ramp";
    const float w = width / 2;
    addQuad(*m, {0, 0, -w}, {0, 0, w}, {run, rise, w}, {run, rise, -w}, axis::up);
    return m;
}

inline GameObject& addNavSource(Scene& scene, std::string name, SharedMesh mesh, Vec3 position,
                                bool obstacle, float yawDegrees = 0) {
    GameObject& o = scene.create(std::move(name));
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0, yawDegrees, 0});
    o.addComponent<NavMeshSource>(std::move(mesh), obstacle);
    return o;
}

}  // namespace ob::test
