#pragma once
// What a shadow caster owes the model it stands in for: the same outline, far
// fewer triangles and no underside on the ground (its shadow would fall where
// the piece stands).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/MeshData.h"

namespace ob::test {

struct MeshBox {
    Vec3 lo{1e9f}, hi{-1e9f};
};

// The box round every corner a triangle uses, metres.
inline MeshBox boxOf(const MeshData& m) {
    MeshBox b;
    for (std::uint32_t i : m.indices) {
        b.lo = glm::min(b.lo, m.positions[i]);
        b.hi = glm::max(b.hi, m.positions[i]);
    }
    return b;
}

inline int undersideTriangles(const MeshData& m) {
    int n = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        if (std::max({a.y, b.y, c.y}) <= 0.001f && glm::cross(b - a, c - a).y < 0) ++n;
    }
    return n;
}

// `slack`: metres the caster's outline may differ from the model's on any side
// (a wheel or a lamp set a few centimetres proud of the body).
inline void expectCasterOf(const MeshData& model, const MeshData& caster, const std::string& what,
                           float slack = 0.1f) {
    ASSERT_FALSE(caster.empty()) << what;
    EXPECT_LE(caster.triangleCount() * 2, model.triangleCount()) << what;
    const MeshBox m = boxOf(model), c = boxOf(caster);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(c.lo[axis], m.lo[axis], slack) << what << ", axis " << axis;
        EXPECT_NEAR(c.hi[axis], m.hi[axis], slack) << what << ", axis " << axis;
    }
    EXPECT_EQ(undersideTriangles(caster), 0) << what;
}

}  // namespace ob::test
