#pragma once
// A hidden window with a GL context, an engine with a renderer, and helpers to
// build a small scene and read back its pixels. Tests skip (with the reason)
// where no GL context can be had.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace ob::test {

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        log::setQuiet(true);
        // Without an X display, SDL's offscreen driver still gives GL through EGL.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Settings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.hidden = true;
        ws.vsync = false;
        std::string error;
        window = Window::open(ws, error);
        // The ES pass of the suite must not pass by skipping every case.
        if (!window && forcedGles()) FAIL() << "no ES context in the ES pass: " << error;
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        DataDir::set(folder.path());
        Engine::Config config;
        config.headless = false;
        engine = std::make_unique<Engine>(config);
        engine->setScreenSize(window->drawableSize());
        renderer = &engine->addSystem<Renderer>(*engine, &Window::glProcAddress, window->isGles());
        if (!renderer->ready()) GTEST_SKIP() << "renderer could not start on this GL";
        settings = &RenderSettings::of(*engine);
        settings->fog.enabled = false;
        engine->registerScene(0, "Render", [](Scene&) {});
        engine->loadScene(0);
    }

    void TearDown() override {
        // The renderer lives in the engine and works on the window's GL context, so the engine has
        // to go while that context still exists.
        engine.reset();
        window.reset();
        DataDir::set({});
    }

    Scene& scene() { return *engine->activeScene(); }

    static bool forcedGles() {
        const char* v = std::getenv(Window::kGlesEnvironment);
        return v && *v && std::string(v) != "0";
    }

    Camera& addCamera(Vec3 position, Vec3 eulerDegrees = Vec3{0},
                      Vec4 background = {0.1f, 0.1f, 0.12f, 1}) {
        GameObject& o = scene().create("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(eulerDegrees);
        Camera& c = o.addComponent<Camera>();
        c.backgroundColor = background;
        return c;
    }

    GameObject& addMesh(const std::string& name, MeshData mesh, Vec3 position,
                        Vec4 color = Vec4{1}) {
        GameObject& o = scene().create(name);
        o.transform().setPosition(position);
        auto mat = std::make_shared<Material>(name, color);
        // The parameter called mesh does not hide the namespace, because a name before :: is
        // looked up only among namespaces and types. Each call makes its own material, so a test
        // can change one object without affecting the rest.
        o.addComponent<MeshRenderer>(mesh::share(std::move(mesh)), mat);
        return o;
    }

    Light& addSun(Vec3 eulerDegrees = {50, 30, 0}, float intensity = 1.2f) {
        GameObject& o = scene().create("Sun");
        o.transform().setEulerAngles(eulerDegrees);
        Light& l = o.addComponent<Light>();
        l.intensity = intensity;
        return l;
    }

    // Runs a frame and reads what the window would show.
    Image render() {
        // A fixed step keeps the result independent of how fast the machine runs.
        engine->runFrame(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(window->readPixels(image));
        // When the variable names a folder, each frame is also saved there as the test's name and
        // a counter that starts at 0 for every test, such as "VignetteDarkensCornersOnly-1.png"
        // for the second frame.
        if (const char* dir = std::getenv("OB_RENDER_TEST_SHOTS"))
            writePng(std::string(dir) + "/" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                         std::to_string(shot++) + ".png",
                     image);
        return image;
    }

    // Mean brightness (0..255) of a pixel rectangle [x0, x1) x [y0, y1), origin bottom left.
    static float brightness(const Image& im, int x0, int y0, int x1, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Four bytes per pixel, rows from the bottom. At width 320, pixel (160, 90) starts
                // at byte (90 x 320 + 160) x 4 = 115840. The rectangle must lie inside the image.
                const std::uint8_t* p =
                    &im.pixels[(static_cast<std::size_t>(y) * im.width + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        // An empty rectangle gives 0 instead of dividing by zero.
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    static float pixel(const Image& im, int x, int y) { return brightness(im, x, y, x + 1, y + 1); }

    TempFolder folder;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    RenderSettings* settings = nullptr;
    int shot = 0;
};

}  // namespace ob::test
