// Procedural meshes: closed, outward-wound facets with flat normals; merging
// keeps them that way.
#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Every facet's clockwise winding (seen from outside) and normal face away from the centre.
void expectOutward(const MeshData& m, Vec3 centre, const char* what) {
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // shape.
    ASSERT_FALSE(m.empty()) << what;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << what;
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        // With this corner order the cross product points out of a clockwise facet: a = (0,1,0), b
        // = (0,1,1), c = (1,1,0) gives (0,1,0), up and away from a centre below.
        Vec3 n = glm::cross(b - a, c - a);
        Vec3 out = (a + b + c) / 3.0f - centre;
        // Zero counts as inward, so a facet without area fails too. Facets are flat, so the normal
        // of the first corner stands for all three.
        if (glm::dot(n, out) <= 0 || glm::dot(m.normals[m.indices[t]], out) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
}

// Sums half the cross product's length per triangle, which ignores winding; the index count must
// be a multiple of three.
float surfaceArea(const MeshData& m) {
    float area = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        area += 0.5f *
                glm::length(glm::cross(m.positions[m.indices[t + 1]] - m.positions[m.indices[t]],
                                       m.positions[m.indices[t + 2]] - m.positions[m.indices[t]]));
    return area;
}

TEST(MeshBuilderTest, ShapesFaceOutwardWithTheirSize) {
    // The extents show how the sizes are meant: a sphere of radius 1.5 is 3 across, while the
    // capsule's 1.8 is its whole height, round ends included.
    struct Case {
        const char* what;
        MeshData mesh;
        Vec3 extent;  // full size along each axis
    } cases[] = {
        {"box", mesh::box({2, 1, 4}), {2, 1, 4}},
        {"bevelled box", mesh::box({2, 1, 4}, Vec4{1}, 0.2f), {2, 1, 4}},
        {"sphere", mesh::sphere(1.5f), {3, 3, 3}},
        {"capsule", mesh::capsule(0.4f, 1.8f), {0.8f, 1.8f, 0.8f}},
        {"cylinder", mesh::cylinder(0.5f, 2), {1, 2, 1}},
        {"cone", mesh::cone(0.5f, 1), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        expectOutward(c.mesh, Vec3{0}, c.what);
        // The bounds start inside out, so the first corner replaces both.
        Vec3 lo{1e9f}, hi{-1e9f};
        for (Vec3 p : c.mesh.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        // Round shapes reach their full radius along X; along Z only with a facet there.
        EXPECT_NEAR((hi - lo).x, c.extent.x, 0.02f) << c.what;
        EXPECT_NEAR((hi - lo).y, c.extent.y, 0.02f) << c.what;
        EXPECT_LE((hi - lo).z, c.extent.z + 0.02f) << c.what;
    }
    // The three pairs of faces measure 2 x 1, 2 x 4 and 1 x 4, which makes 28, the figure the
    // bevelled box must stay under.
    EXPECT_NEAR(surfaceArea(mesh::box({2, 1, 4})), 2 * (2 + 8 + 4), 1e-4f);
    EXPECT_LT(surfaceArea(mesh::box({2, 1, 4}, Vec4{1}, 0.2f)), 28) << "the bevel trims edges";
}

TEST(MeshBuilderTest, FlatShapesFaceUpWithTheirSize) {
    const float kPi = 3.14159265f;
    // Four divisions a side give 4 x 4 squares of two triangles, hence 32.
    struct Case {
        const char* what;
        MeshData mesh;
        std::size_t triangles;
        float area;
    } cases[] = {
        {"plane", mesh::plane({10, 10}, Vec4{1}, 4), 32, 100},
        // Twelve triangles inscribed in the circle: 3 r^2 of its pi r^2.
        {"disc", mesh::disc(2, Vec4{1}, 12), 12, 3 * 2 * 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles) << c.what;
        EXPECT_NEAR(surfaceArea(c.mesh), c.area, 1e-3f) << c.what;
        // The centre is put one unit below the surface. Taken at the origin it would lie in the
        // plane itself, and the outward test would give 0 for each facet and count it as inward.
        expectOutward(c.mesh, {0, -1, 0}, c.what);
        for (Vec3 p : c.mesh.positions) EXPECT_EQ(p.y, 0) << c.what;
    }
    EXPECT_LT(surfaceArea(mesh::disc(2, Vec4{1}, 12)), kPi * 4);
}

TEST(MeshBuilderTest, MergingPlacesTintsAndKeepsMirroredPartsOutward) {
    MeshData cube = mesh::box(Vec3{1}, {1, 1, 1, 1});
    Mat4 moved = glm::translate(Mat4{1}, Vec3{5, 0, 0});
    // The scale applies first, so the cube is mirrored about its own centre and then moved to x =
    // -5. Mirroring reverses the winding, and merge has to turn it back for the check at the end
    // to hold.
    Mat4 mirrored = glm::scale(glm::translate(Mat4{1}, Vec3{-5, 0, 0}), Vec3{-1, 1, 1});
    MeshData m = mesh::merge({{&cube, moved, {1, 0, 0, 1}}, {&cube, mirrored, Vec4{1}}});
    ASSERT_EQ(m.triangleCount(), 2 * cube.triangleCount());
    std::size_t half = cube.positions.size();
    EXPECT_NEAR(m.positions[0].x, cube.positions[0].x + 5, 1e-6f);
    EXPECT_EQ(m.colors[0], Vec4(1, 0, 0, 1));
    // Cuts the second part out as a mesh of its own. Merge appends parts in order, so its corners
    // start at half, and its indices must be lowered by half to match the shortened lists.
    MeshData left;
    left.positions.assign(m.positions.begin() + half, m.positions.end());
    left.normals.assign(m.normals.begin() + half, m.normals.end());
    left.colors.assign(m.colors.begin() + half, m.colors.end());
    for (std::size_t i = cube.indices.size(); i < m.indices.size(); ++i)
        left.indices.push_back(m.indices[i] - static_cast<std::uint32_t>(half));
    expectOutward(left, Vec3{-5, 0, 0}, "mirrored part");
}

TEST(MeshBuilderTest, OnlyDownwardFacesOnTheGroundAreLeftOutAsTheUnderside) {
    // The box is built around its centre: one of height 1 placed at 0.5 has its bottom exactly at
    // 0, and at 0.51 a centimetre above it.
    auto at = [](MeshData m, float y) {
        return mesh::merge({{&m, glm::translate(Mat4{1}, Vec3{0, y, 0}), Vec4{1}}});
    };
    // Swapping two corners reverses the winding but leaves the stored normals pointing up, so the
    // flipped plane's count of 0 shows that winding decides which way a face looks.
    auto flipped = [](MeshData m) {
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
        return m;
    };
    struct Case {
        const char* what;
        MeshData mesh;
        std::size_t kept;
    } cases[] = {
        {"box standing on the ground", at(mesh::box({2, 1, 2}), 0.5f), 10},
        {"box sunk half into the ground", at(mesh::box({2, 1, 2}), 0), 10},
        {"box a centimetre up", at(mesh::box({2, 1, 2}), 0.51f), 12},
        {"box wholly under the ground", at(mesh::box({2, 1, 2}), -2), 10},
        {"ground plane facing up", mesh::plane({4, 4}), 2},
        {"ground plane facing down", flipped(mesh::plane({4, 4})), 0},
    };
    for (const Case& c : cases) {
        const MeshData out = mesh::withoutUnderside(c.mesh);
        EXPECT_EQ(out.triangleCount(), c.kept) << c.what;
        // What stays is the input's own triangles, corners and order untouched.
        EXPECT_EQ(out.positions, c.mesh.positions) << c.what;
        // This cursor into the input only moves forward, so the kept triangles must appear there
        // in the same order. Reaching the end means a triangle was not found, and stepping past
        // each match keeps one input triangle from serving twice.
        std::size_t next = 0;
        for (std::size_t t = 0; t < out.indices.size(); t += 3) {
            while (next < c.mesh.indices.size() &&
                   !std::equal(out.indices.begin() + static_cast<std::ptrdiff_t>(t),
                               out.indices.begin() + static_cast<std::ptrdiff_t>(t + 3),
                               c.mesh.indices.begin() + static_cast<std::ptrdiff_t>(next)))
                next += 3;
            EXPECT_LT(next, c.mesh.indices.size()) << c.what << ": triangle " << t / 3;
            next += 3;
        }
    }
    // The second argument is the ground height: a box centred at 3.5 has its bottom at 3 and loses
    // those two triangles.
    EXPECT_EQ(mesh::withoutUnderside(at(mesh::box({2, 1, 2}), 3.5f), 3).triangleCount(), 10u)
        << "on a raised floor";
}

TEST(MeshBuilderTest, NearestFirstDrawsWhatIsNearerTheEyeBeforeWhatItHides) {
    const MeshData cube = mesh::box(Vec3{1});
    // Built the far box first, as a model's parts may come.
    const MeshData both = mesh::merge({{&cube, glm::translate(Mat4{1}, Vec3{0, 0, 10}), Vec4{1}},
                                       {&cube, glm::translate(Mat4{1}, Vec3{0, 0, 2}), Vec4{1}}});
    const MeshData sorted = mesh::nearestFirst(both, Vec3{0});
    ASSERT_EQ(sorted.triangleCount(), both.triangleCount());
    EXPECT_EQ(sorted.positions, both.positions) << "corners untouched";
    auto triangle = [](const MeshData& m, std::size_t t) {
        return std::array<std::uint32_t, 3>{m.indices[3 * t], m.indices[3 * t + 1],
                                            m.indices[3 * t + 2]};
    };
    std::vector<std::array<std::uint32_t, 3>> before, after;
    float last = 0;
    for (std::size_t t = 0; t < sorted.triangleCount(); ++t) {
        before.push_back(triangle(both, t));
        after.push_back(triangle(sorted, t));
        const auto [a, b, c] = after.back();
        // Nearness is measured from the eye, here the origin, to the middle of each triangle.
        const Vec3 middle =
            (sorted.positions[a] + sorted.positions[b] + sorted.positions[c]) / 3.0f;
        EXPECT_GE(glm::length(middle), last) << "triangle " << t;
        last = glm::length(middle);
        // The near box spans z 1.5 to 2.5 and the far one 9.5 to 10.5, so 5 separates them and the
        // first 12 triangles must all be the near box's.
        EXPECT_EQ(middle.z < 5, t < cube.triangleCount()) << "triangle " << t;
    }
    // Sorts whole triangles but not the corners within them, so a triangle with its corners
    // reordered would no longer match.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "the same triangles, each wound as it was";
}

}  // namespace
}  // namespace ob::test
