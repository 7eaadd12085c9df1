// Audio costs: synthesizing the whole sound bank at start, and one frame of the
// audio system with many sounding sources (silent and loopback backends; the
// loopback one also mixes the frame's 1/60 s of sound).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "game/content/SoundBank.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Builds a new bank in each iteration instead of using the shared one, so the synthesis is paid
// for every time. The bank goes out of scope inside the loop, so its destruction is timed as well.
void BM_SynthesizeSoundBank(benchmark::State& state) {
    ob::log::setQuiet(true);
    std::size_t clips = 0;
    for (auto _ : state) {
        ob::game::SoundBank bank;
        clips = bank.size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond)->Iterations(5);

// `count` zombies, each with a looping groan and a footstep one-shot every
// half second, walking in a circle around a listener.
void audioFrames(benchmark::State& state, ob::AudioBackendKind backend) {
    ob::log::setQuiet(true);
    ob::DataDir::set(std::filesystem::temp_directory_path() / "outbreak-bench");
    const int count = static_cast<int>(state.range(0));
    ob::Engine engine(ob::Engine::Config{});
    auto& audio = engine.addSystem<ob::AudioSystem>(engine, ob::AudioOptions{.backend = backend});
    // The system may end up with the silent backend when loopback was asked for. Its timings would
    // then be filed under the wrong name, so the case is skipped.
    if (audio.backendName() == "silent" && backend != ob::AudioBackendKind::silent) {
        state.SkipWithError("no loopback device");
        return;
    }
    // Fetched before the timed loop, which keeps the synthesis out of the frame figures.
    const ob::game::SoundBank& bank = ob::game::SoundBank::shared();
    auto groan = bank.get("zombie_groan_0");
    auto steps = bank.variants("step_concrete");
    std::vector<ob::AudioSource*> sources;
    engine.registerScene(0, "Bench", [&](ob::Scene& scene) {
        scene.create("Main Camera").addComponent<ob::AudioListener>();
        for (int i = 0; i < count; ++i) {
            auto& s = scene.create("zombie").addComponent<ob::AudioSource>(groan);
            s.setLoop(true);
            s.setSpatialBlend(1);
            s.setDistances(1, 40);
            sources.push_back(&s);
        }
    });
    // The scene builder fills sources during this call, and the loops below index it by zombie
    // number.
    engine.loadScene(0);
    for (ob::AudioSource* s : sources) s->play();
    // Two floats for each sample of one 1/60 s frame: 48000 Hz would give 2 * 48000 / 60 = 1600.
    std::vector<float> mix(2 * audio.loopbackSampleRate() / 60);
    std::uint64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            // Zombies stand one radian apart on a 10 m circle and move 0.01 rad, or 0.1 m, a
            // frame, which is 6 m/s at 60 frames per second.
            float a = 0.01f * static_cast<float>(frame) + static_cast<float>(i);
            sources[i]->transform().setPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
            // Adding i staggers the footsteps: with 50 zombies one or two step in a frame, instead
            // of all 50 in every thirtieth.
            if ((frame + i) % 30 == 0) sources[i]->playOneShot(steps[i % steps.size()], 0.5f);
        }
        engine.runFrame(1.0f / 60);
        audio.renderLoopback(mix);
    }
    // An item is one zombie in one frame.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AudioFrameSilent(benchmark::State& state) {
    audioFrames(state, ob::AudioBackendKind::silent);
}
void BM_AudioFrameLoopback(benchmark::State& state) {
    audioFrames(state, ob::AudioBackendKind::loopback);
}
BENCHMARK(BM_AudioFrameSilent)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioFrameLoopback)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
