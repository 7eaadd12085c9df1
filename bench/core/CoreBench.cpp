// Frame-loop costs: update dispatch per component and sequence resumes per frame.
//
// Items per second are reported per component (or per sequence), so the inverse
// is the cost of one item in one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

class Counter : public ob::Component {
  public:
    void update() override { ++ticks; }
    int ticks = 0;
};

class Waiter : public ob::Component {
  public:
    ob::Sequence loop() {
        for (;;) {
            co_await ob::nextFrame();
            ++resumes;
        }
    }
    void start() override { startSequence("loop", loop()); }
    long resumes = 0;
};

// One engine with `count` objects each holding a T, started and warmed up.
template <class T>
std::unique_ptr<ob::Engine> makeEngine(int count) {
    ob::log::setQuiet(true);
    ob::DataDir::set(std::filesystem::temp_directory_path() / "outbreak-bench");
    auto engine = std::make_unique<ob::Engine>(ob::Engine::Config{});
    engine->registerScene(0, "Bench", [count](ob::Scene& scene) {
        for (int i = 0; i < count; ++i) scene.create("o").addComponent<T>();
    });
    engine->loadScene(0);
    engine->runFrame(1.0f / 60);
    return engine;
}

// A frame step below the physics step keeps fixed updates out of the figure.
constexpr float kShortFrame = 0.001f;

void BM_UpdateDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = makeEngine<Counter>(count);
    for (auto _ : state) engine->runFrame(kShortFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_SequenceResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = makeEngine<Waiter>(count);
    for (auto _ : state) engine->runFrame(kShortFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SequenceResume)->Arg(10000);

}  // namespace
