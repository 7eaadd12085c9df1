#pragma once
// The passes one frame draws, chosen from the quality level, the camera and the
// post-processing profile in force: a full-screen effect runs only when the
// profile asks for it and the level pays for it, and the graded image goes
// straight to the window in one pass (anti-aliasing included).
#include <string_view>
#include <vector>

#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

namespace ob {

struct FramePlan {
    bool shadowMap = false;
    bool depthOfField = false;
    bool bloom = false;
    bool antiAliasing = false;  // FXAA, inside the grade's pass

    // Pass names in drawing order, as Renderer::Stats::passes reports them.
    static constexpr std::string_view kShadowMap = "shadow map";
    static constexpr std::string_view kScene = "scene";
    static constexpr std::string_view kBlended = "blended";  // measured apart within the scene
    static constexpr std::string_view kDepthOfField = "depth of field";
    static constexpr std::string_view kBloom = "bloom";
    static constexpr std::string_view kGrade = "grade";
    static constexpr std::string_view kOverlay = "overlay";
    std::vector<std::string_view> passes() const;
};

// `profile`: the volume's in force, or nullptr (no effects). `fxaa`: the camera's
// switch. `shadowSun`: a directional light with shadows is on.
FramePlan planFrame(const RenderSettings& settings, const PostProcessProfile* profile, bool fxaa,
                    bool shadowSun);

}  // namespace ob
