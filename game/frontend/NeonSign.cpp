#include "game/frontend/NeonSign.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace ob::game {

namespace {

// One stroke of a letter: a polyline in the letter's box (0..1 wide and tall).
struct Stroke {
    std::vector<Vec2> points;
};

// The sign's alphabet: bent tube as a sign maker would bend it, corners cut.
std::vector<Stroke> strokesOf(char c) {
    switch (c) {
        case 'A':
            return {{{{0, 0}, {0.5f, 1}, {1, 0}}}, {{{0.22f, 0.42f}, {0.78f, 0.42f}}}};
        case 'B':
            return {{{{0, 0},
                      {0, 1},
                      {0.72f, 1},
                      {0.9f, 0.86f},
                      {0.9f, 0.64f},
                      {0.72f, 0.5f},
                      {0, 0.5f}}},
                    {{{0.72f, 0.5f}, {1, 0.36f}, {1, 0.14f}, {0.82f, 0}, {0, 0}}}};
        case 'E':
            return {{{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}, {{{0, 0.5f}, {0.7f, 0.5f}}}};
        case 'K':
            return {{{{0, 0}, {0, 1}}}, {{{1, 1}, {0, 0.38f}}}, {{{0.32f, 0.58f}, {1, 0}}}};
        case 'O':
            return {{{{0.18f, 0},
                      {0, 0.18f},
                      {0, 0.82f},
                      {0.18f, 1},
                      {0.82f, 1},
                      {1, 0.82f},
                      {1, 0.18f},
                      {0.82f, 0},
                      {0.18f, 0}}}};
        case 'R':
            return {{{{0, 0}, {0, 1}, {0.8f, 1}, {1, 0.84f}, {1, 0.66f}, {0.8f, 0.5f}, {0, 0.5f}}},
                    {{{0.45f, 0.5f}, {1, 0}}}};
        case 'T':
            return {{{{0, 1}, {1, 1}}}, {{{0.5f, 1}, {0.5f, 0}}}};
        case 'U':
            return {{{{0, 1}, {0, 0.18f}, {0.18f, 0}, {0.82f, 0}, {1, 0.18f}, {1, 1}}}};
        case ' ':
            return {};
        default:
            return {};
    }
}

bool known(char c) {
    return c == ' ' || !strokesOf(c).empty();
}

constexpr float kLetterWidth = 0.62f;  // of the letter height
constexpr float kLetterGap = 0.3f;     // of the letter height

}  // namespace

MeshData neonLetters(std::string_view word, float letterHeight, float radius) {
    const MeshData tube = mesh::cylinder(radius, 1, Vec4{1}, 8);
    // Joints a little thinner than the tube, so a halo's overlaps stay faint.
    const MeshData joint = mesh::sphere(radius * 0.85f, Vec4{1}, 8, 4);
    const float advance = (kLetterWidth + kLetterGap) * letterHeight;
    const float width = advance * static_cast<float>(word.size()) - kLetterGap * letterHeight;
    std::vector<mesh::Part> parts;
    float x0 = -width / 2;
    for (char c : word) {
        if (!known(c)) log::warning("NeonSign", std::string("No tube shape for '") + c + "'.");
        for (const Stroke& s : strokesOf(c)) {
            std::vector<Vec3> at;
            for (Vec2 p : s.points)
                at.push_back(
                    Vec3{x0 + p.x * kLetterWidth * letterHeight, (p.y - 0.5f) * letterHeight, 0});
            for (std::size_t i = 0; i < at.size(); ++i) {
                parts.push_back({&joint, glm::translate(Mat4{1}, at[i])});
                if (i == 0) continue;
                Vec3 d = at[i] - at[i - 1];
                float length = glm::length(d);
                // The tube stands along Y: turn Y onto the stroke (in the XY plane).
                float angle = std::atan2(-d.x, d.y);
                Mat4 m = glm::translate(Mat4{1}, (at[i] + at[i - 1]) * 0.5f);
                m = glm::rotate(m, angle, Vec3{0, 0, 1});
                m = glm::scale(m, Vec3{1, length, 1});
                parts.push_back({&tube, m});
            }
        }
        x0 += advance;
    }
    return mesh::merge(parts, "neon letters");
}

void NeonSign::lateUpdate() {
    if (!core || !glow) return;
    // The core's emission is white when lit and black when out.
    Vec4 e = core->emission();
    float lit = std::max({e.r, e.g, e.b});
    glow->setColor("_EmissionColor", Vec4{colour * (lit * glowGain), 1});
}

}  // namespace ob::game
