#pragma once
// The engine services every scene of the game expects, added once at start in the
// order their frame hooks must run: physics, navigation, animation, UI, audio,
// and the names the game gives the engine: tags, layers and input bindings.
// The renderer (windowed runs only) is added by the executable.
#include "platform/core/Engine.h"

namespace ob::game {

void installServices(Engine& engine);

}  // namespace ob::game
