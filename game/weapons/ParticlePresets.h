#pragma once
// The game's own particle presets: wounds and gun flashes. The engine's neutral
// presets (rain, sparks, smoke) read through this namespace as well.
#include "platform/render/ParticleSystem.h"

namespace ob::game::particles {

using namespace ob::particles;

ParticleSystem::Settings blood();        // dark red burst with gravity
ParticleSystem::Settings muzzleFlash();  // one bright additive flash

}  // namespace ob::game::particles
