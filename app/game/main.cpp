// The game executable: parses the command line, sets up the engine and the game,
// and runs the frame loop headless or in a window.
#include <cstdio>
#include <iostream>

#include "HeadlessRunner.h"
#include "Options.h"
#include "game/scenes/GameSetup.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace {

constexpr int kBadUsage = 2;

std::optional<ob::InputScript> loadInputScript(const std::filesystem::path& file, bool& ok) {
    ok = true;
    if (file.empty()) return std::nullopt;
    std::string text, error;
    if (!ob::readWholeFile(file, text)) {
        std::cerr << "outbreak: cannot read input script " << file << "\n";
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ob::app::parseOptions(args, error);
    if (!options) {
        std::cerr << "outbreak: " << error << "\n" << ob::app::usageText();
        return kBadUsage;
    }
    if (options->help) {
        std::cout << ob::app::usageText();
        return 0;
    }
    bool scriptOk = true;
    auto script = loadInputScript(options->inputScript, scriptOk);
    if (!scriptOk) return kBadUsage;

    if (!options->dataDir.empty()) ob::DataDir::set(options->dataDir);
    ob::log::openFile((ob::DataDir::path() / "outbreak.log").string());

    ob::Engine::Config config;
    config.headless = true;
    config.seed = options->seed;
    ob::Engine engine(config);
    engine.setScreenSize({static_cast<float>(options->width), static_cast<float>(options->height)});

    ob::game::GameSetup setup;
    setup.startScene = options->scene;
    setup.autoplay = options->autoplay;
    setup.autoplayMission = options->mission;
    setup.untilMissionEnd = options->untilMissionEnd;
    if (!ob::game::installGame(engine, setup)) return kBadUsage;

    if (!options->headless)
        ob::log::warning("App", "no window backend in this build; running headless");
    ob::app::HeadlessRunner runner(engine, *options, std::move(script));
    std::uint64_t ran = runner.run();
    ob::log::info("App", "stopped after " + std::to_string(ran) + " frames in scene \"" +
                             engine.activeSceneName() + "\"");
    return ob::game::exitStatus(engine);
}
