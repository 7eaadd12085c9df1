/*
 * Turns a mesh into one interleaved vertex array without duplicates and an index list into it.
 * Each corner's position, colour and uv are looked up by their exact bits; a new combination is
 * appended and a repeat reuses the earlier index. Normals are not packed, so corners that differ
 * only in their normal merge.
 */
#include "platform/render/MeshPacking.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace ob {

namespace {

using Corner = std::array<std::uint32_t, PackedMesh::kFloatsPerVertex>;

// The corner's bits: -0 and 0 stay apart, so what is drawn is exactly the input.
Corner bitsOf(const float* v) {
    Corner c;
    std::memcpy(c.data(), v, sizeof(c));
    return c;
}

struct CornerHash {
    std::size_t operator()(const Corner& c) const {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
        for (std::uint32_t w : c) h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

PackedMesh packMesh(const MeshData& m) {
    PackedMesh out;
    const auto n = static_cast<std::uint32_t>(m.positions.size());
    std::vector<std::uint32_t> packedIndex(n, UINT32_MAX);  // each input corner's vertex
    std::unordered_map<Corner, std::uint32_t, CornerHash> seen;
    seen.reserve(n);
    out.vertices.reserve(static_cast<std::size_t>(n) * PackedMesh::kFloatsPerVertex);
    auto vertexOf = [&](std::uint32_t i) {
        if (packedIndex[i] != UINT32_MAX) return packedIndex[i];
        const Vec3 p = m.positions[i];
        const Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4{1};
        const Vec2 t = i < m.uvs.size() ? m.uvs[i] : Vec2{0};
        const float v[PackedMesh::kFloatsPerVertex] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a, t.x, t.y};
        // Read before the append, the count is the index a new vertex will get.
        const auto next = static_cast<std::uint32_t>(out.vertexCount());
        const auto [it, added] = seen.try_emplace(bitsOf(v), next);
        if (added) out.vertices.insert(out.vertices.end(), std::begin(v), std::end(v));
        return packedIndex[i] = it->second;
    };
    out.indices.reserve(m.indices.size());
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // All three indices are checked before vertexOf runs, so a dropped triangle adds no
        // vertices and the lookups stay in range.
        if (a >= n || b >= n || c >= n) {
            ++out.droppedTriangles;
            continue;
        }
        // Braced lists evaluate left to right, so vertices are stored in order of first use.
        out.indices.insert(out.indices.end(), {vertexOf(a), vertexOf(b), vertexOf(c)});
    }
    return out;
}

}  // namespace ob
