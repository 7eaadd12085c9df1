// The game's performance on this machine, in one report:
//   - simulation cost per zombie per fixed step (0.02 s) with 50, 500 and 1000
//     walking zombies in the night city's survival mode (no renderer);
//   - the windowed frame time of the main menu, the training and the night
//     city at each quality level, with the fragments per pixel and the cost of
//     each render pass (needs a display or Xvfb; otherwise the section says why);
//   - the night city's load time, baking its navmesh and from the memory and
//     disk caches;
//   - the cost of a save on the frame's thread and until its file is on disk.
//
// Usage: outbreak-report [--steps N] [--section simulation|rendering|load|saving]
//                        [--zombies N] [--quality Q] [--frames F] [--rounds R]
//   (N measured fixed steps per zombie count; one section alone when given; one
//   zombie count instead of 50, 500 and 1000; rendering at quality level Q alone,
//   0 Very Low .. 5 Ultra; F timed frames per scene and level instead of 40; the
//   scenes measured in turn R times instead of 3)
// Run it on a quiet machine from a release build, e.g.
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/report/outbreak-report
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/enemies/EnemyTemplates.h"
#include "game/missions/base/Message.h"
#include "game/records/Defaults.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/scenes/GameSetup.h"
#include "game/scenes/SceneIndex.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/save/Crypto.h"
#include "platform/save/Encoder.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace {

using namespace ob;
using Clock = std::chrono::steady_clock;

constexpr int kNightCityScene = 6;
constexpr float kStep = 0.02f;             // one frame is one fixed step
constexpr float kSpawnFarFromPlayer = 20;  // metres: nobody reaches the player while measuring
constexpr float kCityHalfSize = 32;        // metres around the crossing
constexpr int kSaveRepeats = 200;

// The frame-cost goals this run measured, printed together at the end. NaN: the
// section that measures a goal did not run (or could not, as rendering without
// a window).
struct Goal {
    const char* what;
    const char* unit;
    double limit;
    double value = std::numeric_limits<double>::quiet_NaN();
};
Goal gGrowth{"cost per zombie, 1000 zombies over 50", "x", 1.5};
Goal gAt500{"cost per zombie at 500 zombies", "us", 5};
Goal gCityOverMenu{"night city frame over the main menu's, High", "x", 1.5};
Goal gFragments{"colour fragments per window pixel, High", "", 3};
Goal gSaveOnFrame{"a save's cost on the frame's thread", "ms", 0.2};

void printGoals() {
    std::printf("\nGoals (the platform against the bare libraries: nav_bench, physics_bench)\n");
    for (const Goal* g : {&gGrowth, &gAt500, &gCityOverMenu, &gFragments, &gSaveOnFrame}) {
        if (std::isnan(g->value)) {
            std::printf("  %-46s %10s  at most %.2f %-2s  not measured\n", g->what, "-", g->limit,
                        g->unit);
            continue;
        }
        std::printf("  %-46s %8.2f %-2s at most %.2f %-2s  %s\n", g->what, g->value, g->unit,
                    g->limit, g->unit, g->value <= g->limit ? "held" : "MISSED");
    }
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string machine() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " threads";
}

