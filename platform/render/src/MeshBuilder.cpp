/*
 * Builds simple flat-shaded shapes and reworks existing meshes by merging, tinting, filtering or
 * reordering them. The shapes all end in facet, which gives each triangle three vertices of its
 * own and one shared normal, so edges stay hard. Round solids are profiles that lathe turns about
 * Y, and flat-sided ones are made from quads. One winding rule holds throughout: cross(b - a, c -
 * a) points out of the front, and merge and withoutUnderside depend on it.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ob::mesh {

namespace {

constexpr float kPi = 3.14159265f;

// Appends one facet, turned so that it faces away from `inside` (all our shapes
// are convex, so the centre tells outside from inside).
void facet(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec4 color, Vec3 inside,
           std::array<Vec2, 3> uv = {}) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return;  // degenerate at a pole
    n /= len;
    // Callers may pass the corners in either order: a normal that points toward `inside` is
    // flipped here, and the uvs are swapped along with their corners.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        std::swap(uv[1], uv[2]);
        n = -n;
    }
    // All four vertex arrays grow by three per facet, even when no uvs were given, so one index
    // fits them all.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(color);
    }
    for (Vec2 t : uv) m.uvs.push_back(t);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A planar quad given in order around its edge.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color, Vec3 inside) {
    // The two halves share the diagonal a-c and give both ends the same uv, so a texture runs
    // across without a break.
    facet(m, a, b, c, color, inside, {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}});
    facet(m, a, c, d, color, inside, {Vec2{0, 0}, Vec2{1, 1}, Vec2{1, 0}});
}

// Revolves a profile of (radius, height) points, bottom to top, about Y.
MeshData lathe(std::string name, const std::vector<Vec2>& profile, int segments, Vec4 color) {
    MeshData m;
    m.name = std::move(name);
    segments = std::max(3, segments);
    // The profile must not be empty, as front and back are read straight away.
    float lo = profile.front().y, hi = profile.back().y;
    for (const Vec2& p : profile) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    Vec3 inside{0, (lo + hi) * 0.5f, 0};
    auto at = [&](const Vec2& p, int s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3{std::cos(a) * p.x, p.y, std::sin(a) * p.x};
    };
    // Each pair of profile points makes one band of quads. A cylinder with 16 segments has 3 bands
    // and 96 facets, of which the 32 that collapse on the axis are dropped, leaving 64.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(profile[i], s), b = at(profile[i + 1], s);
            Vec3 c = at(profile[i + 1], s + 1), d = at(profile[i], s + 1);
            facet(m, a, b, c, color, inside);
            facet(m, a, c, d, color, inside);
        }
    return m;
}

}  // namespace

MeshData box(Vec3 size, Vec4 color, float bevel) {
    MeshData m;
    m.name = "box";
    const Vec3 h = glm::abs(size) * 0.5f;
    // The limit of 0.9 keeps some flat face on the thinnest side: a box 1 thick with a bevel of
    // 0.6 gets 0.45.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    const Vec3 in = h - Vec3{b};  // the flat faces' half extents
    const Vec3 centre{0};
    // Point with axis i at `full` (signed), the others at the inner extents.
    auto point = [&](int axis, float sign, Vec3 signs) {
        Vec3 p = in * signs;
        // This overwrites whatever signs held for the axis itself, so callers can leave that
        // component at 0.
        p[axis] = sign * h[axis];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // Main face, corners in order around it.
            std::array<Vec3, 4> c;
            // These pairs walk around the rim as quad requires; a crosswise order would fold the
            // face over itself.
            const float su[4] = {-1, -1, 1, 1}, sv[4] = {-1, 1, 1, -1};
            for (int k = 0; k < 4; ++k) {
                Vec3 signs{0};
                signs[u] = su[k];
                signs[v] = sv[k];
                c[k] = point(axis, s, signs);
            }
            quad(m, c[0], c[1], c[2], c[3], color, centre);
        }
    }
    // A plain box ends here with 12 triangles; a bevel adds 12 strips and 8 corners, 44 triangles
    // in all.
    if (b <= 0) return m;
    // Edge strips between faces `axis` and `u`, running along `v`.
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float su : {-1.0f, 1.0f}) {
                Vec3 lo{0}, hi{0};
                lo[u] = su, lo[v] = -1, hi[u] = su, hi[v] = 1;
                Vec3 lo2{0}, hi2{0};
                lo2[axis] = sa, lo2[v] = -1, hi2[axis] = sa, hi2[v] = 1;
                // The first two points lie on the rim of face `axis` and the last two on that of
                // face `u`, in reverse, so the order stays around the strip.
                quad(m, point(axis, sa, lo), point(axis, sa, hi), point(u, su, hi2),
                     point(u, su, lo2), color, centre);
            }
    }
    // Corner facets.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                Vec3 s{sx, sy, sz};
                facet(m, point(0, sx, s), point(1, sy, s), point(2, sz, s), color, centre);
            }
    return m;
}

MeshData sphere(float radius, Vec4 color, int segments, int rings) {
    // One ring would run straight from pole to pole and enclose nothing; two give an equator.
    rings = std::max(2, rings);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return lathe("sphere", profile, segments, color);
}

MeshData capsule(float radius, float height, Vec4 color, int segments, int capRings) {
    capRings = std::max(1, capRings);
    // The height includes both caps: radius 0.5 and height 2 give 0.5 here and tips at -1 and 1. A
    // height under twice the radius yields a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);  // half the straight part
    std::vector<Vec2> profile;
    for (int i = 0; i <= capRings; ++i) {
        float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius - half});
    }
    // This starts at the equator where the first loop ended, and the band between those two points
    // is the straight wall.
    for (int i = 0; i <= capRings; ++i) {
        float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius + half});
    }
    return lathe("capsule", profile, segments, color);
}

MeshData cylinder(float radius, float height, Vec4 color, int segments) {
    float h = height * 0.5f;
    // The points of radius 0 at both ends close the caps.
    return lathe("cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, color);
}

MeshData cone(float radius, float height, Vec4 color, int segments) {
    float h = height * 0.5f;
    return lathe("cone", {{0, -h}, {radius, -h}, {0, h}}, segments, color);
}

MeshData plane(Vec2 size, Vec4 color, int subdivisions) {
    MeshData m;
    m.name = "plane";
    int n = std::max(1, subdivisions);
    Vec2 step = size / static_cast<float>(n);
    Vec2 origin = -size * 0.5f;
    const Vec3 below{0, -1, 0};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto p = [&](int di, int dj) {
                return Vec3{origin.x + step.x * (i + di), 0, origin.y + step.y * (j + dj)};
            };
            // The reference point lies under the cell's corner, so the facets face up. Each cell
            // carries the full 0..1 uv range, so a texture repeats once per cell.
            quad(m, p(0, 0), p(0, 1), p(1, 1), p(1, 0), color, below + p(0, 0));
        }
    return m;
}

MeshData disc(float radius, Vec4 color, int segments) {
    MeshData m;
    m.name = "disc";
    segments = std::max(3, segments);
    auto rim = [&](int s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3{std::cos(a) * radius, 0, std::sin(a) * radius};
    };
    for (int s = 0; s < segments; ++s) facet(m, Vec3{0}, rim(s), rim(s + 1), color, {0, -1, 0});
    return m;
}

MeshData merge(const std::vector<Part>& parts, std::string name) {
    MeshData out;
    out.name = std::move(name);
    // Uvs are all or nothing: if one part has them, vertices without get zero, which keeps the
    // array as long as positions.
    bool anyUv = std::any_of(parts.begin(), parts.end(),
                             [](const Part& p) { return p.mesh && !p.mesh->uvs.empty(); });
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const MeshData& m = *part.mesh;
        // Indices shift by the vertices already present: after a part with 24 vertices, index 5
        // becomes 29.
        auto base = static_cast<std::uint32_t>(out.positions.size());
        // Normals need the inverse transpose to stay perpendicular under uneven scale, so the
        // transform must be invertible. Scale (2, 1, 1) turns the direction (1, 1, 0) into (0.5,
        // 1, 0) before normalizing.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            out.positions.push_back(Vec3(part.transform * Vec4(m.positions[i], 1)));
            Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3{0, 1, 0};
            out.normals.push_back(glm::normalize(normalMatrix * n));
            Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4{1};
            out.colors.push_back(c * part.tint);
            if (anyUv) out.uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vec2{0});
        }
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            // A mirroring transform reverses the winding, and swapping two corners restores the
            // front.
            if (mirrored) std::swap(b, c);
            out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
        }
    }
    return out;
}

MeshData withoutUnderside(const MeshData& mesh, float groundY) {
    constexpr float kOnGround = 0.001f;  // metres
    MeshData out = mesh;
    out.indices.clear();
    const std::vector<std::uint32_t>& in = mesh.indices;
    for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
        const Vec3 a = mesh.positions[in[t]], b = mesh.positions[in[t + 1]],
                   c = mesh.positions[in[t + 2]];
        // The highest corner decides, so a wall that merely stands on the ground is kept.
        const bool onGround = std::max({a.y, b.y, c.y}) <= groundY + kOnGround;
        // Clockwise seen from the front in a left-handed space: the front is
        // along cross(b - a, c - a).
        const bool facesDown = glm::cross(b - a, c - a).y < 0;
        if (onGround && facesDown) continue;
        // Only indices are filtered; the vertices of dropped triangles stay in the mesh unused.
        out.indices.insert(out.indices.end(), {in[t], in[t + 1], in[t + 2]});
    }
    return out;
}

MeshData nearestFirst(const MeshData& mesh, Vec3 eye) {
    const std::size_t triangles = mesh.indices.size() / 3;
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vec3 middle =
            (mesh.positions[mesh.indices[3 * t]] + mesh.positions[mesh.indices[3 * t + 1]] +
             mesh.positions[mesh.indices[3 * t + 2]]) /
            3.0f;
        order.emplace_back(glm::length(middle - eye), t);
    }
    // Drawing near triangles first lets the depth test reject hidden pixels behind them. The order
    // suits this eye point only, and ties keep their input order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    MeshData out = mesh;
    out.indices.clear();
    for (const auto& nearer : order) {
        const auto first = mesh.indices.begin() + static_cast<std::ptrdiff_t>(3 * nearer.second);
        out.indices.insert(out.indices.end(), first, first + 3);
    }
    return out;
}

MeshData tinted(const MeshData& mesh, Vec4 tint) {
    MeshData out = mesh;
    // White is the neutral start, so a mesh without colours ends up with exactly the tint.
    if (out.colors.empty()) out.colors.assign(out.positions.size(), Vec4{1});
    for (Vec4& c : out.colors) c *= tint;
    return out;
}

void computeFlatNormals(MeshData& mesh) {
    if (mesh.normals.size() == mesh.positions.size()) return;
    // Up is the fallback for vertices that no triangle, or only a degenerate one, uses.
    mesh.normals.assign(mesh.positions.size(), Vec3{0, 1, 0});
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.positions[mesh.indices[t]];
        Vec3 n = glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                            mesh.positions[mesh.indices[t + 2]] - a);
        if (glm::length(n) < 1e-12f) continue;
        n = glm::normalize(n);
        // A vertex shared by several triangles keeps the normal of the last one, so a truly flat
        // look needs unshared vertices.
        for (int k = 0; k < 3; ++k) mesh.normals[mesh.indices[t + k]] = n;
    }
}

}  // namespace ob::mesh
