// Level-of-detail choice by screen height, the run-time render settings, the
// passes each quality level plans and the tone curve.
#include <string_view>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/LodGroup.h"
#include "platform/render/ProceduralRig.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ToneCurve.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Checks the decisions made before and around drawing by comparing returned values, not pixels.
// The level tests place an object at set distances from a camera and ask which level, or which
// rig, is due there. The settings tests change the one RenderSettings object held for the engine,
// so each step starts from what the step before left in it, and order matters. The planning test
// feeds those settings to planFrame and compares the pass list, order included. The tone tests
// sample the curve alone.
class LodAndSettingsTest : public EngineFixture {};

TEST_F(LodAndSettingsTest, TheLevelFollowsScreenHeightAndBias) {
    Camera* camera = nullptr;
    LodGroup* tree = nullptr;
    loadScene([&](Scene& scene) {
        camera = &scene.create("Cam").addComponent<Camera>();
        tree = &scene.create("Tree").addComponent<LodGroup>();
    });
    tree->size = 4;
    tree->levels = {{0.5f, {}}, {0.1f, {}}};
    camera->fieldOfView = 60;
    // Height fraction = 4 / (2 d tan 30°): 0.5 at d = 6.93 m, 0.1 at d = 34.6 m.
    struct Case {
        float distance;
        float bias;
        // The size is 4, so the fraction is about 3.46 / d, and the bias multiplies it. At 40 m it
        // is 0.087, below both thresholds, and the answer is 2, the number of levels, meaning none
        // is shown. Bias 2 lifts it to 0.173, which passes 0.1 and gives level 1.
        std::size_t level;
    } cases[] = {{5, 1, 0}, {10, 1, 1}, {30, 1, 1}, {40, 1, 2}, {40, 2, 1}, {10, 2, 0}};
    for (const Case& c : cases) {
        tree->transform().setPosition({0, 0, c.distance});
        EXPECT_EQ(tree->levelFor(*camera, c.bias), c.level) << c.distance << " m, bias " << c.bias;
    }
}

// A character drawn at two levels has a rig per level: each poses only while its
// level shows in view, the detailed one also whenever the camera is near.
TEST_F(LodAndSettingsTest, RigsPoseOnlyTheLevelShownOrWhenNear) {
    GameObject* body = nullptr;
    ProceduralRig* rigs[2] = {};
    Transform* arms[2] = {};
    loadScene([&](Scene& scene) {
        GameObject& cam = scene.create("Cam");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>().fieldOfView = 60;  // looks along +Z from the origin
        body = &scene.create("Body");
        auto& lod = body->addComponent<LodGroup>();
        lod.size = 2;
        lod.levels = {{0.2f, {}}, {0.02f, {}}};
        for (int level = 0; level < 2; ++level) {
            GameObject& model = scene.create(level ? "Low" : "Full", body);
            // Both models have a child named Arm, so the last checks also show that a rig turns
            // the arm under its own model and not the other's.
            arms[level] = &scene.create("Arm", &model).transform();
            ProceduralRig& rig = model.addComponent<ProceduralRig>();
            // The state is constant, so a rig that poses turns its arm away from identity: t =
            // 0.25 gives 22.5 degrees. An arm still at identity therefore means its rig did not
            // pose.
            rig.source = [] { return ProceduralRig::State{"swing", 0.25f}; };
            rig.setPose("swing", [](ProceduralRig& r, float t) { r.pose("Arm", {90 * t, 0, 0}); });
            rig.lod = &lod;
            rig.lodLevel = static_cast<std::size_t>(level);
            // Only the full rig has a near distance. At z = -5 it is out of view but within 8 m,
            // so it poses; at z = -20 it is neither in view nor near. The low rig's 0 gives it no
            // such exception.
            rig.poseWithin = level ? 0.0f : 8.0f;
            rigs[level] = &rig;
        }
    });
    // Height fraction 2 / (2 d tan 30°): level 0 up to 8.7 m, level 1 up to 87 m.
    struct Case {
        float z;  // metres ahead of the camera (negative: behind)
        bool full, low;
    } cases[] = {{3, true, false},
                 {20, false, true},
                 {-5, true, false},
                 {-20, false, false},
                 {200, false, false}};
    for (const Case& c : cases) {
        body->transform().setPosition({0, 0, c.z});
        EXPECT_EQ(rigs[0]->posesThisFrame(), c.full) << c.z << " m";
        EXPECT_EQ(rigs[1]->posesThisFrame(), c.low) << c.z << " m";
    }
    // The loop above only asks whether the rigs would pose and runs no frame. This one frame at 20
    // m, where level 1 is shown, lets the arms themselves be checked.
    body->transform().setPosition({0, 0, 20});
    frames(1);
    EXPECT_EQ(arms[0]->localRotation(), kIdentity) << "the unseen full rig stays as it was";
    EXPECT_NE(arms[1]->localRotation(), kIdentity) << "the drawn low rig is posed";
}

