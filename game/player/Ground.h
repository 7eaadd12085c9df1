#pragma once
// The surface under the player's feet, which picks the footstep clips.

namespace ob::game {

enum class Ground : int { water = 0, dirt = 1, metal = 2, concrete = 3, other = 4 };

}  // namespace ob::game