// A fresh data folder for the report's saves and navmesh cache.
class ScratchFolder {
  public:
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("outbreak-report-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
        DataDir::set(path_);
    }
    ~ScratchFolder() {
        DataDir::set({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

  private:
    std::filesystem::path path_;
};

// The game as the executable sets it up, started in `scene`.
void startGame(Engine& engine, int scene) {
    game::GameSetup setup;
    setup.startScene = std::to_string(scene);
    if (!game::installGame(engine, setup)) std::exit(1);
}

// The night city pauses behind its opening dialogue 2 s in; the report
// confirms it at once, as a player would, so the mission runs while measured.
void confirmOpeningMessage(Engine& engine) {
    for (int i = 0; i < 300; ++i) {
        engine.runFrame(kStep);
        if (auto* message = engine.findObjectOfType<game::Message>()) {
            message->ok();
            engine.runFrame(kStep);
            return;
        }
    }
}

int spawnZombies(Engine& engine, int count, std::mt19937& rng) {
    GameObject* player = engine.findWithTag("Player");
    Vec3 playerAt = player ? player->transform().position() : Vec3{0};
    std::uniform_real_distribution<float> u(-kCityHalfSize, kCityHalfSize);
    int spawned = 0;
    for (int tries = 0; spawned < count && tries < count * 50; ++tries) {
        NavMeshHit hit;
        if (!NavMesh::samplePosition({u(rng), 0, u(rng)}, 2, hit)) continue;
        if (glm::length(hit.position - playerAt) < kSpawnFarFromPlayer) continue;
        auto name = game::kWalkingZombieTemplates[spawned % game::kWalkingZombieTemplates.size()];
        if (engine.instantiate(name, hit.position)) ++spawned;
    }
    return spawned;
}

// Mean wall milliseconds of one frame of exactly one fixed step, once every
// zombie has stood through its wake-up pause (2 s, the dogs' 3 s) and walks.
double msPerStep(Engine& engine, int steps) {
    constexpr float kWarmUpSeconds = 3.5f;
    for (int i = 0; i < static_cast<int>(kWarmUpSeconds / kStep); ++i) engine.runFrame(kStep);
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) engine.runFrame(kStep);
    return msSince(t0) / steps;
}

// The crowd's steering: by distance to the player (the game's), or in full for
// every zombie (how the crowd steered before), to compare in one run.
enum class Steering { byDistance, full };

// How many zombies steered at each level in the last step.
void printDetailLevels(Engine& engine, const std::vector<GameObject*>& zombies) {
    const auto* nav = engine.system<NavigationWorld>();
    int levels[3] = {0, 0, 0};
    for (GameObject* z : zombies)
        if (auto* agent = z->getComponent<NavMeshAgent>())
            ++levels[static_cast<int>(nav->detailOf(*agent))];
    std::printf("  %8zu  steering at the end: %d full, %d reduced, %d minimal\n", zombies.size(),
                levels[0], levels[1], levels[2]);
}

// Mean wall ms of one step with `count` zombies walking, and how many walk.
std::pair<double, int> stepCost(int count, int steps, Steering steering, bool& fewer) {
    ScratchFolder folder;
    save::store().save(game::keys::survival, true);
    Engine engine(Engine::Config{});
    startGame(engine, kNightCityScene);
    if (steering == Steering::full) {
        CrowdDetailSettings everywhere;
        everywhere.fullDistance = everywhere.reducedDistance = std::numeric_limits<float>::max();
        everywhere.mostInFull = std::numeric_limits<int>::max();
        engine.system<NavigationWorld>()->setDetailSettings(everywhere);
    }
    confirmOpeningMessage(engine);
    std::mt19937 rng(7);
    fewer = spawnZombies(engine, count, rng) < count;
    const int walking = static_cast<int>(engine.findAllWithTag("Zombie").size());
    const double ms = msPerStep(engine, steps);
    if (steering == Steering::byDistance && count > 0)
        printDetailLevels(engine, engine.findAllWithTag("Zombie"));
    return {ms, walking};
}

void simulation(int steps, const std::vector<int>& counts) {
    std::printf(
        "\nSimulation, night city survival, one fixed step (%.2f s) per frame, no renderer\n",
        kStep);
    std::printf("  %8s  %24s  %24s\n", "", "steering by distance", "full steering for all");
    std::printf("  %8s  %11s  %12s  %11s  %12s\n", "zombies", "ms per step", "us per zombie",
                "ms per step", "us per zombie");
    bool fewer = false;
    const double base = stepCost(0, steps, Steering::byDistance, fewer).first;
    std::printf("  %8s  %11.3f  %12s\n", "base", base, "-");
    double first[2] = {0, 0}, last[2] = {0, 0};
    for (int count : counts) {
        double ms[2], perZombie[2];
        int walking = 0;
        for (int s = 0; s < 2; ++s) {
            const auto [stepMs, walkers] =
                stepCost(count, steps, s == 0 ? Steering::byDistance : Steering::full, fewer);
            ms[s] = stepMs;
            walking = walkers;
            perZombie[s] = (stepMs - base) * 1000.0 / std::max(1, walkers);
            if (count == counts.front()) first[s] = perZombie[s];
            last[s] = perZombie[s];
        }
        std::printf("  %8d  %11.3f  %12.2f  %11.3f  %12.2f%s\n", walking, ms[0], perZombie[0],
                    ms[1], perZombie[1], fewer ? "  (fewer places on the navmesh)" : "");
        if (count == 500) gAt500.value = perZombie[0];
    }
    if (counts.front() == 50 && counts.back() == 1000) gGrowth.value = last[0] / first[0];
    std::printf("  growth of the cost per zombie, %d over %d: %.2fx by distance, %.2fx full\n",
                counts.back(), counts.front(), last[0] / first[0], last[1] / first[1]);
}

// Windowed frames of the main menu, the training and the night city at each
// quality level: the median wall time of a whole frame (the game, the renderer's
// passes on the rasteriser and the buffer swap), then one frame with its passes
// measured: each pass's fragments and time, and the fragments per window pixel.
struct RenderedScene {
    const char* name;
    int index;
};
// The main menu first: every scene's ratios are to it.
constexpr RenderedScene kRenderedScenes[] = {
    {"main menu", game::kMainMenuScene},
    {"training", game::kTrainingScene},
    {"night city", game::kNightCityScene},
};
constexpr std::size_t kMenuRow = 0, kNightCityRow = 2;
static_assert(kRenderedScenes[kMenuRow].index == game::kMainMenuScene &&
              kRenderedScenes[kNightCityRow].index == game::kNightCityScene);
struct RenderingRun {
    int onlyQuality = -1;  // one level alone, or every level
    int timedFrames = 40;  // per scene and level: their median is the figure
    // The scenes are measured in turn this many times. A shared machine's load
    // shifts over seconds; a ratio of two scenes measured one after the other,
    // taken for each round and then the median of the rounds, moves far less with
    // it than one long turn of each.
    int rounds = 3;
};
constexpr int kSettleFrames = 8;  // after a quality change: targets and shadow maps resized
constexpr float kFrameStep = 1 / 60.0f;

struct RenderedLevel {
    double wallMs = 0;  // medians of a frame
    double cpuMs = 0;
    double fragmentsPerPixel = -1;
    bool measured = false;
    std::vector<Renderer::Stats::Pass> passes;
    Renderer::Stats counts;  // of the measured frame: draws and triangles
};

// CPU time of every thread of the process, the software rasteriser's workers
// included: on a shared machine it moves far less with other load than wall time.
double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void timeFrames(Engine& engine, Window& window, RenderedLevel& level, int frames) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        double c0 = processCpuMs();
        engine.runFrame(kFrameStep);
        window.swap();
        wall.push_back(msSince(t0));
        cpu.push_back(processCpuMs() - c0);
    }
    level.wallMs = median(wall);
    level.cpuMs = median(cpu);
}

