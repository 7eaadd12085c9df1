#pragma once
// A post-processing volume: a profile of effect overrides applied to cameras'
// final images. Volumes are global; of the enabled ones on active objects the
// highest priority wins (no blending between volumes). Each override is on or
// off by its `active` flag; switching the whole volume's component off removes
// post-processing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob {

struct DepthOfField {
    bool active = false;
    float focusDistance = 10;  // metres to the sharp plane
    float aperture = 5.6f;     // f-stop: smaller blurs more
    float focalLength = 50;    // millimetres: longer blurs more
};

struct Bloom {
    bool active = true;
    float intensity = 0.8f;
    float threshold = 0.9f;  // linear brightness where glow starts
    float scatter = 0.7f;    // 0..1: how far the glow spreads
    int skipIterations = 1;  // fewer, smaller pyramid levels: cheaper, tighter glow
    Vec3 tint{1};
};

struct ColorAdjustments {
    bool active = true;
    float postExposure = 0;  // EV stops
    float contrast = 0;      // -100..100
    float saturation = 0;    // -100..100
    Vec3 colorFilter{1};
};

// A colour grade from a lookup strip: `size` squares of size x size side by side
// (red across each square, green up, blue by square), display-encoded RGBA.
// Without one, the game's own cinematic grade is used.
struct ColorLookup {
    bool active = false;
    float contribution = 1;
    SharedImage lut;
};

struct Vignette {
    bool active = false;
    Vec3 color{0};
    Vec2 center{0.5f};
    float intensity = 0.4f;   // 0..1
    float smoothness = 0.4f;  // 0.01..1
};

struct PostProcessProfile {
    DepthOfField depthOfField;
    Bloom bloom;
    ColorAdjustments colorAdjustments;
    ColorLookup colorLookup;
    Vignette vignette;
};

class PostProcessVolume : public Component {
  public:
    PostProcessVolume();
    // The profile may be shared between volumes, like an asset.
    PostProcessProfile& profile() { return *profile_; }
    const std::shared_ptr<PostProcessProfile>& sharedProfile() const { return profile_; }
    void setSharedProfile(std::shared_ptr<PostProcessProfile> p);
    float priority = 0;

    // The volume in force in the current engine, or nullptr.
    static PostProcessVolume* active();

    void onEnable() override;
    void onDisable() override;
    ~PostProcessVolume() override;

  private:
    std::shared_ptr<PostProcessProfile> profile_;
};

}  // namespace ob
