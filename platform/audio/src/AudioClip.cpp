/*
 * Builds clips from float samples, 16-bit samples or silence, and reads either format back as
 * floats. Each factory settles the sample rate, makes the clip with a fresh id and moves the
 * samples into the array its format names; readers then choose the array by that format.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "platform/core/Log.h"

namespace ob {
namespace {

// Atomic, so clips made on several threads still get distinct ids. The OpenAL backend finds
// uploaded buffers by id, so a shared id would play the wrong samples.
std::atomic<std::uint64_t> gNextClipId{1};

int checkedRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return sampleRate;
    log::warning("AudioClip", "\"" + name + "\" has sample rate " + std::to_string(sampleRate) +
                                  "; playing it at " + std::to_string(AudioClip::kFallbackRate) +
                                  " Hz");
    return AudioClip::kFallbackRate;
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, Format format, int sampleRate)
    : name_(std::move(name)), format_(format), sampleRate_(sampleRate), id_(gNextClipId++) {}

AudioClipPtr AudioClip::fromFloat(std::string name, std::vector<float> samples, int sampleRate) {
    // Runs before the name is moved away, because the warning prints it.
    int rate = checkedRate(name, sampleRate);
    auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), Format::float32, rate);
    clip->floats_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::fromPcm16(std::string name, std::vector<std::int16_t> samples,
                                  int sampleRate) {
    int rate = checkedRate(name, sampleRate);
    auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), Format::pcm16, rate);
    clip->pcm16_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::silence(std::string name, double seconds, int sampleRate) {
    int rate = sampleRate > 0 ? sampleRate : kFallbackRate;
    // Adding 0.5 rounds to the nearest sample; a negative length gives an empty clip.
    auto count = static_cast<std::size_t>(std::max(0.0, seconds) * rate + 0.5);
    return fromPcm16(std::move(name), std::vector<std::int16_t>(count, 0), rate);
}

std::size_t AudioClip::sampleCount() const {
    return format_ == Format::float32 ? floats_.size() : pcm16_.size();
}

float AudioClip::sample(std::size_t i) const {
    if (format_ == Format::float32) return floats_[i];
    // Maps -32768 to exactly -1 and 16384 to 0.5.
    return static_cast<float>(pcm16_[i]) / 32768.0f;
}

}  // namespace ob
