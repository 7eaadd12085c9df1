// The phones' graphics path draws what the desktop's does: each scene after its
// opening, rendered once in a desktop GL 3.3 context and once in an OpenGL ES 3.0
// context at the same fixed step and seed, gives the same picture within a
// small tolerance (the two compilers may round differently, nothing more).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/scenes/GameSetup.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;
// Past the scenes' opening fades (2.5 s at the 60 Hz step), played without
// drawing because llvmpipe takes tens of milliseconds a frame; then a few drawn
// frames, so the picture does not depend on the first frame's uploads.
constexpr int kUndrawnFrames = 150;
constexpr int kDrawnFrames = 3;

// Build indices of every registered scene, read from a headless engine.
std::vector<int> registeredScenes() {
    log::setQuiet(true);
    Engine engine(Engine::Config{});
    game::registerScenes(engine);
    std::vector<int> indices;
    for (int i = 0; i < 100; ++i)
        if (engine.hasScene(i)) indices.push_back(i);
    return indices;
}

struct Picture {
    Image image;
    std::string error;  // why there is none
};

// Runs the game from `sceneIndex` in a hidden window of the asked kind, in a
// fresh first-run data folder, and reads the last frame.
Picture renderScene(int sceneIndex, bool gles) {
    Picture out;
    TempFolder folder;
    struct DataFolder {
        explicit DataFolder(const std::filesystem::path& p) { DataDir::set(p); }
        ~DataFolder() { DataDir::set({}); }
    } data(folder.path());
    Window::Settings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    ws.vsync = false;
    ws.gles = gles;
    auto window = Window::open(ws, out.error);
    if (!window) return out;
    if (window->isGles() != gles) {
        out.error = "asked for one kind of context, got the other";
        return out;
    }
    {
        Engine::Config config;
        config.headless = false;
        Engine engine(config);
        engine.setScreenSize(window->drawableSize());
        game::GameSetup setup;
        setup.startScene = std::to_string(sceneIndex);
        if (!game::installGame(engine, setup)) {
            out.error = "the scene did not install";
            return out;
        }
        for (int f = 0; f < kUndrawnFrames; ++f) engine.runFrame(kFrame);
        auto& renderer = engine.addSystem<Renderer>(engine, &Window::glProcAddress, gles);
        if (!renderer.ready()) {
            out.error = "the renderer did not start";
            return out;
        }
        if (auto* ui = engine.system<ui::UiSystem>()) renderer.addOverlay(&ui->drawList());
        for (int f = 0; f < kDrawnFrames; ++f) engine.runFrame(kFrame);
        if (!window->readPixels(out.image)) out.error = "cannot read the window";
        if (const char* dir = std::getenv("OB_RENDER_TEST_SHOTS"))
            writePng(std::string(dir) + "/scene-" + std::to_string(sceneIndex) +
                         (gles ? "-gles.png" : "-gl.png"),
                     out.image);
    }
    return out;
}

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farFraction = 0;     // of pixels with a channel off by more than kFar
};
constexpr int kFar = 48;

Difference compare(const Image& a, const Image& b) {
    Difference d;
    const std::size_t pixels = a.pixels.size() / 4;
    std::size_t far = 0;
    double sum = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int delta = std::abs(int(a.pixels[p * 4 + c]) - int(b.pixels[p * 4 + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        if (worst > kFar) ++far;
    }
    d.meanPerChannel = pixels ? sum / (pixels * 3.0) : 0;
    d.farFraction = pixels ? double(far) / pixels : 0;
    return d;
}

double meanBrightness(const Image& im) {
    double sum = 0;
    for (std::size_t i = 0; i < im.pixels.size(); ++i)
        if (i % 4 != 3) sum += im.pixels[i];
    return im.pixels.empty() ? 0 : sum / (im.pixels.size() * 0.75);
}

class GlAndGlesPictureTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        log::setQuiet(true);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Each run says which context it wants; an ES pass of the suite must not
        // turn the desktop run into a second ES run.
        unsetenv(Window::kGlesEnvironment);
    }
};

TEST_P(GlAndGlesPictureTest, TheSceneLooksTheSameUnderDesktopGlAndGles) {
    Picture desktop = renderScene(GetParam(), false);
    if (desktop.image.pixels.empty()) GTEST_SKIP() << "no desktop GL here: " << desktop.error;
    Picture phone = renderScene(GetParam(), true);
    // A machine with desktop GL but no ES is what this test exists to catch.
    ASSERT_FALSE(phone.image.pixels.empty()) << phone.error;
    ASSERT_EQ(desktop.image.width, phone.image.width);
    ASSERT_EQ(desktop.image.height, phone.image.height);
    // A scene that drew nothing would compare equal to another blank frame.
    EXPECT_GT(meanBrightness(desktop.image), 2.0) << "the desktop picture is black";
    Difference d = compare(desktop.image, phone.image);
    EXPECT_LT(d.meanPerChannel, 0.5);  // of 255; Mesa gives under 0.05 here
    EXPECT_LT(d.farFraction, 0.002);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, GlAndGlesPictureTest, ::testing::ValuesIn(registeredScenes()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
}  // namespace ob::test
