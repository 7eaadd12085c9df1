#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ob {

const std::array<QualityLevel, RenderSettings::kQualityLevels>& RenderSettings::qualityLevels() {
    static const std::array<QualityLevel, kQualityLevels> levels = {{
        // The two lowest draw the 3D image at fewer pixels and scale it up: on a
        // phone the fill rate is what a low level has to save.
        // Bloom and depth of field (the blur behind a modal box) from Medium: a phone
        // pays for each full-screen pass in memory bandwidth.
        {"Very Low", false, 0, false, 0, 1, 0.4f, 0.7f, false, false},
        {"Low", false, 0, false, 0, 2, 0.6f, 0.85f, false, false},
        {"Medium", true, 512, false, 20, 4, 0.8f, 1, true, true},
        {"High", true, 1024, false, 40, 4, 1.0f, 1, true, true},
        {"Very High", true, 2048, true, 70, 6, 1.5f, 1, true, true},
        {"Ultra", true, 2048, true, 100, 8, 2.0f, 1, true, true},
    }};
    return levels;
}

RenderSettings& RenderSettings::of(Engine& engine) {
    // Created on first request, so callers after that share one instance per engine.
    if (RenderSettings* s = engine.system<RenderSettings>()) return *s;
    return engine.addSystem<RenderSettings>();
}

void RenderSettings::setRenderScale(float scale) {
    // isfinite catches NaN, which clamp would let through; valid scales are then held to 0.25 to
    // 2, so 5 becomes 2.
    if (!std::isfinite(scale) || scale <= 0) {
        log::warning("RenderSettings",
                     "render scale must be above 0; keeping " + std::to_string(renderScale_));
        return;
    }
    renderScale_ = std::clamp(scale, 0.25f, 2.0f);
}

void RenderSettings::setQualityLevel(int level) {
    if (level < 0 || level >= kQualityLevels) {
        log::warning("RenderSettings",
                     "no quality level " + std::to_string(level) + "; using the nearest");
        level = std::clamp(level, 0, kQualityLevels - 1);
    }
    quality_ = level;
    shadowDistance_ = quality().shadowDistance;
    renderScale_ = quality().renderScale;
}

void RenderSettings::setShadowDistance(float metres) {
    // NaN and infinity become 0, not a very long distance.
    shadowDistance_ = std::isfinite(metres) ? std::max(0.0f, metres) : 0.0f;
}

}  // namespace ob
