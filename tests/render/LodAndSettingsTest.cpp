// Level-of-detail choice by screen height, and the run-time render settings.
#include "platform/render/Camera.h"
#include "platform/render/LodGroup.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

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
        std::size_t level;
    } cases[] = {{5, 1, 0}, {10, 1, 1}, {30, 1, 1}, {40, 1, 2}, {40, 2, 1}, {10, 2, 0}};
    for (const Case& c : cases) {
        tree->transform().setPosition({0, 0, c.distance});
        EXPECT_EQ(tree->levelFor(*camera, c.bias), c.level) << c.distance << " m, bias " << c.bias;
    }
}

TEST_F(LodAndSettingsTest, SettingsClampImpossibleValuesAndQualitySetsShadowDistance) {
    RenderSettings& s = RenderSettings::of(*engine);
    EXPECT_EQ(&s, &RenderSettings::of(*engine)) << "one per engine";
    log::Capture capture;
    s.setRenderScale(1.4f);
    EXPECT_FLOAT_EQ(s.renderScale(), 1.4f);
    s.setRenderScale(0);
    EXPECT_FLOAT_EQ(s.renderScale(), 1.4f) << "refused, logged";
    EXPECT_EQ(capture.lines().size(), 1u);
    s.setQualityLevel(0);
    EXPECT_FALSE(s.quality().shadows);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 0);
    EXPECT_LT(s.renderScale(), 1) << "the lowest level draws fewer pixels";
    s.setQualityLevel(9);
    EXPECT_EQ(s.qualityLevel(), 5);
    EXPECT_GT(s.shadowDistance(), 0);
    s.setShadowDistance(30);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 30);
    s.setShadowDistance(-1);
    EXPECT_FLOAT_EQ(s.shadowDistance(), 0);
    s.setTargetFrameRate(60);
    EXPECT_EQ(s.targetFrameRate(), 60);
}

}  // namespace
}  // namespace ob::test
