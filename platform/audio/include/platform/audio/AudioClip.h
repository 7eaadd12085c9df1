#pragma once
// A mono PCM sound: 16-bit integer or 32-bit float samples at a sample rate.
//
// Clips are immutable once made and shared: sources, the sound bank and the
// audio backend hold the same `AudioClipPtr`. Mono only, because 3D sources are
// positioned by the mixer (the menu music plays centred).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ob {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    enum class Format { pcm16, float32 };

    // Samples in [-1, 1]. A sample rate of 0 or less is bad data: it is logged
    // and the clip plays at kFallbackRate.
    static AudioClipPtr fromFloat(std::string name, std::vector<float> samples, int sampleRate);
    static AudioClipPtr fromPcm16(std::string name, std::vector<std::int16_t> samples,
                                  int sampleRate);
    // `seconds` of silence (stands in for a missing clip so callers keep timing).
    static AudioClipPtr silence(std::string name, double seconds, int sampleRate = kFallbackRate);

    static constexpr int kFallbackRate = 22050;

    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t sampleCount() const;
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(sampleCount()) / sampleRate_; }
    // Empty unless the clip has that format.
    std::span<const float> floatSamples() const { return floats_; }
    std::span<const std::int16_t> pcm16Samples() const { return pcm16_; }
    // Sample i as a float in [-1, 1], whatever the format.
    float sample(std::size_t i) const;
    // Unique in the process; the backend keys its uploaded buffers by it.
    std::uint64_t id() const { return id_; }

  private:
    struct Token {};

  public:
    AudioClip(Token, std::string name, Format format, int sampleRate);

  private:
    std::string name_;
    Format format_;
    int sampleRate_;
    std::uint64_t id_;
    std::vector<float> floats_;
    std::vector<std::int16_t> pcm16_;
};

}  // namespace ob
