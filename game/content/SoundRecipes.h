#pragma once
// The recipes the sound bank plays through at start, grouped by concern. Each
// recipe makes one clip from its own seeded noise source.
#include <functional>
#include <string>
#include <vector>

#include "game/content/SoundSynth.h"

namespace ob::game::synth {

inline constexpr int kEffectRate = 32000;  // Hz: shots and cracks keep their bite
inline constexpr int kMusicRate = 22050;   // Hz: pads, bass and drums

struct Recipe {
    std::string name;
    float peak;  // loudest sample after normalising; sets loudness between clips
    std::function<Sound(Rng&)> make;
};
using Recipes = std::vector<Recipe>;

void addWeaponSounds(Recipes& out);
void addCreatureSounds(Recipes& out);
void addWorldSounds(Recipes& out);
void addInterfaceSounds(Recipes& out);
void addMusic(Recipes& out);

// Shared shapes.
// A struck, short resonant click (gun mechanics, UI); `at` seconds into `s`.
void addClick(Sound& s, double at, float freq, float q, float tau, float gain, Rng& rng);
// A low body thud (punches, falls, footfalls): a falling sine plus muffled noise.
void addThud(Sound& s, double at, float freq, float tau, float gain, Rng& rng);
// Inharmonic ringing partials above `base` Hz (metal).
void addRing(Sound& s, double at, float base, float tau, float gain, Rng& rng);

}  // namespace ob::game::synth
