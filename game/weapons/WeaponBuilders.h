#pragma once
// Pieces of registerWeaponTemplates, one per source.
#include "platform/core/Engine.h"

namespace ob::game {

// Projectiles, flashes, beams, cases, impacts and the blast (WeaponEffects.cpp).
void registerWeaponEffects(Engine& engine);
// The nine "NewGun_" templates (GunArsenal.cpp).
void registerGunTemplates(Engine& engine);

}  // namespace ob::game
