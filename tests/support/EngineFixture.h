#pragma once
// A headless engine at the fixed 60 Hz frame step with its own empty data
// folder, for tests that drive components frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace ob::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        log::setQuiet(true);
        DataDir::set(folder.path());
        engine = std::make_unique<Engine>(Engine::Config{});
    }
    ~EngineFixture() override {
        engine.reset();
        DataDir::set({});
    }

    // Runs `count` frames of the fixed frame step.
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine->runFrame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void seconds(double s, float dt = kFrame) { frames(static_cast<int>(s / dt + 0.5), dt); }

    // Runs `fn` in the input phase `after` frames from now; several functions due
    // in one frame run in the order scheduled. The first call takes over the
    // engine's input poller.
    void at(int after, std::function<void(Input&)> fn) {
        if (!scheduleInstalled_) {
            engine->setInputPoller([this](Input& in) {
                auto it = scheduled_.find(engine->time().frameCount);
                if (it == scheduled_.end()) return;
                for (auto& due : it->second) due(in);
                scheduled_.erase(it);
            });
            scheduleInstalled_ = true;
        }
        scheduled_[engine->time().frameCount + after].push_back(std::move(fn));
    }

    // A scene registered at index 0 with `build` and loaded at once.
    void loadScene(SceneBuilder build, std::string name = "Test") {
        engine->registerScene(0, std::move(name), std::move(build));
        engine->loadScene(0);
    }

    TempFolder folder;
    std::unique_ptr<Engine> engine;

  private:
    std::map<std::uint64_t, std::vector<std::function<void(Input&)>>> scheduled_;
    bool scheduleInstalled_ = false;
};

}  // namespace ob::test
