#pragma once
// How a mesh is laid out for the GPU: one interleaved vertex list and its
// triangles, with every corner that repeats another exactly stored once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/MeshData.h"

namespace ob {

struct PackedMesh {
    // Floats per vertex: position xyz, colour rgba, uv.
    static constexpr std::size_t kFloatsPerVertex = 9;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, in the mesh's order
    std::size_t droppedTriangles = 0;    // whose indices pointed past the vertex list

    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

// Our meshes give each facet corners of its own (flat shading needs no shared
// normals), so a box's corner appears in up to six triangles and the GPU would
// store and transform it that many times. Corners with the same position,
// colour and uv, bit for bit, become one vertex; the triangles, their order and
// winding, and so everything drawn from them, stay exactly as they were.
// Triangles with an index past the vertex list are dropped (some drivers would
// read garbage).
PackedMesh packMesh(const MeshData& mesh);

}  // namespace ob
