/*
 * Decides which passes a frame runs from the quality level, the profile and the caller's flags,
 * and lists them in order. Scene, blended, grade and overlay are always listed; the others depend
 * on their flags.
 */
#include "platform/render/FramePlan.h"

namespace ob {

std::vector<std::string_view> FramePlan::passes() const {
    std::vector<std::string_view> list;
    if (shadowMap) list.push_back(kShadowMap);
    list.push_back(kScene);
    list.push_back(kBlended);
    if (depthOfField) list.push_back(kDepthOfField);
    if (bloom) list.push_back(kBloom);
    list.push_back(kGrade);
    list.push_back(kOverlay);
    return list;
}

FramePlan planFrame(const RenderSettings& settings, const PostProcessProfile* profile, bool fxaa,
                    bool shadowSun) {
    const QualityLevel& q = settings.quality();
    FramePlan plan;
    plan.shadowMap = shadowSun && q.shadows && settings.shadowDistance() > 0;
    if (profile) {
        plan.depthOfField = q.depthOfField && profile->depthOfField.active;
        plan.bloom = q.bloom && profile->bloom.active && profile->bloom.intensity > 0;
    }
    // Anti-aliasing adds no entry to passes().
    plan.antiAliasing = fxaa;
    return plan;
}

}  // namespace ob
