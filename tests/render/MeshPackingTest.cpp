// The GPU's copy of a mesh: corners repeated bit for bit are stored once, and
// every triangle still reads exactly the corners it was built with.
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPacking.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// The nine floats of corner `i` as the mesh gives them.
std::array<float, PackedMesh::kFloatsPerVertex> cornerOf(const MeshData& m, std::uint32_t i) {
    const Vec3 p = m.positions[i];
    const Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4{1};
    const Vec2 t = i < m.uvs.size() ? m.uvs[i] : Vec2{0};
    return {p.x, p.y, p.z, c.r, c.g, c.b, c.a, t.x, t.y};
}

std::array<float, PackedMesh::kFloatsPerVertex> vertexOf(const PackedMesh& p, std::uint32_t v) {
    std::array<float, PackedMesh::kFloatsPerVertex> f{};
    std::copy_n(&p.vertices[static_cast<std::size_t>(v) * PackedMesh::kFloatsPerVertex], f.size(),
                f.begin());
    return f;
}

TEST(MeshPackingTest, SharedCornersAreStoredOnceAndEveryTriangleReadsItsOwnCorners) {
    const Vec4 grey{0.5f, 0.5f, 0.5f, 1};
    const MeshData greyBox = mesh::box({1, 1, 1}, grey),
                   redBox = mesh::box({1, 1, 1}, {1, 0, 0, 1});
    struct Case {
        const char* what;
        MeshData mesh;
        std::size_t mostVertices;  // what sharing must bring the corners down to
    };
    Case cases[] = {
        // Six quads: their two facets share a diagonal (uvs differ between faces).
        {"box", mesh::box({1, 2, 3}, grey), 24},
        {"bevelled box", mesh::box({1, 1, 1}, grey, 0.1f), 26 * 4},
        // No uvs: a corner of the side wall, the caps and the next facet is one vertex.
        // Round shapes without uvs: each corner of the lathe is shared by up to six
        // facets, so at most a quarter of the 144 and 360 corners remain (the seam
        // and the poles repeat a few: 0 and -0 from the sine of the angle stay apart).
        {"cylinder", mesh::cylinder(0.5f, 2, grey, 12), 144 / 4},
        {"sphere", mesh::sphere(1, grey, 10, 6), 360 / 4},
        {"two colours of one box", mesh::merge({{&greyBox, Mat4{1}}, {&redBox, Mat4{1}}}), 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PackedMesh packed = packMesh(c.mesh);
        EXPECT_EQ(packed.droppedTriangles, 0u);
        ASSERT_EQ(packed.indices.size(), c.mesh.indices.size()) << "every triangle kept";
        EXPECT_LE(packed.vertexCount(), c.mostVertices);
        EXPECT_LT(packed.vertexCount(), c.mesh.positions.size());
        for (std::size_t k = 0; k < packed.indices.size(); ++k) {
            ASSERT_LT(packed.indices[k], packed.vertexCount());
            // The same corner in the same place of the same triangle: order and winding kept.
            ASSERT_EQ(vertexOf(packed, packed.indices[k]), cornerOf(c.mesh, c.mesh.indices[k]))
                << "index " << k;
        }
    }
}

TEST(MeshPackingTest, CornersThatDifferInAnyBitStayApartAndBadTrianglesAreDropped) {
    MeshData m;
    // Four corners at one place: equal, -0 against 0, another colour, another uv.
    m.positions = {{0, 0, 0}, {0, 0, 0}, {-0.0f, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.colors = {Vec4{1}, Vec4{1}, Vec4{1}, {1, 0, 0, 1}, Vec4{1}, Vec4{1}, Vec4{1}};
    m.uvs = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}};
    m.indices = {0, 5, 6, 1, 5, 6, 2, 5, 6, 3, 5, 6, 4, 5, 6, 0, 5, 99};
    const PackedMesh packed = packMesh(m);
    EXPECT_EQ(packed.droppedTriangles, 1u) << "the index past the list";
    ASSERT_EQ(packed.indices.size(), 15u);
    EXPECT_EQ(packed.indices[0], packed.indices[3]) << "equal corners are one";
    for (std::size_t t : {6u, 9u, 12u})
        EXPECT_NE(packed.indices[t], packed.indices[0]) << "triangle " << t / 3;
    EXPECT_EQ(packed.vertexCount(), 6u);
}

}  // namespace
}  // namespace ob::test
