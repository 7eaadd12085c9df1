/*
 * Validates one serialized Detour tile in stages, each relying on the one before. The header's
 * counts are checked for sign and for agreement with each other, then used to work out where each
 * array starts and where the last one ends. Only when that end equals the blob's size are
 * polygons, detail triangles, tree nodes and connections read and their indices tested. The first
 * fault found fills the reason and ends the check.
 */
#include "NavTileCheck.h"

#include <cmath>
#include <cstring>

namespace ob {
namespace {

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// The tile's bytes read as Detour lays them out: header, vertices, polygons, links,
// detail meshes, detail vertices, detail triangles, BV tree, off-mesh connections.
// Copies each element out, so a cache read into unaligned memory is fine.
class TileView {
  public:
    // Each section starts where the padded one before it ends. The counts must already be known to
    // be non-negative, or the casts to size_t would give huge offsets. Only a reference to the
    // bytes is kept, so the vector must outlive the view.
    TileView(const std::vector<unsigned char>& bytes, const dtMeshHeader& h) : bytes_(bytes) {
        verts_ = align4(sizeof(dtMeshHeader));
        polys_ = verts_ + align4(sizeof(float) * 3 * std::size_t(h.vertCount));
        links_ = polys_ + align4(sizeof(dtPoly) * std::size_t(h.polyCount));
        detailMeshes_ = links_ + align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
        detailVerts_ =
            detailMeshes_ + align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
        detailTris_ = detailVerts_ + align4(sizeof(float) * 3 * std::size_t(h.detailVertCount));
        bvNodes_ = detailTris_ + align4(4 * std::size_t(h.detailTriCount));
        offMesh_ = bvNodes_ + align4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount));
        end_ = offMesh_ + align4(sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
    }
    std::size_t expectedSize() const { return end_; }

    // Indexes single floats, not whole vertices: vertex 2 has its z at index 8.
    float vertex(std::size_t i) const { return get<float>(verts_, i); }
    dtPoly poly(std::size_t i) const { return get<dtPoly>(polys_, i); }
    dtPolyDetail detailMesh(std::size_t i) const { return get<dtPolyDetail>(detailMeshes_, i); }
    float detailVertex(std::size_t i) const { return get<float>(detailVerts_, i); }
    unsigned char detailTri(std::size_t i) const { return get<unsigned char>(detailTris_, i); }
    dtBVNode bvNode(std::size_t i) const { return get<dtBVNode>(bvNodes_, i); }
    dtOffMeshConnection offMesh(std::size_t i) const {
        return get<dtOffMeshConnection>(offMesh_, i);
    }

  private:
    // Does no bounds check: the index must be below the section's count, and the total size must
    // have been compared with the blob first.
    template <class T>
    T get(std::size_t base, std::size_t i) const {
        T v;
        std::memcpy(&v, bytes_.data() + base + i * sizeof(T), sizeof(T));
        return v;
    }
    const std::vector<unsigned char>& bytes_;
    std::size_t verts_, polys_, links_, detailMeshes_, detailVerts_, detailTris_, bvNodes_,
        offMesh_, end_;
};

bool allFinite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool fail(std::string& why, const std::string& what) {
    why = what;
    return false;
}

bool checkHeader(const dtMeshHeader& h, const dtNavMeshParams& params, std::string& why) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return fail(why, "not a Detour tile");
    const int counts[] = {h.polyCount,       h.vertCount,       h.maxLinkCount,
                          h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                          h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
    for (int c : counts)
        if (c < 0) return fail(why, "negative count");
    if (h.polyCount > params.maxPolys) return fail(why, "more polygons than the mesh allows");
    // Testing offMeshBase first keeps the subtraction from going negative, and subtracting instead
    // of adding cannot overflow. With 10 polygons and a base of 8, at most 2 connections pass.
    if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return fail(why, "off-mesh connections outside the polygons");
    // Each ground polygon, below offMeshBase, looks up the detail mesh of the same index.
    if (h.detailMeshCount < h.offMeshBase) return fail(why, "too few detail meshes");
    const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0],
                            h.bmin[1],        h.bmin[2],        h.bmax[0],       h.bmax[1],
                            h.bmax[2],        h.bvQuantFactor};
    if (!allFinite(floats, 10)) return fail(why, "non-finite bounds");
    return true;
}

