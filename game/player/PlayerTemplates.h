#pragma once
// The player of every mission scene, as a template in the resource store.
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::string_view kPlayerTemplate = "Player";

// Registers the "Player" template. The player stands on the physics, audio,
// animation and interface services, which the game installs at start.
void registerPlayerTemplates(Engine& engine);

}  // namespace ob::game
