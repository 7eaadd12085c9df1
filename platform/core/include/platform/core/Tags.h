#pragma once
// The game's tags and its 32 named layers.
//
// Tags route hits and contacts (see the projectile routing); layers drive ray-cast
// masks, the physics collision matrix and camera culling.
#include <array>
#include <cstdint>
#include <string_view>

namespace ob {

namespace tags {
inline constexpr std::array<std::string_view, 32> all = {
    "Untagged",       "Respawn",      "Finish",      "EditorOnly", "MainCamera",   "Player",
    "GameController", "SecondCamera", "BulletSpawn", "Zombie",     "ZombieHead",   "zombiedog",
    "zombieboss",     "CarZombie",    "barrel",      "Tutorial",   "Destructible", "Fire",
    "stairs",         "Water",        "Dirt",        "Metal",      "Concrete",     "Glass",
    "Tree",           "Rock",         "Wood",        "Ghoul",      "Crab",         "CrabWeakPoint",
    "Vehicle",        "Pickup"};
// True when `tag` is one of the game's tags.
bool isKnown(std::string_view tag);
}  // namespace tags

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kCount = 32;
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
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

// Names by index; unused slots are empty.
std::string_view name(int layer);
// Index of a named layer, or -1.
int fromName(std::string_view name);
inline constexpr LayerMask bit(int layer) {
    return LayerMask{1} << layer;
}
inline constexpr LayerMask kAll = 0xFFFFFFFFu;
// Everything a ray cast sees by default (all but Ignore Raycast).
inline constexpr LayerMask kDefaultRaycast = kAll & ~bit(IgnoreRaycast);
}  // namespace layers

}  // namespace ob
