#pragma once
// Random numbers for looks only (the turn of a muzzle flash, the throw of a
// spent case, the shape of a wound). They come from their own generator, so a
// shot's flash or a wound never shifts the game's random stream: the same seed
// plays the same fight whatever the effects draw.
namespace ob::game {

class CosmeticRandom {
  public:
    // Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
};

}  // namespace ob::game
