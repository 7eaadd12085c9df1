#pragma once
// Runs the frame loop at a fixed step with no window: scripted input, a frame or
// time limit, and the same frame order as a windowed run.
#include <optional>

#include "Options.h"
#include "platform/core/Engine.h"
#include "platform/core/InputScript.h"

namespace ob::app {

class HeadlessRunner {
  public:
    HeadlessRunner(Engine& engine, const Options& options, std::optional<InputScript> script);
    // Runs until the limit, a quit request, or (with no limit) forever. Returns frames run.
    std::uint64_t run();

  private:
    bool limitReached() const;
    Engine& engine_;
    const Options& options_;
    std::optional<InputScript> script_;
};

}  // namespace ob::app
