#pragma once
// Triangle geometry as the procedural content makes it and every service reads it:
// the renderer draws it, physics builds static mesh colliders from it, navigation
// bakes walkable surfaces from it.
//
// Positions are in the owning object's local space, metres. Colours are linear
// RGBA per vertex (the low-poly look is flat-shaded vertex colour); uvs are
// optional. Triangles wind clockwise seen from their front (left-handed space).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ob {

struct MeshData {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position (empty: computed flat by the renderer)
    std::vector<Vec4> colors;            // one per position (empty: white)
    std::vector<Vec2> uvs;               // one per position (empty: none)
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    // Bumped by whoever edits the mesh after it was first drawn, so caches refresh.
    std::uint32_t version = 0;
};

using SharedMesh = std::shared_ptr<const MeshData>;

}  // namespace ob
