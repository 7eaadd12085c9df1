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

// One control of the first-run layout: its place and opacity fields in
// `controls`, its size and position, and its opacity.
struct DefaultControlPlace {
    UI controls::*place;
    float controls::*opacity;
    UI at;
    float alpha;
};

// The first-run layout ("defcontrols"), one row per control in the record's order,
// on the 1920 x 1080 reference canvas. Positions are each control's centre from
// its own screen corner: the joystick, the second fire button and run from the
// bottom left, the rest from the bottom right (see ControlSlots). Both thumbs rest
// in their corners: the left on the stick, with the second fire button and run
// one reach away; the right on the big fire button, with aim, jump and crouch round
// it. Reload and swap sit high on the right under the ammunition readout, and melee
// and the purchase action above the gun, so none of them covers the gun in hand.
inline constexpr float kDefaultStickOpacity = 0.7f;
inline constexpr float kDefaultButtonOpacity = 0.85f;
inline constexpr std::array<DefaultControlPlace, 11> kDefaultControlPlaces{{
    {&controls::jstick, &controls::jstickT, {{320, 320}, {260, 260}}, kDefaultStickOpacity},
    {&controls::jump, &controls::jumpT, {{150, 150}, {-95, 470}}, kDefaultButtonOpacity},
    {&controls::crouch, &controls::crouchT, {{130, 130}, {-75, 105}}, kDefaultButtonOpacity},
    {&controls::shoot, &controls::shootT, {{230, 230}, {-230, 240}}, kDefaultButtonOpacity},
    {&controls::shoot2, &controls::shoot2T, {{170, 170}, {545, 430}}, kDefaultButtonOpacity},
    {&controls::aim, &controls::aimT, {{150, 150}, {-265, 520}}, kDefaultButtonOpacity},
    {&controls::change, &controls::changeT, {{130, 130}, {-290, 740}}, kDefaultButtonOpacity},
    {&controls::reload, &controls::reloadT, {{140, 140}, {-110, 720}}, kDefaultButtonOpacity},
    {&controls::action, &controls::actionT, {{150, 150}, {-620, 720}}, kDefaultButtonOpacity},
    {&controls::run, &controls::runT, {{130, 130}, {290, 565}}, kDefaultButtonOpacity},
    {&controls::melee, &controls::meleeT, {{140, 140}, {-470, 600}}, kDefaultButtonOpacity},
}};

GundataList defaultWeaponList();  // nothing owned or fitted
settings defaultSettings();
controls defaultControls();  // kDefaultControlPlaces, the second fire button on, the fixed stick

// What the main menu passes to the first-run initialisation; a scene may replace any part.
struct MenuDefaults {
    GundataList weapons = defaultWeaponList();
    settings setting = defaultSettings();
    controls layout = defaultControls();
};

}  // namespace ob::game
