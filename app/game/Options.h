#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ob::app {

struct Options {
    bool headless = false;
    float frameDt = 1.0f / 60.0f;  // seconds per frame in headless runs
    std::uint64_t seed = 1;
    std::string scene;  // start scene by name or build index; empty: the boot scene
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::filesystem::path dataDir;
    std::filesystem::path inputScript;
    std::filesystem::path screenshot;  // a PNG of the window (needs a window)
    // When to take it: after frame N, or at the first frame past S seconds;
    // neither: after the last frame of the run.
    std::optional<std::uint64_t> screenshotFrame;
    std::optional<double> screenshotAt;
    bool fullscreen = false;
    bool gles = false;  // OpenGL ES 3.0 (the phones' API) instead of desktop GL
    bool autoplay = false;
    bool untilMissionEnd = false;
    int mission = -1;  // autoplay: the mission to play, -1 the current one
    // The bot plays the whole story from the boot scene through the menus: asked
    // for, or --autoplay starting in the boot scene without --until-mission-end.
    bool campaign = false;
    std::string difficulty;  // "easy", "med" or "hard" for the campaign; empty: the saved one
    int width = 1280;
    int height = 720;
    bool help = false;
};

// Parses argv. On bad usage returns nothing and sets `error` to one line.
// --campaign, or --autoplay from the boot scene, becomes campaign (and autoplay).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text printed by --help and on bad usage.
const char* usageText();

}  // namespace ob::app
