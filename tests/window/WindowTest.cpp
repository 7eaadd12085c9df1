// SDL events reach ob::Input by SDL's key and pad names and the game's coordinates; the host
// loop takes screenshots on the frame asked for and honours frame limits.
#include <GL/glcorearb.h>
#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHost.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

constexpr int kW = 320, kH = 200;

// Each test puts SDL events into the real queue, lets a hidden window translate them with pump(),
// and reads the result from engine->input().
class WindowTest : public EngineFixture {
  protected:
    void SetUp() override {
        // Without a display SDL's offscreen driver is chosen. The final 0 keeps a driver already
        // named in the environment.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Settings s;
        s.width = kW;
        s.height = kH;
        s.hidden = true;
        s.vsync = false;
        std::string error;
        window = Window::open(s, error);
        // A skip here keeps the test body from running, but TearDown() still does, and resetting
        // the null window does nothing.
        if (!window) GTEST_SKIP() << "no window here: " << error;
        // The drawable can have more pixels than the window has units, so the expected positions
        // are scaled by size over kW and kH.
        size = window->drawableSize();
        // Opening the window may queue events of its own. They are gathered and thrown away so
        // that a test's first pump() sees only what it pushed.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { window.reset(); }

    // SDL copies the event into its queue, so a caller may change its own and push it again. A
    // return of 1 means queued; 0 would mean filtered out.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void pump() {
        // The input frame starts before the events are read, so they belong to the new frame.
        engine->input().beginFrame();
        window->pumpEvents(*engine, engine->input());
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the keycode is filled in, so the names the tests look up must be derived from it
        // and not from the scancode.
        e.key.keysym.sym = k;
        push(e);
    }
    // SDL gives touch positions as fractions from 0 to 1, with y counted from the top.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    std::unique_ptr<Window> window;
    Vec2 size{0};
};

TEST_F(WindowTest, KeysArriveByLowerCaseSdlName) {
    key(SDLK_LSHIFT, true);
    key(SDLK_SPACE, true);
    key(SDLK_a, true);
    pump();
    EXPECT_TRUE(engine->input().key("left shift"));
    EXPECT_TRUE(engine->input().key("space"));
    EXPECT_TRUE(engine->input().key("a"));
    // Only the a key goes up. Space gets no new event and must stay held across the second pump.
    key(SDLK_a, false);
    pump();
    EXPECT_FALSE(engine->input().key("a"));
    EXPECT_TRUE(engine->input().key("space"));
}

TEST_F(WindowTest, TheMouseIsFingerMinusOneWithTheOriginBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;  // SDL counts from the top
    push(e);
    pump();
    ASSERT_EQ(engine->input().touches().size(), 1u);
    const Touch& t = engine->input().touches()[0];
    EXPECT_EQ(t.fingerId, -1);
    // With a drawable of 320 by 200 the click at 10, 20 arrives as 10, 180.
    EXPECT_NEAR(t.position.x, 10 * size.x / kW, 1e-3f);
    EXPECT_NEAR(t.position.y, size.y - 20 * size.y / kH, 1e-3f);
    EXPECT_TRUE(engine->input().mouseHeld());
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    pump();
    EXPECT_FALSE(engine->input().mouseHeld());
}

TEST_F(WindowTest, TouchFingersGetSmallIdsThatAreReusedAfterRelease) {
    // Ids are handed out by order of arrival: SDL's 9001 becomes 0 and 42 becomes 1.
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    pump();
    const auto& touches = engine->input().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[1].fingerId, 1);
    EXPECT_NEAR(touches[0].position.y, 0.75f * size.y, 1e-3f) << "touch y flips to bottom-left";
    finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // The lift gets a pump of its own, so id 0 is free before the next finger comes down.
    pump();
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    pump();
    bool reused = false;
    // Asking for the began phase as well keeps a leftover entry of the lifted finger from passing
    // as the new one.
    for (const Touch& t : engine->input().touches())
        reused |= t.fingerId == 0 && t.phase == TouchPhase::began;
    EXPECT_TRUE(reused) << "the freed id 0 goes to the next finger";
}

