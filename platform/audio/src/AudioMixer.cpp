/*
 * Holds a volume in decibels and a low-pass cutoff in hertz, and converts them to the linear gains
 * that AudioSystem gives the backend. A setter that really changes a value raises version_, which
 * AudioSystem compares each frame to decide whether to send the low-pass again.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ob {
namespace {

constexpr std::string_view kVolume = "volume";
constexpr std::string_view kCutoff = "Pitch";
// The EFX low-pass is a high shelf whose gain is given at this frequency.
constexpr float kShelfReferenceHz = 5000.0f;

float firstOrderGainAt(float frequency, float cutoff) {
    float r = frequency / cutoff;
    return 1.0f / std::sqrt(1.0f + r * r);
}

}  // namespace

bool AudioMixer::setFloat(std::string_view name, float value) {
    float* slot = name == kVolume ? &volumeDb_ : name == kCutoff ? &cutoffHz_ : nullptr;
    if (!slot) {
        reportUnknown(name);
        return false;
    }
    // NaN would survive the clamp and, being unequal even to itself, raise the version on every
    // call.
    if (!std::isfinite(value)) {
        log::warning("AudioMixer", "ignored a non-finite value for \"" + std::string(name) + "\"");
        return false;
    }
    float clamped = name == kVolume ? std::clamp(value, kMinVolumeDb, kMaxVolumeDb)
                                    : std::clamp(value, kMinCutoffHz, kMaxCutoffHz);
    if (clamped != *slot) {
        *slot = clamped;
        ++version_;
    }
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
    if (name == kVolume) {
        out = volumeDb_;
        return true;
    }
    if (name == kCutoff) {
        out = cutoffHz_;
        return true;
    }
    reportUnknown(name);
    return false;
}

bool AudioMixer::clearFloat(std::string_view name) {
    // Resetting through setFloat keeps the version count right.
    if (name == kVolume) return setFloat(name, 0.0f);
    if (name == kCutoff) return setFloat(name, kMaxCutoffHz);
    reportUnknown(name);
    return false;
}

float AudioMixer::masterGain() const {
    // The lowest volume is true silence, not a tiny gain. Above it, -20 dB gives 0.1 and 0 dB
    // gives 1.
    if (volumeDb_ <= kMinVolumeDb) return 0.0f;
    return std::pow(10.0f, volumeDb_ / 20.0f);
}

float AudioMixer::lowPassGainHf() const {
    // Dividing by the gain at the widest cutoff makes a fully open filter exactly 1.
    float g = firstOrderGainAt(kShelfReferenceHz, cutoffHz_) /
              firstOrderGainAt(kShelfReferenceHz, kMaxCutoffHz);
    return std::clamp(g, 0.0f, 1.0f);
}

void AudioMixer::reportUnknown(std::string_view name) const {
    if (reported_.insert(std::string(name)).second)
        log::warning("AudioMixer", "no exposed parameter \"" + std::string(name) + "\"");
}

}  // namespace ob
