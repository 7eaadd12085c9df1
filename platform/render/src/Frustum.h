#pragma once
// The six planes of a view volume, from a GL view-projection matrix.
#include <array>

#include "platform/core/Math.h"

namespace ob::detail {

struct Frustum {
    std::array<Vec4, 6> planes{};  // xyz normal pointing inward, w offset

    explicit Frustum(const Mat4& viewProj) {
        const Mat4 m = glm::transpose(viewProj);  // rows of the matrix
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool touchesSphere(Vec3 c, float r) const { return touchesSphere(planes, c, r); }
    static bool touchesSphere(const std::array<Vec4, 6>& planes, Vec3 c, float r) {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace ob::detail
