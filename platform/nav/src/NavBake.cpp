/*
 * Turns the scene's marked geometry into Detour navmesh tiles, stores them as checksummed bytes
 * and rebuilds a live dtNavMesh from them. gatherNavGeometry flattens the sources into one
 * world-space triangle list, which navCacheKey hashes and bakeNavMesh cuts into a grid, running
 * each cell of it through Recast on its own. The resulting BakedNavMesh is plain data:
 * writeNavCache and readNavCache carry it to and from bytes, and createDetourNavMesh copies it
 * into memory that Detour owns. The key passed to the cache functions must come from the same
 * geometry and settings as the bake, since it is what ties a file to its level.
 */
#include "NavBake.h"

#include "NavTileCheck.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"

namespace ob {
namespace {

constexpr const char* kTag = "NavigationWorld";
// Bumped whenever the bake steps change, so older cached meshes are not reused.
constexpr std::uint32_t kBakeRevision = 2;
constexpr char kCacheMagic[8] = {'O', 'B', 'N', 'A', 'V', 'C', '0', '1'};
// Detour's tile builder refuses polygons with more than six vertices, so this cannot be raised on
// its own.
constexpr int kVertsPerPoly = 6;
// Salt bits left after tile and polygon bits must stay at least 10 with 32-bit refs.
constexpr int kRefIdBits = 22;

// Running byte hash used for both the cache key and the file checksum, so changing it makes
// existing cache files unreadable. Feeding data in pieces gives the same result as feeding it at
// once; the order of the bytes matters.
struct Fnv64 {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's raw memory, so T must have no padding bytes, whose contents would make
    // equal values hash differently.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Recast reports build failures through its context; forward the errors.
class RecastLog : public rcContext {
  public:
    // The base constructor switches on logging and timers together; only the logging is wanted
    // here.
    RecastLog() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            log::error(kTag, std::string("bake: ") + std::string(msg, len));
    }
};

// Convex outline seen from above, built with the monotone chain method; Vec2::y holds the world z.
// Returns x, 0, z triples as Recast expects, or nothing when the points are fewer than three or
// all on one line. The corners of a unit square come out as (0,0), (1,0), (1,1), (0,1).
std::vector<float> convexHullXZ(const std::vector<float>& verts, std::size_t first,
                                std::size_t count) {
    std::vector<Vec2> pts;
    pts.reserve(count);
    for (std::size_t i = first; i < first + count; ++i)
        pts.emplace_back(verts[i * 3], verts[i * 3 + 2]);
    // The chains below rely on this order, and it also puts duplicates side by side for unique to
    // remove.
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return {};
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    for (Vec2 p : pts) {  // lower chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The last sorted point already ends the lower chain, so this walk starts one before it. The
    // `lower` limit keeps the upper chain from popping that shared point.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain finishes on the starting point again, so the repeated last entry is dropped.
    // Collinear input leaves two points here, which the size test below rejects.
    hull.resize(k - 1);
    std::vector<float> out;
    for (Vec2 p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
    return out.size() >= 9 ? out : std::vector<float>{};
}

// Converts metres to whole cells, rounding against the agent: height and radius go up, climb goes
// down. With the default settings that gives a height of 20 cells, a climb of 4 and a radius of 3
// (0.5 / 0.2 = 2.5, rounded up).
rcConfig tileConfig(const NavBakeSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;  // cells: drops specks smaller than about 1.6 m square
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // Extra cells around the tile let erosion and region building see the neighbouring geometry,
    // so adjacent tiles agree along their shared edge. By default this is 6 cells, making the
    // field 128 + 12 = 140 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Owns the intermediate Recast objects so that every early return in bakeTile releases whatever
// was allocated so far; the free functions accept null.
struct RecastBuffers {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// One tile through the Recast pipeline; empty when the tile has nothing walkable.
std::vector<unsigned char> bakeTile(rcContext& ctx, const NavGeometry& g,
                                    const std::vector<unsigned char>& areas,
                                    const NavBakeSettings& s, rcConfig cfg, int tx, int ty,
                                    const float* gridMin, const float* gridMax) {
    // The bounds are the tile's own square grown by the border on each side. By default a tile is
    // 25.6 m and the border 1.2 m, so tile 1 covers 24.4 m to 52.4 m from the grid's minimum.
    const float tileWorld = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = gridMin[0] + tx * tileWorld - border;
    cfg.bmin[1] = gridMin[1];
    cfg.bmin[2] = gridMin[2] + ty * tileWorld - border;
    cfg.bmax[0] = gridMin[0] + (tx + 1) * tileWorld + border;
    cfg.bmax[1] = gridMax[1];
    cfg.bmax[2] = gridMin[2] + (ty + 1) * tileWorld + border;

    RecastBuffers b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return {};
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    // The whole triangle list is passed for every tile and Recast clips it to the bounds.
    // Triangles with a null area still become solid spans, which is how steep faces and obstacles
    // block.
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris,
                              *b.solid, cfg.walkableClimb))
        return {};
    // This filter can make low steps walkable again, so it runs before the two that take away
    // ledges and places without headroom; otherwise those would not judge the restored spans.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
        return {};
    // Cut obstacle footprints before eroding, so agents keep their radius from them.
    for (const NavGeometry::Obstacle& o : g.obstacles)
        rcMarkConvexPolyArea(&ctx, o.hull.data(), static_cast<int>(o.hull.size() / 3),
                             o.minY - s.maxClimb, o.maxY + cfg.ch, RC_NULL_AREA, *b.chf);
    // Erosion works in whole cells, so the default 0.5 m radius keeps agents 3 cells, or 0.6 m,
    // from walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return {};
    // The region builder grows its regions from this distance field, so it must be built first,
    // and after erosion has settled the walkable area.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return {};
    if (!rcBuildRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    b.cset = rcAllocContourSet();
    if (!b.cset ||
        !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset))
        return {};
    // The ordinary outcome for a tile with no walkable ground, not an error.
    if (b.cset->nconts == 0) return {};
    b.pmesh = rcAllocPolyMesh();
    if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return {};
    b.dmesh = rcAllocPolyMeshDetail();
    if (!b.dmesh || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *b.dmesh))
        return {};
    if (b.pmesh->nverts == 0 || b.pmesh->npolys == 0) return {};
    // Detour's query filter skips polygons without a matching flag, and Recast leaves the flags at
    // zero, so without this step no query would find the mesh.
    for (int i = 0; i < b.pmesh->npolys; ++i)
        b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // These are borrowed pointers into `b`, which has to stay alive until the tile data is
    // created. The agent sizes here are in metres, unlike the cell counts in cfg.
    dtNavMeshCreateParams p{};
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // Rasterising rounds span tops up to the next cell, so flat ground would sit
    // one cell height above the real floor: lower the tile by that much.
    for (int i = 0; i < b.dmesh->nverts; ++i) b.dmesh->verts[i * 3 + 1] -= cfg.ch;
    // Polygon vertices are stored as cell offsets from bmin, so lowering bmin lowers them too,
    // while the detail vertices are world heights and needed the loop above. Both must drop by the
    // same amount or the surfaces separate. The bounds come from the poly mesh because cfg's still
    // include the border.
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    p.bmin[1] -= cfg.ch;
    p.bmax[1] -= cfg.ch;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // The buffer comes from Detour's allocator, so it is copied out and must go back through
    // dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// Smallest number of bits that can number n items: 1 gives 0, 5 gives 3 and 8 gives 3.
int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

// Keeps zero and negative sizes out of the divisions in tileConfig. A NaN in a float tested here
// fails its comparison and is rejected as well.
bool validSettings(const NavBakeSettings& s) {
    return s.agentRadius >= 0 && s.agentHeight > 0 && s.maxClimb >= 0 && s.maxSlope > 0 &&
           s.maxSlope < 90 && s.cellSize > 0.01f && s.cellHeight > 0.01f && s.tileSize >= 16 &&
           s.tileSize <= 1024;
}

}  // namespace

// Appends one mesh, shifting its indices past the vertices already present: with 4 vertices
// stored, index 2 becomes 6. The indices must be below world.size(). obstacleTri gains one entry
// per triangle and has to stay parallel to tris.
void addNavTriangles(NavGeometry& g, const std::vector<Vec3>& world,
                     const std::vector<std::uint32_t>& indices, bool obstacle) {
    const auto base = static_cast<int>(g.verts.size() / 3);
    for (const Vec3& p : world) g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) g.tris.push_back(base + static_cast<int>(indices[i + k]));
        g.obstacleTri.push_back(obstacle ? 1 : 0);
    }
    if (!obstacle) return;
    NavGeometry::Obstacle o;
    o.hull = convexHullXZ(g.verts, static_cast<std::size_t>(base), world.size());
    // A flat wall seen edge-on has no footprint, so it blocks through its triangles alone. Leaving
    // here also covers an empty `world`, for which front() below would be undefined.
    if (o.hull.empty()) return;
    o.minY = world.front().y;
    o.maxY = world.front().y;
    for (const Vec3& p : world) {
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    g.obstacles.push_back(std::move(o));
}

NavGeometry gatherNavGeometry(Scene& scene) {
    NavGeometry g;
    std::vector<Vec3> world;
    for (GameObject* object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (NavMeshSource* source : object->getComponents<NavMeshSource>()) {
            const MeshData* mesh = source->mesh().get();
            if (!source->enabled() || !mesh || mesh->empty()) continue;
            // Recast indexes the vertex array without checking, so one index out of range drops
            // the whole mesh.
            const bool indicesValid =
                mesh->indices.size() % 3 == 0 &&
                std::all_of(mesh->indices.begin(), mesh->indices.end(),
                            [&](std::uint32_t i) { return i < mesh->positions.size(); });
            if (!indicesValid) {
                log::warning(kTag, "mesh \"" + mesh->name + "\" on " + object->name() +
                                       " has broken triangle indices; left out of the navmesh");
                continue;
            }
            const Mat4& toWorld = object->transform().localToWorld();
            world.clear();
            for (const Vec3& p : mesh->positions) world.push_back(Vec3(toWorld * Vec4(p, 1)));
            addNavTriangles(g, world, mesh->indices, source->obstacle());
        }
    }
    return g;
}

// Covers what the bake reads; maxAgents and placementHalfExtents do not shape the mesh and are
// left out. Obstacle hulls follow from the vertices and flags, so they need no hashing. Visiting
// the same objects in another order gives another key, which only costs a new bake.
std::uint64_t navCacheKey(const NavGeometry& g, const NavBakeSettings& s) {
    Fnv64 h;
    h.value(kBakeRevision);
    // Hashed field by field, because hashing the whole struct would take in the unrelated fields
    // and any padding.
    for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
        h.value(v);
    h.value(s.tileSize);
    h.bytes(g.verts.data(), g.verts.size() * sizeof(float));
    h.bytes(g.tris.data(), g.tris.size() * sizeof(int));
    h.bytes(g.obstacleTri.data(), g.obstacleTri.size());
    return h.h;
}

// Returns null for unusable settings, empty geometry, a level too large to number, or no walkable
// surface.
std::shared_ptr<const BakedNavMesh> bakeNavMesh(const NavGeometry& g, const NavBakeSettings& s) {
    if (!validSettings(s)) {
        log::error(kTag, "impossible bake settings; no navmesh");
        return nullptr;
    }
    if (g.empty()) return nullptr;
    RecastLog ctx;
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Sets only the triangles within the slope limit and leaves the rest at the zero they start
    // with. The obstacle override has to follow it, or flat obstacle tops would be marked walkable
    // again.
    rcMarkWalkableTriangles(&ctx, s.maxSlope, g.verts.data(), nverts, g.tris.data(), ntris,
                            areas.data());
    for (int i = 0; i < ntris; ++i)
        if (g.obstacleTri[static_cast<std::size_t>(i)])
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;

    const rcConfig cfg = tileConfig(s);
    float gridMin[3], gridMax[3];
    rcCalcBounds(g.verts.data(), nverts, gridMin, gridMax);
    int gw = 0, gh = 0;
    rcCalcGridSize(gridMin, gridMax, cfg.cs, &gw, &gh);
    // Rounds up so a partly filled last tile is kept: 300 cells at 128 per tile give (300 + 127) /
    // 128 = 3 tiles.
    const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Tile and polygon numbers share the reference bits. A 3 by 2 grid needs 3 tile bits, leaving
    // 19, capped at 14 for polygons; 1024 tiles leave 12. Above 16384 tiles fewer than 8 remain
    // and the bake is refused.
    const int tileBits = bitsFor(std::max(1, tilesX * tilesZ));
    const int polyBits = std::min(14, kRefIdBits - tileBits);
    if (polyBits < 8) {
        log::error(kTag, "level too large for one navmesh at this cell and tile size");
        return nullptr;
    }

    auto baked = std::make_shared<BakedNavMesh>();
    rcVcopy(baked->params.orig, gridMin);
    baked->params.tileWidth = cfg.tileSize * cfg.cs;
    baked->params.tileHeight = cfg.tileSize * cfg.cs;
    baked->params.maxTiles = 1 << tileBits;
    baked->params.maxPolys = 1 << polyBits;
    // Empty tiles are skipped, so a position in `tiles` says nothing about the grid cell; each
    // tile's data carries its own coordinates.
    for (int ty = 0; ty < tilesZ; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            auto tile = bakeTile(ctx, g, areas, s, cfg, tx, ty, gridMin, gridMax);
            if (!tile.empty()) baked->tiles.push_back(std::move(tile));
        }
    if (baked->tiles.empty()) {
        log::warning(kTag, "the marked geometry has no walkable surface; no navmesh");
        return nullptr;
    }
    return baked;
}

// ---- cache file ------------------------------------------------------------------

namespace {

// Writes the value's bytes as they lie in memory, so T must be trivially copyable and the file
// suits only builds with the same byte order and struct layout.
template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Bounds-checked cursor over bytes it does not own. pos_ never passes the end, so the subtractions
// cannot wrap, and a failed get changes neither the cursor nor the target.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& v) {
        if (bytes_.size() - pos_ < sizeof v) return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }
    bool get(std::vector<unsigned char>& v, std::size_t n) {
        // Tested before assigning, so a false length in the file cannot cause a huge allocation.
        if (bytes_.size() - pos_ < n) return false;
        v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }
    std::size_t remaining() const { return bytes_.size() - pos_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

// Layout: magic, Detour version, key, params, tile count, then each tile as its size and bytes,
// and last a checksum of everything before it. readNavCache must read the same fields in the same
// order.
std::string writeNavCache(const BakedNavMesh& baked, std::uint64_t key) {
    std::string out(kCacheMagic, sizeof kCacheMagic);
    put(out, static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    put(out, key);
    put(out, baked.params);
    put(out, static_cast<std::uint32_t>(baked.tiles.size()));
    for (const auto& tile : baked.tiles) {
        put(out, static_cast<std::uint32_t>(tile.size()));
        out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    }
    Fnv64 sum;
    sum.bytes(out.data(), out.size());
    put(out, sum.h);
    return out;
}

// On false, `why` holds the reason and `out` may be partly filled, so the caller must discard it.
bool readNavCache(std::string_view bytes, std::uint64_t key, BakedNavMesh& out, std::string& why) {
    // The size test guarantees room for the magic and the checksum, which keeps the subtraction
    // below from wrapping.
    if (bytes.size() < sizeof kCacheMagic + sizeof(std::uint64_t) ||
        std::memcmp(bytes.data(), kCacheMagic, sizeof kCacheMagic) != 0) {
        why = "not a navmesh cache file";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(std::uint64_t));
    Fnv64 sum;
    sum.bytes(body.data(), body.size());
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (stored != sum.h) {
        why = "checksum mismatch";
        return false;
    }
    Reader r(body.substr(sizeof kCacheMagic));
    std::uint32_t version = 0, tileCount = 0;
    std::uint64_t storedKey = 0;
    if (!r.get(version) || version != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        why = "made by another navmesh version";
        return false;
    }
    if (!r.get(storedKey) || storedKey != key) {
        why = "made from other geometry";
        return false;
    }
    // The count is limited by maxTiles, with a negative value treated as zero, before it sizes the
    // vector below.
    if (!r.get(out.params) || !r.get(tileCount) || tileCount == 0 ||
        tileCount > static_cast<std::uint32_t>(std::max(out.params.maxTiles, 0))) {
        why = "bad header";
        return false;
    }
    const float origin[] = {out.params.orig[0], out.params.orig[1], out.params.orig[2],
                            out.params.tileWidth, out.params.tileHeight};
    for (float f : origin) {
        if (!std::isfinite(f)) {
            why = "bad header";
            return false;
        }
    }
    out.tiles.assign(tileCount, {});
    for (std::size_t i = 0; i < out.tiles.size(); ++i) {
        auto& tile = out.tiles[i];
        std::uint32_t size = 0;
        if (!r.get(size) || size < sizeof(dtMeshHeader) || !r.get(tile, size)) {
            why = "truncated tile";
            return false;
        }
        std::string fault;
        if (!checkNavTile(tile, out.params, fault)) {
            why = "has a bad tile " + std::to_string(i) + " (" + fault + ")";
            return false;
        }
    }
    if (r.remaining() != 0) {
        why = "trailing bytes";
        return false;
    }
    return true;
}

void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// Null when allocation, init or any tile fails; tiles already added are then released along with
// the mesh.
DetourNavMeshPtr createDetourNavMesh(const BakedNavMesh& baked) {
    DetourNavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&baked.params))) return nullptr;
    for (const auto& tile : baked.tiles) {
        // Detour writes links into a tile's memory while it is in use, so each mesh gets its own
        // copy and `baked` stays unchanged and reusable.
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::memcpy(data, tile.data(), tile.size());
        // DT_TILE_FREE_DATA hands the buffer to the mesh only if addTile succeeds; after a failure
        // it is still ours to free.
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0,
                                         nullptr))) {
            dtFree(data);
            return nullptr;
        }
    }
    return mesh;
}

}  // namespace ob