bool checkPolys(const TileView& t, const dtMeshHeader& h, std::string& why) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly p = t.poly(i);
        const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (p.getType() != DT_POLYTYPE_GROUND && !offMesh) return fail(why, "unknown polygon type");
        // Ground polygons fill the indices below offMeshBase and connections the rest. The limit
        // on vertCount also keeps the loop below inside the polygon's fixed verts and neis arrays.
        if (offMesh ? (i < h.offMeshBase || p.vertCount != 2)
                    : (i >= h.offMeshBase || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return fail(why, "polygon " + std::to_string(i) + " has a bad shape");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount)
                return fail(why, "polygon " + std::to_string(i) + " uses a missing vertex");
            const unsigned short nei = p.neis[j];
            // An external edge keeps the tile side, 0 to 7, in its low byte. An inner edge stores
            // the neighbour's index plus one, with 0 for none, so a value equal to polyCount is
            // still valid.
            const bool bad = (nei & DT_EXT_LINK) ? (nei & 0xff) > 7 : nei > h.polyCount;
            if (bad) return fail(why, "polygon " + std::to_string(i) + " has a missing neighbour");
        }
        if (offMesh) continue;
        const dtPolyDetail d = t.detailMesh(i);
        if (std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
            std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount))
            return fail(why, "detail mesh " + std::to_string(i) + " outside its arrays");
        // A triangle is three corner indices and a flags byte, which is skipped. Indices below the
        // polygon's vertCount name its own corners and the rest its detail vertices: with 4
        // corners and 2 detail vertices, 0 to 5 pass.
        for (std::size_t k = 0; k < std::size_t(d.triCount) * 4; ++k)
            if (k % 4 != 3 && t.detailTri(d.triBase * 4 + k) >= p.vertCount + d.vertCount)
                return fail(why, "detail triangle of polygon " + std::to_string(i) +
                                     " uses a missing vertex");
    }
    return true;
}

bool checkArrays(const TileView& t, const dtMeshHeader& h, std::string& why) {
    for (int i = 0; i < h.vertCount * 3; ++i)
        if (!std::isfinite(t.vertex(i))) return fail(why, "non-finite vertex");
    for (int i = 0; i < h.detailVertCount * 3; ++i)
        if (!std::isfinite(t.detailVertex(i))) return fail(why, "non-finite detail vertex");
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A skip may land one past the last node, which ends the walk: of 7 nodes, node 2 may hold
        // -5 but not -6. Ruling out values below -bvNodeCount first keeps i - index from
        // overflowing.
        const int index = t.bvNode(i).i;
        // A leaf names a polygon; an inner node skips -index nodes ahead.
        const bool bad =
            index >= 0 ? index >= h.polyCount : index < -h.bvNodeCount || i - index > h.bvNodeCount;
        if (bad) return fail(why, "BV node " + std::to_string(i) + " points outside the tree");
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection c = t.offMesh(i);
        // A side of 0xff marks a connection that ends inside this tile; pos holds both end points,
        // six floats.
        if (c.poly >= h.polyCount || (c.side != 0xff && c.side > 7) || !allFinite(c.pos, 6) ||
            !std::isfinite(c.rad))
            return fail(why, "bad off-mesh connection " + std::to_string(i));
    }
    return true;
}

}  // namespace

bool checkNavTile(const std::vector<unsigned char>& tile, const dtNavMeshParams& params,
                  std::string& why) {
    if (tile.size() < sizeof(dtMeshHeader)) return fail(why, "tile shorter than its header");
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (!checkHeader(h, params, why)) return false;
    const TileView view(tile, h);
    // Has to pass before the checks below, which read at the computed offsets without bounds
    // tests.
    if (view.expectedSize() != tile.size())
        return fail(why, "tile counts do not match its " + std::to_string(tile.size()) + " bytes");
    return checkPolys(view, h, why) && checkArrays(view, h, why);
}

}  // namespace ob
