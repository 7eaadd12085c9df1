#include "platform/render/ToneCurve.h"

#include <algorithm>
#include <cstdio>

namespace ob::tone {

namespace {

// A rational filmic shoulder: its parameters are the shoulder's strength, the
// linear section's strength and angle, and the toe's strength, numerator and
// denominator. The toe's numerator is small, so shadows are not crushed.
constexpr float kShoulder = 0.22f, kLinear = 0.30f, kAngle = 0.10f;
constexpr float kToe = 0.20f, kToeNumerator = 0.01f, kToeDenominator = 0.30f;
// Input is doubled first, so the mid-tones come out where a straight copy puts them.
constexpr float kInputScale = 2.0f;

constexpr float rational(float x) {
    return (x * (kShoulder * x + kAngle * kLinear) + kToe * kToeNumerator) /
           (x * (kShoulder * x + kLinear) + kToe * kToeDenominator);
}

// Black stays exactly black.
constexpr float kBlack = rational(0);
constexpr float shape(float x) {
    return rational(x) - kBlack;
}

constexpr float kWhiteScale = 1.0f / shape(kNoClipBelow * kInputScale);

// Of a colour's tone, the share taken by scaling the whole colour with the curve
// of its brightest channel, which keeps its hue: a red glow stays red instead of
// bleaching to pink. The rest is the curve per channel, so the brightest light
// still burns toward white.
constexpr float kHueKept = 0.75f;

}  // namespace

float filmic(float linear) {
    return std::clamp(shape(std::max(0.0f, linear) * kInputScale) * kWhiteScale, 0.0f, 1.0f);
}

const std::string& glsl() {
    static const std::string source = [] {
        char text[1024];
        std::snprintf(text, sizeof text,
                      "vec3 filmicShape(vec3 x) {\n"
                      "    return (x * (%.6f * x + %.6f) + %.6f) / (x * (%.6f * x + %.6f) + "
                      "%.6f) - %.9f;\n"
                      "}\n"
                      "vec3 filmicChannels(vec3 c) {\n"
                      "    return clamp(filmicShape(max(c, 0.0) * %.6f) * %.6f, 0.0, 1.0);\n"
                      "}\n"
                      "vec3 filmicTone(vec3 c) {\n"
                      "    c = max(c, 0.0);\n"
                      "    float peak = max(c.r, max(c.g, c.b));\n"
                      "    vec3 kept = c * (filmicChannels(vec3(peak)).r / max(peak, 1e-5));\n"
                      "    return mix(filmicChannels(c), kept, %.3f);\n"
                      "}\n",
                      kShoulder, kAngle * kLinear, kToe * kToeNumerator, kShoulder, kLinear,
                      kToe * kToeDenominator, kBlack, kInputScale, kWhiteScale, kHueKept);
        return std::string(text);
    }();
    return source;
}

}  // namespace ob::tone
