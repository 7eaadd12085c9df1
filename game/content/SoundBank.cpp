/*
 * Renders the whole set of clips once and serves them by name. The constructor gathers recipes
 * from the five add functions, runs each with a generator seeded from its name, scales the result
 * to the recipe's peak and stores it as 16-bit PCM in clips_. Lookups after that read clips_; a
 * name not found by get() or variants() goes through missing(), which remembers it in reported_
 * and hands out the shared silent clip.
 */
#include "game/content/SoundBank.h"

#include <algorithm>
#include <cmath>

#include "game/content/SoundRecipes.h"
#include "platform/core/Log.h"

namespace ob::game {
namespace {

// FNV-1a: each clip's noise seed comes from its name, so adding a clip never
// changes another.
std::uint64_t seedOf(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    // The cast keeps a negative char from sign-extending into the high bits.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

AudioClipPtr toClip(const std::string& name, const synth::Sound& s) {
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(s.samples[i], -1.0f, 1.0f) * 32767.0f));
    return AudioClip::fromPcm16(name, std::move(pcm), s.rate);
}

}  // namespace

SoundBank::SoundBank() : silent_(AudioClip::silence("silence", 0.1)) {
    synth::Recipes recipes;
    synth::addWeaponSounds(recipes);
    synth::addCreatureSounds(recipes);
    synth::addWorldSounds(recipes);
    synth::addInterfaceSounds(recipes);
    synth::addMusic(recipes);
    for (const synth::Recipe& r : recipes) {
        synth::Rng rng(seedOf(r.name));
        synth::Sound s = r.make(rng);
        synth::normalize(s, r.peak);
        // A repeated name replaces the earlier clip.
        clips_[r.name] = toClip(r.name, s);
    }
}

const SoundBank& SoundBank::shared() {
    static const SoundBank bank;
    return bank;
}

AudioClipPtr SoundBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : missing(name);
}

std::vector<AudioClipPtr> SoundBank::variants(std::string_view stem) const {
    std::vector<AudioClipPtr> out;
    // Stops at the first gap: with _0, _1 and _3 present, two clips come back.
    for (int i = 0;; ++i) {
        auto it = clips_.find(std::string(stem) + "_" + std::to_string(i));
        if (it == clips_.end()) break;
        out.push_back(it->second);
    }
    if (out.empty()) out.push_back(missing(stem));
    return out;
}

bool SoundBank::has(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

AudioClipPtr SoundBank::missing(std::string_view name) const {
    if (reported_.insert(std::string(name)).second)
        log::warning("SoundBank", "no sound \"" + std::string(name) + "\"; playing silence");
    return silent_;
}

}  // namespace ob::game
