#pragma once
// Internal: turning marked scene geometry into Detour tiles, and the cache file
// form of a bake. Detour and Recast types stay inside the nav library (and the
// benchmark that compares with raw Detour).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/core/Math.h"
#include "platform/nav/NavTypes.h"

namespace ob {

class Scene;

// World-space triangles gathered from the scene's NavMeshSources.
struct NavGeometry {
    struct Obstacle {
        std::vector<float> hull;  // convex footprint, x y z per corner (y ignored)
        float minY = 0, maxY = 0;
    };
    std::vector<float> verts;                // x y z
    std::vector<int> tris;                   // three vertex indices each
    std::vector<unsigned char> obstacleTri;  // 1 for triangles of obstacles
    std::vector<Obstacle> obstacles;
    bool empty() const { return tris.empty(); }
};

// The baked result: navmesh parameters and one Detour data blob per tile.
struct BakedNavMesh {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;
};

// Polygon flag every walkable polygon carries (the crowd's filter includes it).
inline constexpr unsigned short kWalkableFlag = 0x01;

NavGeometry gatherNavGeometry(Scene& scene);
void addNavTriangles(NavGeometry& geometry, const std::vector<Vec3>& worldPositions,
                     const std::vector<std::uint32_t>& indices, bool obstacle);
// A hash of the geometry and every setting that shapes the bake.
std::uint64_t navCacheKey(const NavGeometry& geometry, const NavBakeSettings& settings);
// Null (after logging) when nothing walkable came out.
std::shared_ptr<const BakedNavMesh> bakeNavMesh(const NavGeometry& geometry,
                                                const NavBakeSettings& settings);

// The cache file form: header, tiles, checksum. `read` checks all of it and
// says why it refused in `why`.
std::string writeNavCache(const BakedNavMesh& baked, std::uint64_t key);
bool readNavCache(std::string_view bytes, std::uint64_t key, BakedNavMesh& out, std::string& why);

// A Detour navmesh holding copies of the tiles; null when Detour refuses them.
struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;
DetourNavMeshPtr createDetourNavMesh(const BakedNavMesh& baked);

}  // namespace ob