std::vector<RenderedLevel> renderScene(Window& window, const RenderedScene& which,
                                       const RenderingRun& run) {
    ScratchFolder folder;
    Engine::Config config;
    config.headless = false;
    Engine engine(config);
    engine.setScreenSize({1280, 720});
    Renderer& renderer =
        engine.addSystem<Renderer>(engine, &Window::glProcAddress, window.isGles());
    startGame(engine, which.index);
    if (auto* ui = engine.system<ui::UiSystem>()) renderer.addOverlay(&ui->drawList());
    if (which.index == game::kNightCityScene) confirmOpeningMessage(engine);
    for (int i = 0; i < 60; ++i) engine.runFrame(kFrameStep), window.swap();
    std::vector<RenderedLevel> levels;
    for (int q = 0; q < RenderSettings::kQualityLevels; ++q) {
        RenderedLevel level;
        if (run.onlyQuality >= 0 && q != run.onlyQuality) {
            levels.push_back(level);
            continue;
        }
        RenderSettings::of(engine).setQualityLevel(q);
        for (int i = 0; i < kSettleFrames; ++i) engine.runFrame(kFrameStep), window.swap();
        level.measured = true;
        timeFrames(engine, window, level, run.timedFrames);
        renderer.setMeasurePasses(true);
        engine.runFrame(kFrameStep);
        window.swap();
        renderer.setMeasurePasses(false);
        const Renderer::Stats& s = renderer.stats();
        if (s.fragmentsCounted) level.fragmentsPerPixel = s.fragmentsPerPixel;
        level.passes = s.passes;
        level.counts = s;
        levels.push_back(std::move(level));
    }
    return levels;
}

// Per scene and level, the median over the rounds of the frame's wall and CPU
// time; the rest (fragments, passes, counts) from the first round, since they
// hardly change from one round to the next.
std::vector<std::vector<RenderedLevel>> mediansOverRounds(
    const std::vector<std::vector<std::vector<RenderedLevel>>>& rounds) {
    std::vector<std::vector<RenderedLevel>> out = rounds.front();
    for (std::size_t scene = 0; scene < out.size(); ++scene)
        for (std::size_t q = 0; q < out[scene].size(); ++q) {
            std::vector<double> wall, cpu;
            for (const auto& round : rounds) {
                wall.push_back(round[scene][q].wallMs);
                cpu.push_back(round[scene][q].cpuMs);
            }
            out[scene][q].wallMs = median(wall);
            out[scene][q].cpuMs = median(cpu);
        }
    return out;
}

