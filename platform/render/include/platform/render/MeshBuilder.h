#pragma once
// Procedural low-poly meshes with vertex colours and flat normals: every
// triangle has its own three vertices, so each facet shades as one flat colour.
// Shapes are centred on the origin (planes lie in XZ facing +Y), metres, and
// wind clockwise seen from outside, as MeshData requires.
#include <vector>

#include "platform/core/MeshData.h"

namespace ob::mesh {

// A box of `size`; `bevel` (metres) chamfers its edges and corners.
MeshData box(Vec3 size, Vec4 color = Vec4{1}, float bevel = 0);
// `segments` around, `rings` from pole to pole.
MeshData sphere(float radius, Vec4 color = Vec4{1}, int segments = 10, int rings = 6);
// Upright along Y; `height` is the full height including the rounded ends.
MeshData capsule(float radius, float height, Vec4 color = Vec4{1}, int segments = 8,
                 int capRings = 2);
MeshData cylinder(float radius, float height, Vec4 color = Vec4{1}, int segments = 10);
// Base at y = -height/2, tip at +height/2.
MeshData cone(float radius, float height, Vec4 color = Vec4{1}, int segments = 10);
// In XZ, facing +Y, split into `subdivisions` squares per side.
MeshData plane(Vec2 size, Vec4 color = Vec4{1}, int subdivisions = 1);
// A flat round in XZ facing +Y, `segments` triangles round its centre.
MeshData disc(float radius, Vec4 color = Vec4{1}, int segments = 10);

// A mesh placed in a merged mesh: its transform and a tint multiplied into
// its vertex colours.
struct Part {
    const MeshData* mesh = nullptr;
    Mat4 transform{1};
    Vec4 tint{1};
};
// One mesh from many (static scenery: one draw instead of hundreds). Mirrored
// parts keep their outside facing out.
MeshData merge(const std::vector<Part>& parts, std::string name = "merged");

// A copy without the faces lying on the ground at `groundY` and facing down:
// the underside of what stands there, which no camera above the ground sees
// and whose shadow would fall only where the piece itself stands. A shadow
// caster saves a layer of depth over its whole footprint.
MeshData withoutUnderside(const MeshData& mesh, float groundY = 0);

// A copy with its triangles reordered nearest first as seen from `eye` (by their
// middles), corners untouched. For what is always seen from about one place (the
// gun and hands the player holds), the depth test then rejects what lies behind
// instead of each pixel being shaded once per layer drawn before the nearest.
MeshData nearestFirst(const MeshData& mesh, Vec3 eye);

// A copy with every vertex colour multiplied by `tint`.
MeshData tinted(const MeshData& mesh, Vec4 tint);
// Fills in flat normals (from each triangle's winding) where they are missing.
void computeFlatNormals(MeshData& mesh);

inline SharedMesh share(MeshData m) {
    return std::make_shared<const MeshData>(std::move(m));
}

}  // namespace ob::mesh
