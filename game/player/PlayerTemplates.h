#pragma once
// The player of every mission scene, as a template in the resource store.
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::string_view kPlayerTemplate = "Player";

// Registers the "Player" template and makes sure the engine runs the services the
// player stands on (physics, audio, animation, interface). Call before scenes load.
void registerPlayerTemplates(Engine& engine);

}  // namespace ob::game