void rendering(const RenderingRun& run) {
    std::printf("\nRendering at 1280x720, windowed\n");
    Window::Settings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    std::string error;
    auto window = Window::open(ws, error);
    if (!window) {
        std::printf("  skipped: no window (%s); run under a display or xvfb-run\n", error.c_str());
        return;
    }
    // rounds[r][scene][level]
    std::vector<std::vector<std::vector<RenderedLevel>>> rounds(run.rounds);
    for (auto& round : rounds)
        for (const RenderedScene& scene : kRenderedScenes)
            round.push_back(renderScene(*window, scene, run));
    const std::vector<std::vector<RenderedLevel>> all = mediansOverRounds(rounds);
    // Each scene's ratio to the menu's, round by round, then the median of the rounds.
    auto ratioToMenu = [&](std::size_t scene, int q, double RenderedLevel::*figure) {
        std::vector<double> ratios;
        for (const auto& round : rounds)
            ratios.push_back(round[scene][q].*figure / round[kMenuRow][q].*figure);
        return median(ratios);
    };

    std::printf(
        "  median frame: wall ms and CPU ms of all threads, each with its ratio to the\n"
        "  main menu's at that level; colour fragments per window pixel\n");
    std::printf("  %-10s", "quality");
    for (const RenderedScene& scene : kRenderedScenes) std::printf("  %-36s", scene.name);
    std::printf("\n");
    for (int q = 0; q < RenderSettings::kQualityLevels; ++q) {
        if (!all[kMenuRow][q].measured) continue;
        std::printf("  %-10s", std::string(RenderSettings::qualityLevels()[q].name).c_str());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const RenderedLevel& l = all[i][q];
            std::printf("  %5.1f (%4.2fx) %5.1f (%4.2fx) %4.2f fr", l.wallMs,
                        ratioToMenu(i, q, &RenderedLevel::wallMs), l.cpuMs,
                        ratioToMenu(i, q, &RenderedLevel::cpuMs), l.fragmentsPerPixel);
        }
        std::printf("\n");
    }
    constexpr int kHigh = 3;
    if (!all[kMenuRow][kHigh].measured) return;  // the goals and passes are at High
    const RenderedLevel& cityHigh = all[kNightCityRow][kHigh];
    gCityOverMenu.value = ratioToMenu(kNightCityRow, kHigh, &RenderedLevel::wallMs);
    if (cityHigh.fragmentsPerPixel >= 0) gFragments.value = cityHigh.fragmentsPerPixel;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::printf("  passes of the %s at High: fragments per pixel, ms\n",
                    kRenderedScenes[i].name);
        const RenderedLevel& high = all[i][kHigh];
        for (const Renderer::Stats::Pass& p : high.passes)
            std::printf("    %-16s %6.2f  %6.2f ms\n", std::string(p.name).c_str(),
                        p.fragments / (1280.0 * 720.0), p.ms);
        const Renderer::Stats& c = high.counts;
        std::printf(
            "    camera passes: %d draws, %zu triangles; shadow map: %d draws, %zu triangles\n",
            c.sceneDrawCalls, c.triangles, c.shadowDrawCalls, c.shadowTriangles);
    }
}

const char* originName(NavMeshOrigin o) {
    switch (o) {
        case NavMeshOrigin::baked:
            return "baked";
        case NavMeshOrigin::memoryCache:
            return "memory cache";
        case NavMeshOrigin::diskCache:
            return "disk cache";
        case NavMeshOrigin::none:
            break;
    }
    return "none";
}

void missionLoad() {
    std::printf("\nNight city load (scene build, navmesh, first frame)\n");
    ScratchFolder folder;
    Engine engine(Engine::Config{});
    auto timedLoad = [&](const char* what) {
        auto t0 = Clock::now();
        engine.loadScene(kNightCityScene);
        engine.runFrame(kStep);
        double ms = msSince(t0);
        auto* nav = engine.system<NavigationWorld>();
        std::printf("  %-34s %9.1f ms  (navmesh: %s)\n", what, ms,
                    nav ? originName(nav->lastOrigin()) : "no service");
        engine.loadScene(game::kMainMenuScene);
        engine.runFrame(kStep);
    };
    startGame(engine, game::kMainMenuScene);
    engine.runFrame(kStep);
    timedLoad("first load of a fresh install");
    timedLoad("again in the same run");
    if (auto* nav = engine.system<NavigationWorld>()) nav->clearMemoryCache();
    timedLoad("next launch (cached on disk)");
}