TEST_F(LodAndSettingsTest, SettingsClampImpossibleValuesAndQualitySetsShadowDistance) {
    RenderSettings& s = RenderSettings::of(*engine);
    EXPECT_EQ(&s, &RenderSettings::of(*engine)) << "one per engine";
    log::Capture capture;
    s.setRenderScale(1.4f);
    EXPECT_FLOAT_EQ(s.renderScale(), 1.4f);
    s.setRenderScale(0);
    EXPECT_FLOAT_EQ(s.renderScale(), 1.4f) << "refused, logged";
    // The capture was opened before both calls, so a single line also shows that the accepted 1.4
    // logged nothing.
    EXPECT_EQ(capture.lines().size(), 1u);
    // Choosing a level overwrites the render scale set by hand: the 1.4 from above must be gone by
    // the check below 1.
    s.setQualityLevel(0);
    EXPECT_FALSE(s.quality().shadows);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 0);
    EXPECT_LT(s.renderScale(), 1) << "the lowest level draws fewer pixels";
    // A level past the end is clamped to the last one, 5, not refused as the zero scale was.
    s.setQualityLevel(9);
    EXPECT_EQ(s.qualityLevel(), 5);
    EXPECT_GT(s.shadowDistance(), 0);
    // A distance set after the level replaces the level's own, and a negative one becomes 0, which
    // means no shadows.
    s.setShadowDistance(30);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 30);
    s.setShadowDistance(-1);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 0);
    s.setTargetFrameRate(60);
    EXPECT_EQ(s.targetFrameRate(), 60);
}

TEST_F(LodAndSettingsTest, EachQualityLevelPlansOnlyTheFullScreenPassesItPaysFor) {
    using P = FramePlan;
    RenderSettings& s = RenderSettings::of(*engine);
    PostProcessProfile everything;
    everything.depthOfField.active = true;
    everything.bloom.active = true;
    using Passes = std::vector<std::string_view>;
    // One row per quality level, compared in order: levels 0 and 1 drop the shadow map, depth of
    // field and bloom, though the profile and the scene ask for all three.
    const Passes expected[RenderSettings::kQualityLevels] = {
        {P::kScene, P::kBlended, P::kGrade, P::kOverlay},
        {P::kScene, P::kBlended, P::kGrade, P::kOverlay},
        {P::kShadowMap, P::kScene, P::kBlended, P::kDepthOfField, P::kBloom, P::kGrade,
         P::kOverlay},
        {P::kShadowMap, P::kScene, P::kBlended, P::kDepthOfField, P::kBloom, P::kGrade,
         P::kOverlay},
        {P::kShadowMap, P::kScene, P::kBlended, P::kDepthOfField, P::kBloom, P::kGrade,
         P::kOverlay},
        {P::kShadowMap, P::kScene, P::kBlended, P::kDepthOfField, P::kBloom, P::kGrade,
         P::kOverlay},
    };
    for (int level = 0; level < RenderSettings::kQualityLevels; ++level) {
        SCOPED_TRACE(std::string(RenderSettings::qualityLevels()[level].name));
        s.setQualityLevel(level);
        EXPECT_EQ(planFrame(s, &everything, false, true).passes(), expected[level]);
    }
    // What the profile or the scene does not ask for is never drawn, at any level.
    PostProcessProfile plain;
    // The loop leaves the settings at the highest level, so a pass absent from here on is absent
    // because the profile or the scene did not want it. Zero intensity is enough to drop bloom.
    plain.bloom.intensity = 0;
    EXPECT_EQ(planFrame(s, &plain, false, false).passes(),
              (Passes{P::kScene, P::kBlended, P::kGrade, P::kOverlay}));
    const FramePlan smoothed = planFrame(s, nullptr, true, false);
    EXPECT_TRUE(smoothed.antiAliasing);
    EXPECT_EQ(smoothed.passes(), (Passes{P::kScene, P::kBlended, P::kGrade, P::kOverlay}))
        << "anti-aliasing rides in the grade's pass";
    // The scene still asks for shadows through the last argument, so the zero distance alone must
    // remove the shadow map.
    s.setShadowDistance(0);
    EXPECT_FALSE(planFrame(s, nullptr, false, true).shadowMap);
}

TEST_F(LodAndSettingsTest, TheToneCurveRisesToWhiteWithoutClippingOnTheWay) {
    EXPECT_EQ(tone::filmic(0), 0);
    EXPECT_EQ(tone::filmic(-1), 0) << "no negative light";
    float previous = 0;
    // Steps of 5 percent rather than a fixed size sample the dark end as closely as the bright
    // one. The last sample lies within 5 percent of the bound, which is why the value left in
    // previous can be held against white afterwards.
    for (float x = 0.001f; x < tone::kNoClipBelow; x *= 1.05f) {
        const float y = tone::filmic(x);
        ASSERT_GT(y, previous) << "not rising at " << x;
        ASSERT_LT(y, 1) << "clipped at " << x;
        previous = y;
    }
    EXPECT_GT(previous, 0.99f) << "reaches white at its bound";
    EXPECT_EQ(tone::filmic(tone::kNoClipBelow * 4), 1);
    // Shadows and mid-tones come out about where a straight copy puts them ...
    for (float x : {0.02f, 0.05f, 0.18f}) EXPECT_NEAR(tone::filmic(x), x, x * 0.15f) << x;
    // ... and a surface lit to 1 or 2 keeps its detail below white.
    EXPECT_LT(tone::filmic(1), 0.75f);
    EXPECT_LT(tone::filmic(2), tone::filmic(3) - 0.05f);
}

}  // namespace
}  // namespace ob::test
