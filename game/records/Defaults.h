#pragma once
// The main menu scene's default data written by the first run: the weapon list (one
// entry per shop gun, in shop order), the settings and the control layout.
#include <array>
#include <string_view>

#include "game/records/Gundata.h"
#include "game/records/controls.h"
#include "game/records/settings.h"

namespace ob::game {

// The shop's guns in shop order (gun number = index). Templates are "NewGun_" + name;
// the gun machine's duplicate of gun i is inventory entry i + 9.
inline constexpr std::array<std::string_view, 9> shopGunNames{
    "Pistol",   // 0: stubby pistol
    "Uzi",      // 1: machine pistol
    "Shotgun",  // 2: fat shotgun, pellets
    "AK47",     // 3: long rifle
    "M4",       // 4: long rifle
    "SCAR",     // 5: battle rifle
    "Sniper",   // 6: scoped sniper (scopetype sniper)
    "RPG",      // 7: tube launcher (scopetype rpg)
    "RayGun",   // 8: finned ray gun
};

GundataList defaultWeaponList();  // nothing owned or fitted
settings defaultSettings();
controls defaultControls();  // positions on a 1920 x 1080 reference canvas

// What the main menu passes to the first-run initialisation; a scene may replace any part.
struct MenuDefaults {
    GundataList weapons = defaultWeaponList();
    settings setting = defaultSettings();
    controls layout = defaultControls();
};

}  // namespace ob::game
