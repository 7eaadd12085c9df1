#pragma once
// The world's interactables as templates in the resource store, for mission
// scenes to place. Every purchase point faces +Z with its trigger in front, its
// base at the instantiation point.
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::string_view kSpeedDrinkTemplate = "DrinkMachine_SpeedUp";
inline constexpr std::string_view kHealthDrinkTemplate = "DrinkMachine_HealthUp";
inline constexpr std::string_view kAmmoDrinkTemplate = "DrinkMachine_AmmoRefill";
inline constexpr std::string_view kGunMachineTemplate = "GunMachine";
// An obstacle opening area 1; obstacleTemplate(n) opens area n.
inline constexpr std::string_view kObstacleTemplate = "Obstacle";
inline constexpr std::string_view kDoorTemplate = "AnimDoor";
inline constexpr std::string_view kBarrelTemplate = "ExplosiveBarrel";
// A 2 m trigger box relaying the player's entering and leaving (TriggerEventScript).
inline constexpr std::string_view kTriggerRelayTemplate = "TriggerRelay";

// Area codes with their own obstacle template: "Obstacle_Area1" .. "Obstacle_Area4".
inline constexpr int kObstacleAreaTemplates = 4;
std::string obstacleTemplate(int areacode);

// Prices in mission gold (the roulette's 980 is the player's own rule).
inline constexpr int kSpeedDrinkPrice = 1500;
inline constexpr int kHealthDrinkPrice = 2000;
inline constexpr int kAmmoDrinkPrice = 500;
inline constexpr int kObstaclePrice = 1000;
inline constexpr float kRouletteSpinSeconds = 4;

// What each builds (names under the root):
//   drink machines: DrinkMachine, trigger and AudioSource ("drink") on the root;
//     "Cabinet" (solid), "Front" (lit panel), "Glow" (point light);
//   roulette: GunMachine on the root; "Cabinet", "Gear" (Animation "spin"),
//     "Display/Strip" (the background), "Display/Icon", "Gun Holder" (Animation
//     "rise") with "Gun 0".."Gun 8" (shop gun order);
//   obstacle: removeobstacle and the Animator (trigger "unlock") on the root;
//     "Barricade" (solid, sinks when cleared), "Lock Icon", "Burst" (hidden);
//   door: animDoor, Animator (bool "open") and trigger on the root; "Frame",
//     "Hinge/Leaf" (solid, swings open);
//   barrel (tag "barrel"): barrel, collider and renderer on the root; "Wreck"
//     and "Explosion" (hidden).
void registerInteractableTemplates(Engine& engine);

}  // namespace ob::game
