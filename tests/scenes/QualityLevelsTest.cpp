// Each settings quality level, saved before the training mission and drawn in a
// hidden window: the renderer's state (post-processing, far clip plane, shadows,
// engine level) and the draw calls it costs. Lower levels must draw less; the
// night city at High keeps within its budget.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>

#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/scenes/GameSetup.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;
constexpr int kTrainingScene = 5;
constexpr int kNightCityScene = 6;
constexpr int kSettleFrames = 120;  // past the mission's opening, undrawn (llvmpipe is slow)
constexpr int kDrawnFrames = 3;

struct LevelState {
    bool postProcessing = false;
    float farClip = 0;
    int engineLevel = -1;
    float renderScale = 0;
    Renderer::Stats stats;
    std::string error;
};

LevelState drawSceneAt(int scene, int quality) {
    LevelState out;
    TempFolder folder;
    struct DataFolder {
        explicit DataFolder(const std::filesystem::path& p) { DataDir::set(p); }
        ~DataFolder() { DataDir::set({}); }
    } data(folder.path());
    save::configure(save::defaultConfig());
    game::firstRunInit(save::store());
    game::settings s = game::defaultSettings();
    s.quality = quality;
    save::store().save(game::keys::setting, s);

    Window::Settings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    ws.vsync = false;
    auto window = Window::open(ws, out.error);
    if (!window) return out;
    Engine::Config config;
    config.headless = false;
    Engine engine(config);
    engine.setScreenSize(window->drawableSize());
    game::GameSetup setup;
    setup.startScene = std::to_string(scene);
    if (!game::installGame(engine, setup)) {
        out.error = "the scene did not install";
        return out;
    }
    for (int f = 0; f < kSettleFrames; ++f) engine.runFrame(kFrame);
    auto& renderer = engine.addSystem<Renderer>(engine, &Window::glProcAddress, window->isGles());
    if (!renderer.ready()) {
        out.error = "the renderer did not start";
        return out;
    }
    if (auto* ui = engine.system<ui::UiSystem>()) renderer.addOverlay(&ui->drawList());
    for (int f = 0; f < kDrawnFrames; ++f) engine.runFrame(kFrame);
    out.stats = renderer.stats();
    out.postProcessing = PostProcessVolume::active() != nullptr;
    if (Camera* main = Camera::main()) out.farClip = main->farClipPlane;
    out.engineLevel = RenderSettings::of(engine).qualityLevel();
    out.renderScale = RenderSettings::of(engine).renderScale();
    return out;
}

TEST(QualityLevelsTest, EachLevelSetsTheRendererAndLowerLevelsDrawLess) {
    log::setQuiet(true);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::array<LevelState, 4> at;
    for (int q = 0; q < 4; ++q) {
        at[q] = drawSceneAt(kTrainingScene, q);
        if (!at[q].error.empty()) GTEST_SKIP() << at[q].error;
        std::cout << "quality " << q << ": " << at[q].stats.drawCalls << " draw calls ("
                  << at[q].stats.shadowDrawCalls << " shadow), " << at[q].stats.triangles
                  << " triangles, post-processing " << (at[q].postProcessing ? "on" : "off")
                  << ", far clip " << at[q].farClip << " m, render scale " << at[q].renderScale
                  << "\n";
    }
    const float farClips[] = {130, 150, 500, 500};
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(at[q].engineLevel, q);
        EXPECT_FLOAT_EQ(at[q].farClip, farClips[q]);
        EXPECT_EQ(at[q].postProcessing, q != 0);
        EXPECT_EQ(at[q].stats.shadowDrawCalls > 0, q >= 2);  // levels 0 and 1 have no shadows
        EXPECT_EQ(at[q].renderScale < 1, q <= 1);            // and draw at fewer pixels
    }
    // Each step up costs more: nearer detail levels, then shadows and bloom, then
    // more bloom levels. Levels 0 and 1 differ in detail, not in draws.
    EXPECT_LE(at[0].stats.drawCalls, at[1].stats.drawCalls);
    EXPECT_LE(at[0].stats.triangles, at[1].stats.triangles);
    EXPECT_LT(at[1].stats.drawCalls, at[2].stats.drawCalls);
    EXPECT_LT(at[2].stats.drawCalls, at[3].stats.drawCalls);
}

// The night city from the player's start at High: what it costs stays within
// budget. Far chunks drawn in full or shadows cast by the detailed walls would
// each break it (before they were cut: 46 000 triangles, 24 000 in the shadow
// map).
TEST(QualityLevelsTest, TheNightCityAtHighStaysWithinItsTriangleBudget) {
    log::setQuiet(true);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const LevelState high = drawSceneAt(kNightCityScene, 3);
    if (!high.error.empty()) GTEST_SKIP() << high.error;
    const Renderer::Stats& s = high.stats;
    std::cout << s.sceneDrawCalls << " draws, " << s.triangles << " triangles; shadow map "
              << s.shadowDrawCalls << " draws, " << s.shadowTriangles << " triangles\n";
    EXPECT_LT(s.triangles, 30000u);
    EXPECT_LT(s.shadowTriangles, 14000u);
    EXPECT_LT(s.sceneDrawCalls, 110);
    EXPECT_LT(s.shadowDrawCalls, 70);
}

}  // namespace
}  // namespace ob::test
