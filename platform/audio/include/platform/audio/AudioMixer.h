#pragma once
// The master bus and its exposed parameters, as the game's sound settings see it.
//
//   "volume"  master gain in decibels, -80 (silence) to 20; 0 is unity. A game may
//             duck it (say to -20) and set it back to 0.
//   "Pitch"   cutoff of the master low-pass filter in hertz, 10 to 22000; 22000
//             leaves the sound untouched, 500 is the muffled low-health sound.
//             (The name is the one the game's settings use; it is not a pitch.)
//
// Values outside a range are clamped, so a recovery that overshoots 22000 reads
// back as 22000. The AudioSystem applies the values at the end of each frame.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace ob {

class AudioMixer {
  public:
    static constexpr float kMinVolumeDb = -80.0f;
    static constexpr float kMaxVolumeDb = 20.0f;
    static constexpr float kMinCutoffHz = 10.0f;
    static constexpr float kMaxCutoffHz = 22000.0f;

    // False (and one log line per name) for a name the mixer does not expose, or
    // for a value that is not a number; the parameter keeps its value then.
    bool setFloat(std::string_view name, float value);
    // False for an unknown name; `out` is left alone then.
    bool getFloat(std::string_view name, float& out) const;
    // Back to the default (0 dB, 22000 Hz). False for an unknown name.
    bool clearFloat(std::string_view name);

    float volumeDb() const { return volumeDb_; }
    float cutoffHz() const { return cutoffHz_; }
    // Linear master gain: 10^(dB / 20), exactly 0 at -80 dB.
    float masterGain() const;
    // Gain at 5 kHz of the low-pass that the cutoff describes (first order),
    // relative to its value at 22000 Hz: 1 means no filtering. This is what the
    // OpenAL EFX low-pass takes (AL_LOWPASS_GAINHF, a shelf at 5 kHz).
    float lowPassGainHf() const;
    // Changes with every accepted value, so the system only re-applies changes.
    std::uint64_t version() const { return version_; }

  private:
    void reportUnknown(std::string_view name) const;

    float volumeDb_ = 0.0f;
    float cutoffHz_ = kMaxCutoffHz;
    std::uint64_t version_ = 1;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace ob