// The save encoder's key derivation against OpenSSL's general PBKDF2 (the same bytes).
void keyDerivation() {
    constexpr int kDerivations = 200;
    const std::string password = "plumcider";
    std::string salt(save::SaveEncoder::saltBytes, '\x5a');
    auto t0 = Clock::now();
    for (int i = 0; i < kDerivations; ++i)
        salt[0] = save::pbkdf2HmacSha1(password, salt, save::SaveEncoder::iterations,
                                       save::SaveEncoder::keyBytes)[0];
    const double ours = msSince(t0) / kDerivations;
    unsigned char key[save::SaveEncoder::keyBytes];
    t0 = Clock::now();
    for (int i = 0; i < kDerivations; ++i) {
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), save::SaveEncoder::iterations, EVP_sha1(),
                          sizeof key, key);
        salt[0] = static_cast<char>(key[0]);
    }
    const double general = msSince(t0) / kDerivations;
    std::printf("  key derivation: %.3f ms (OpenSSL's general PBKDF2: %.3f ms, ratio %.2f)\n", ours,
                general, ours / general);
}

struct SaveCost {
    double frameMs = 0;   // the save call on the frame's thread
    double writeMs = 0;   // until its file is on disk (the writer thread's work)
    double directMs = 0;  // the same save written by the caller, as before
};

// Each save is followed by a flush (untimed for the frame's share), so every save
// meets an idle writer, as one save per purchase or mission end does.
template <class T>
SaveCost costOfSave(std::string_view key, const T& value) {
    SaveCost cost;
    {
        const save::SaveStore behind(game::gameSaveConfig());
        behind.save(key, value);
        behind.flush();
        for (int i = 0; i < kSaveRepeats; ++i) {
            auto t0 = Clock::now();
            behind.save(key, value);
            cost.frameMs += msSince(t0);
            behind.flush();
            cost.writeMs += msSince(t0);
        }
    }
    const save::SaveStore direct(save::defaultConfig());
    direct.save(key, value);
    auto t0 = Clock::now();
    for (int i = 0; i < kSaveRepeats; ++i) direct.save(key, value);
    cost.directMs = msSince(t0);
    cost.frameMs /= kSaveRepeats;
    cost.writeMs /= kSaveRepeats;
    cost.directMs /= kSaveRepeats;
    return cost;
}

template <class T>
void printSaveCost(const char* what, std::string_view key, const T& value) {
    const SaveCost c = costOfSave(key, value);
    if (std::isnan(gSaveOnFrame.value) || c.frameMs > gSaveOnFrame.value)
        gSaveOnFrame.value = c.frameMs;
    std::printf("  %-24s %10.4f  %10.3f  %14.3f\n", what, c.frameMs, c.writeMs, c.directMs);
}

void saving() {
    std::printf(
        "\nSaving one key (XML, key derivation, encryption, Base64, the file's safe "
        "replacement)\n");
    std::printf("  %-24s %10s  %10s  %14s\n", "key", "frame ms", "on disk ms", "all on frame ms");
    ScratchFolder folder;
    printSaveCost("gold (an int)", game::keys::gold, 1234);
    printSaveCost("setting (a record)", game::keys::setting, game::defaultSettings());
    printSaveCost("controls (a layout)", game::keys::controls, game::defaultControls());
    printSaveCost("gundata (nine guns)", game::keys::gundata, game::defaultWeaponList());
    keyDerivation();
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 150;
    std::string only;  // one section: simulation, rendering, load or saving
    std::vector<int> counts = {50, 500, 1000};
    RenderingRun renderingRun;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--steps") steps = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--section") only = argv[i + 1];
        if (std::string(argv[i]) == "--zombies") counts = {std::max(1, std::atoi(argv[i + 1]))};
        if (std::string(argv[i]) == "--quality")
            renderingRun.onlyQuality =
                std::clamp(std::atoi(argv[i + 1]), 0, RenderSettings::kQualityLevels - 1);
        if (std::string(argv[i]) == "--frames")
            renderingRun.timedFrames = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--rounds")
            renderingRun.rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    log::setQuiet(true);
    std::printf("Outbreak performance report\nmachine: %s\n", machine().c_str());
    if (only.empty() || only == "simulation") simulation(steps, counts);
    if (only.empty() || only == "rendering") rendering(renderingRun);
    if (only.empty() || only == "load") missionLoad();
    if (only.empty() || only == "saving") saving();
    printGoals();
    return 0;
}
