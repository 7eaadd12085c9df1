// The game executable: parses the command line, sets up the engine and the game,
// and runs the frame loop headless or in a window.
#include <cstdio>
#include <iostream>

#include "HeadlessRunner.h"
#include "Options.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/services/Vibration.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHost.h"

namespace {

// Exit status for a refused command line, an input script that can't be read or parsed, and a game
// setup that installGame turns down.
constexpr int kBadUsage = 2;

// An empty result has two meanings, and `ok` tells them apart: true when no script was asked for,
// false when one was but failed to load. In the second case the reason is already on standard
// error, so the caller only has to exit.
std::optional<ob::InputScript> loadInputScript(const std::filesystem::path& file, bool& ok) {
    ok = true;
    if (file.empty()) return std::nullopt;
    std::string text, error, why;
    if (!ob::readWholeFile(file, text, why)) {
        std::cerr << "outbreak: cannot read input script " << file << ": " << why << "\n";
        ok = false;
        return std::nullopt;
    }
    auto script = ob::InputScript::parse(text, error);
    if (!script) {
        std::cerr << "outbreak: " << file.string() << ": " << error << "\n";
        ok = false;
    }
    return script;
}

// Opens the game window, or logs why not (no display, no GL 3.3 or ES 3.0) and returns
// nothing so the run goes on headless.
std::unique_ptr<ob::Window> openWindow(const ob::app::Options& options) {
    ob::Window::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.title = "Outbreak";
    settings.gles = options.gles;
    std::string error;
    auto window = ob::Window::open(settings, error);
    if (!window) ob::log::warning("App", error + "; running headless");
    return window;
}

std::uint64_t runWindowed(ob::Engine& engine, ob::Window& window, const ob::app::Options& options,
                          std::optional<ob::InputScript>& script) {
    ob::WindowHost::Settings host;
    host.frames = options.frames;
    host.seconds = options.seconds;
    host.screenshot = options.screenshot.string();
    host.screenshotFrame = options.screenshotFrame;
    host.screenshotAt = options.screenshotAt;
    // Stays an empty function when there is no script, and is handed to the host either way.
    std::function<void(ob::Input&)> scripted;
    if (script)
        scripted = [&](ob::Input& input) {
            // Frame count and time are read from the engine at each call, so the script follows
            // the engine's clock and keeps none of its own. The lambda holds references to
            // `engine` and `script`, which belong to the caller and outlive `runner`.
            const ob::TimeState& t = engine.time();
            script->apply(input, t.frameCount, t.realTime);
        };
    ob::WindowHost runner(engine, window, host, scripted);
    // A callback instead of a number lets the host read the setting afresh whenever it asks, so a
    // change made during the run can reach it.
    runner.setFrameRateSource(
        [&engine] { return ob::RenderSettings::of(engine).targetFrameRate(); });
    return runner.run();
}

}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's name, so parseOptions sees only the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ob::app::parseOptions(args, error);
    if (!options) {
        std::cerr << "outbreak: " << error << "\n" << ob::app::usageText();
        return kBadUsage;
    }
    // Handled before the script, the log file and the window, so asking for help opens none of
    // them.
    if (options->help) {
        std::cout << ob::app::usageText() << ob::game::sceneListText();
        return 0;
    }
    bool scriptOk = true;
    auto script = loadInputScript(options->inputScript, scriptOk);
    if (!scriptOk) return kBadUsage;

    // Has to come before the log is opened: DataDir::path() on the next line decides where
    // outbreak.log goes.
    if (!options->dataDir.empty()) ob::DataDir::set(options->dataDir);
    ob::log::openFile((ob::DataDir::path() / "outbreak.log").string());

    // The window outlives the engine: the renderer's GL objects die with the engine.
    std::unique_ptr<ob::Window> window;
    if (!options->headless) window = openWindow(*options);

    ob::Engine::Config config;
    // Asks the window and not options->headless, so a run whose window could not be opened gets a
    // headless engine too.
    config.headless = !window;
    config.seed = options->seed;
    ob::Engine engine(config);
    // Set with or without a window, so code that asks a headless engine for the screen size finds
    // the requested one.
    engine.setScreenSize({static_cast<float>(options->width), static_cast<float>(options->height)});
    // The renderer exists only with a window, which is why the overlay step further down looks it
    // up and accepts null.
    if (window)
        engine.addSystem<ob::Renderer>(engine, &ob::Window::glProcAddress, window->isGles());

    ob::game::GameSetup setup;
    setup.startScene = options->scene;
    setup.autoplay = options->autoplay;
    setup.autoplayMission = options->mission;
    setup.untilMissionEnd = options->untilMissionEnd;
    setup.campaign = options->campaign;
    setup.difficulty = options->difficulty;
    if (!ob::game::installGame(engine, setup)) return kBadUsage;
    // The callback refers to the local `window`. That is declared before `engine` and so destroyed
    // after it, which keeps the pointer valid for as long as the engine's services can call the
    // motor.
    if (window) ob::Vibration::of(engine).setMotor([&](int ms) { window->rumble(ms); });
    // Menus, HUD and on-screen controls draw over the 3D image.
    if (auto* renderer = engine.system<ob::Renderer>())
        if (auto* ui = engine.system<ob::ui::UiSystem>()) renderer->addOverlay(&ui->drawList());

    std::uint64_t ran = 0;
    if (window) {
        ran = runWindowed(engine, *window, *options, script);
    } else {
        // This branch also runs when the window failed to open, so the warning covers that case as
        // well as --headless.
        if (!options->screenshot.empty())
            ob::log::warning("App", "--screenshot needs a window; none taken in a headless run");
        // The headless runner takes the script over, whereas runWindowed only borrows it from
        // main.
        ob::app::HeadlessRunner runner(engine, *options, std::move(script));
        ran = runner.run();
    }
    // Read after the loop, so this names the scene the run ended in, not the one it started in.
    ob::log::info("App", "stopped after " + std::to_string(ran) + " frames in scene \"" +
                             engine.activeSceneName() + "\"");
    // The status is worked out from the engine, which is still alive here; the number of frames
    // plays no part in it.
    return ob::game::exitStatus(engine);
}
