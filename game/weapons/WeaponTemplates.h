#pragma once
// The weapons' templates in the resource store: the nine guns ("NewGun_" + the
// shop name), their projectiles, muzzle flashes, shell cases, impact effects
// per surface, the rocket's blast, and the armed player.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace ob::game {

namespace weapon_templates {
inline constexpr std::string_view bullet = "Bullet";
inline constexpr std::string_view shotgunShell = "ShotgunShell";
inline constexpr std::string_view rocket = "Rocket";
inline constexpr std::string_view rocketBlast = "RocketBlast";
inline constexpr std::string_view muzzleFlash = "MuzzleFlash";
inline constexpr std::string_view muzzleFlashSilenced = "MuzzleFlashSilenced";
inline constexpr std::string_view rayBeam = "RayBeam";
inline constexpr std::string_view shellCase = "ShellCase";
inline constexpr std::string_view shotgunShellCase = "ShotgunShellCase";
// Impacts: "Destructible" decal, blood, and one per surface tag.
inline constexpr std::string_view bulletHole = "BulletHole";
inline constexpr std::string_view bloodImpact = "BloodImpact";
inline constexpr std::string_view waterImpact = "WaterImpact";
inline constexpr std::string_view metalImpact = "MetalImpact";
inline constexpr std::string_view concreteImpact = "ConcreteImpact";
inline constexpr std::string_view dirtImpact = "DirtImpact";
inline constexpr std::string_view glassImpact = "GlassImpact";
inline constexpr std::string_view rockImpact = "RockImpact";
inline constexpr std::string_view treeImpact = "TreeImpact";
inline constexpr std::string_view woodImpact = "WoodImpact";
// The "Player" template with the two-slot inventory over the whole arsenal,
// the crosshair and the gun texts wired.
inline constexpr std::string_view armedPlayer = "ArmedPlayer";
}  // namespace weapon_templates

// Registers every template above and the nine guns. Call after the player's
// templates, before scenes load.
void registerWeaponTemplates(Engine& engine);

// Adds the weapon inventory (with `gunsIHave`, usually arsenalGunList()) and
// the crosshair to a player built by the "Player" template. Guns are created
// at once, so call it once the player is complete.
void equipPlayer(GameObject& player, std::vector<std::string> gunsIHave);

}  // namespace ob::game
