#pragma once
// The game's tags and its named layers, registered with the engine at start-up.
//
// Tags route hits and contacts (see the projectile routing); layers drive ray-cast
// masks, the physics collision matrix and camera culling.
#include <array>
#include <string_view>

#include "platform/core/Tags.h"

namespace ob::game {

namespace tags {
inline constexpr std::array<std::string_view, 32> all = {
    "Untagged",       "Respawn",      "Finish",      "EditorOnly", "MainCamera",   "Player",
    "GameController", "SecondCamera", "BulletSpawn", "Zombie",     "ZombieHead",   "zombiedog",
    "zombieboss",     "CarZombie",    "barrel",      "Tutorial",   "Destructible", "Fire",
    "stairs",         "Water",        "Dirt",        "Metal",      "Concrete",     "Glass",
    "Tree",           "Rock",         "Wood",        "Ghoul",      "Crab",         "CrabWeakPoint",
    "Vehicle",        "Pickup"};
}  // namespace tags

// The engine's masks and built-in layers (layers::bit, layers::Default, ...) read
// through this namespace as well.
namespace layers {
using namespace ob::layers;
inline constexpr int TransparentFX = 1;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Player = 8;
inline constexpr int Enemy = 9;
inline constexpr int EnemyHead = 10;
inline constexpr int Weapon = 11;
inline constexpr int Projectile = 12;
inline constexpr int Trigger = 13;
inline constexpr int Environment = 14;
inline constexpr int Vegetation = 15;
inline constexpr int Corpse = 16;
inline constexpr int Vehicle = 17;
inline constexpr int Interactable = 18;
inline constexpr int Scope = 19;
}  // namespace layers

// Tells the engine the tags and layer names above (once per process is enough).
void registerWorldNames();

}  // namespace ob::game
