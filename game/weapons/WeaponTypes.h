#pragma once
// Firing modes and sights of the guns.
namespace ob::game {

enum class GunStyles { nonautomatic = 0, automatic = 1 };

// The sight a gun aims through. `sniper` and `rpg` belong to their guns; the
// others are chosen from the fitted attachments when the gun is created.
enum class scopetype { def = 0, holo = 1, x4 = 2, x6 = 3, sniper = 4, rpg = 5 };

}  // namespace ob::game