TEST_F(WindowTest, PadSticksReadUpAsPlusOneAndClosingQuits) {
    // The last field of each binding is SDL's own name for the pad axis.
    engine->input().setBindings({{{"Lift", {}, {}, "lefty"}, {"Turn", {}, {}, "rightx"}}, {}});
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports a stick pushed up as negative, so the sign has to be turned to give +1.
    e.caxis.value = -32767;  // pushed up
    push(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // 1000 of 32767 is about 0.03 of full travel, and it must read as exactly 0.
    e.caxis.value = 1000;  // inside the dead zone
    push(e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    push(e);
    pump();
    EXPECT_FLOAT_EQ(engine->input().axis("Lift"), 1);
    EXPECT_FLOAT_EQ(engine->input().axis("Turn"), 0);
    EXPECT_FALSE(engine->quitRequested());
    // SDL_Event is a union, so it is cleared before it becomes another kind of event; old fields
    // would otherwise be read as new ones.
    e = {};
    e.type = SDL_QUIT;
    push(e);
    pump();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowTest, AControllersGyroscopeArrivesAsTheGyroAndItsSticksMarkTheGamepadInUse) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.sensor = SDL_SENSOR_GYRO;
    e.csensor.data[0] = 0.25f;
    e.csensor.data[1] = -1.5f;
    e.csensor.data[2] = 0.125f;
    push(e);
    // Only the sensor and the second value change. If this event were taken for a gyroscope
    // reading, y would become 9.8 in place of -1.5.
    e.csensor.sensor = SDL_SENSOR_ACCEL;  // gravity is not a turn
    e.csensor.data[1] = 9.8f;
    push(e);
    pump();
    EXPECT_EQ(engine->input().gyro(), Vec3(0.25f, -1.5f, 0.125f));
    EXPECT_FALSE(engine->input().gamepadInUse()) << "a gyroscope alone is not the gamepad";
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 0.61 of full travel, far more than the 1000 that counts as rest in the stick test.
    e.caxis.value = 20000;
    push(e);
    pump();
    EXPECT_TRUE(engine->input().gamepadInUse());
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    pump();
    EXPECT_FALSE(engine->input().gamepadInUse()) << "a finger is back on the screen";
}

TEST_F(WindowTest, TheHostStopsAtTheFrameLimitAndWritesTheScreenshotAsked) {
    std::filesystem::path shot = folder.path() / "frame3.png";
    WindowHost::Settings s;
    s.frames = 5;
    s.screenshot = shot.string();
    s.screenshotFrame = 3;
    WindowHost host(*engine, *window, s);
    // A target of 1000 frames a second keeps the pauses between the five frames to about a
    // millisecond.
    host.setFrameRateSource([] { return 1000; });
    EXPECT_EQ(host.run(), 5u);
    EXPECT_TRUE(host.screenshotTaken());
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb_image for four channels whatever the file holds. Only the size is
    // compared, not the picture.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, static_cast<int>(size.x));
    EXPECT_EQ(h, static_cast<int>(size.y));
    stbi_image_free(pixels);
}

// The host holds the game's target frame rate by sleeping, not spinning: frames
// come no faster than the target (a lower bound only, so a slow machine cannot
// fail it), the engine steps by about one target frame, and the process spends
// most of the run asleep. A target changed mid-run is followed.
TEST_F(WindowTest, TheHostPacesFramesToTheTargetBySleeping) {
    struct Case {
        int fps;
        int frames;
    };
    for (Case c : {Case{30, 10}, Case{60, 16}}) {
        SCOPED_TRACE(c.fps);
        WindowHost::Settings s;
        // The limit counts against the engine's running total, which the second case inherits from
        // the first. Counting from 0, the limits are 10 and then 10 + 16 = 26.
        s.frames = engine->time().frameCount + c.frames;
        WindowHost host(*engine, *window, s);
        host.setFrameRateSource([fps = c.fps] { return fps; });
        // std::clock() measures processor time, which stands still while the process sleeps; the
        // steady clock measures the time that really passes.
        std::clock_t cpuBefore = std::clock();
        auto wallBefore = std::chrono::steady_clock::now();
        host.run();
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        double cpu = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        // Only the gaps between frames are sure to be waited for: 10 frames at 30 give 9 / 30 *
        // 0.95 = 0.285 s at least, and 16 at 60 give about 0.24 s.
        EXPECT_GE(wall, (c.frames - 1) / static_cast<double>(c.fps) * 0.95);
        // The last step must be at least 0.03 s at 30 frames a second and 0.015 s at 60.
        EXPECT_GE(Time::unscaledDeltaTime(), 0.9f / c.fps);
        EXPECT_LT(cpu, 0.5 * wall) << "the pacing spins";
    }
}

// The context is desktop GL unless the settings or the environment force ES;
// either way the log names the kind asked for and the driver's own version.
TEST(WindowContextTest, EsIsForcedBySettingOrEnvironmentAndTheLogNamesTheContext) {
    log::setQuiet(true);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* saved = std::getenv(Window::kGlesEnvironment);
    // The value is copied because a later setenv() may invalidate the pointer that getenv()
    // returned.
    const std::string savedValue = saved ? saved : "";
    struct Case {
        bool setting;
        const char* environment;  // nullptr: unset
        bool gles;
    };
    // The setting alone is enough to force ES, and an environment value of "0" neither forces it
    // nor overrules the setting. The first case asks for desktop GL, so a machine that can open no
    // window skips there.
    const Case cases[] = {
        {false, nullptr, false}, {true, nullptr, true}, {false, "1", true},
        {false, "0", false},     {false, "", false},    {true, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting ") + (c.setting ? "on" : "off") + ", environment " +
                     (c.environment ? std::string("\"") + c.environment + "\"" : "unset"));
        // Each case sets or clears the variable itself, so nothing carries over from the one
        // before.
        if (c.environment)
            setenv(Window::kGlesEnvironment, c.environment, 1);
        else
            unsetenv(Window::kGlesEnvironment);
        Window::Settings s;
        s.width = kW;
        s.height = kH;
        s.hidden = true;
        s.gles = c.setting;
        std::string error;
        log::Capture logged;
        auto window = Window::open(s, error);
        // Failing to open a desktop window skips the test, while failing to open an ES one counts
        // as an error.
        if (!window && !c.gles) GTEST_SKIP() << "no window here: " << error;
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->isGles(), c.gles);
        // The function is fetched through the window's loader, and it needs a current context,
        // which open() must have left behind.
        auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(Window::glProcAddress("glGetString"));
        const std::string version = reinterpret_cast<const char*>(getString(GL_VERSION));
        // rfind() with position 0 tests for a prefix: ES drivers begin their version text with
        // "OpenGL ES", desktop ones do not.
        EXPECT_EQ(version.rfind("OpenGL ES", 0) == 0, c.gles) << version;
        ASSERT_FALSE(logged.lines().empty());
        // Only the last message is examined, so the line about the context has to be the final one
        // that open() logs.
        const std::string& line = logged.lines().back().message;
        EXPECT_NE(line.find(c.gles ? "OpenGL ES 3.0 context" : "OpenGL 3.3 core context"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(version), std::string::npos) << line;
    }
    // Puts the variable back as it was, for the tests that run later in this process.
    if (saved)
        setenv(Window::kGlesEnvironment, savedValue.c_str(), 1);
    else
        unsetenv(Window::kGlesEnvironment);
}

}  // namespace
}  // namespace ob::test
