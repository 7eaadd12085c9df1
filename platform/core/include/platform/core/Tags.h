#pragma once
// Tags and the 32 layers of game objects.
//
// Tags route hits and contacts; layers drive ray-cast masks, the physics
// collision matrix and camera culling. The engine names only its two built-in
// layers; the game registers its own tags and layer names at start-up.
#include <cstdint>
#include <span>
#include <string_view>

namespace ob {

namespace tags {
// Adds `names` to the known tags (a game object warns once for a tag it does not know).
void registerTags(std::span<const std::string_view> names);
// True when `tag` was registered, or when no tag was registered at all.
bool isKnown(std::string_view tag);
}  // namespace tags

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kCount = 32;
// Built in: every object starts on Default; ray casts skip Ignore Raycast unless asked.
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;

// Names a layer (replacing an earlier name); out-of-range indices are refused with a warning.
void setName(int layer, std::string_view name);
// Names by index; unnamed slots are empty.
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
