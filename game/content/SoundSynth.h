#pragma once
// Building blocks of the game's synthesized sounds: a seeded noise source,
// filters, envelopes and buffer helpers. Everything is deterministic for a seed
// and never touches the game's own random stream (ob::Random), so making the
// sounds does not change how a seeded run plays.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace ob::game::synth {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift64*: fast, good enough for audio noise, identical on every run.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint32_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // White noise in [-1, 1).
    float white() { return 2.0f * unit() - 1.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint64_t state_;
};

// One-pole low-pass (6 dB/octave); `cutoff` in Hz.
class OnePole {
  public:
    OnePole() = default;
    OnePole(float cutoff, float rate) { setCutoff(cutoff, rate); }
    void setCutoff(float cutoff, float rate) { a_ = 1.0f - std::exp(-kTwoPi * cutoff / rate); }
    float operator()(float x) { return z_ += a_ * (x - z_); }

  private:
    float a_ = 1, z_ = 0;
};

// A second-order filter (RBJ cookbook forms); frequencies in Hz.
class Biquad {
  public:
    static Biquad lowPass(float f, float q, float rate) { return make(0, f, q, rate); }
    static Biquad highPass(float f, float q, float rate) { return make(1, f, q, rate); }
    // Unity gain at the centre: formants and resonances.
    static Biquad bandPass(float f, float q, float rate) { return make(2, f, q, rate); }
    // Takes another filter's response and keeps this one's state (sweeps).
    void retune(const Biquad& shape) {
        b0_ = shape.b0_, b1_ = shape.b1_, b2_ = shape.b2_, a1_ = shape.a1_, a2_ = shape.a2_;
    }
    float operator()(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    static Biquad make(int kind, float f, float q, float rate);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Brown (red) noise: integrated white noise with a leak so it stays centred.
class BrownNoise {
  public:
    explicit BrownNoise(std::uint64_t seed) : rng_(seed) {}
    float operator()() { return z_ = 0.995f * z_ + 0.06f * rng_.white(); }

  private:
    Rng rng_;
    float z_ = 0;
};

// exp(-t / tau): the decay of struck and burst sounds; t and tau in seconds.
inline float decay(float t, float tau) {
    return std::exp(-t / tau);
}
// Linear rise over `attack` seconds, then exponential fall with `tau`.
inline float attackDecay(float t, float attack, float tau) {
    return t < attack ? t / attack : decay(t - attack, tau);
}
// Naive oscillators from a phase in cycles; the bank filters them afterwards.
inline float sine(double phase) {
    return std::sin(kTwoPi * static_cast<float>(phase - std::floor(phase)));
}
inline float saw(double phase) {
    return 2.0f * static_cast<float>(phase - std::floor(phase)) - 1.0f;
}
inline float square(double phase) {
    return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f;
}
inline float midiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// A mono buffer at a sample rate.
struct Sound {
    int rate = 0;
    std::vector<float> samples;

    Sound() = default;
    Sound(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<std::size_t>(seconds * sampleRate + 0.5), 0.0f) {}
    std::size_t size() const { return samples.size(); }
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    float time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    std::size_t index(double seconds) const { return static_cast<std::size_t>(seconds * rate); }
    // Adds `other` starting at `at` seconds, scaled; wraps past the end when
    // `wrap` (loops keep their tails at the start).
    void mix(const Sound& other, double at, float gain = 1.0f, bool wrap = false);
};

// Scales so the loudest sample is `peak` (silence stays silence).
void normalize(Sound& s, float peak);
// Short fades at both ends so a one-shot never starts or stops with a click.
void fadeEdges(Sound& s, float seconds = 0.003f);
// Makes a noise loop seamless: the last `seconds` cross-fade into the start and
// are dropped, so the end runs straight into the beginning.
void crossfadeLoop(Sound& s, float seconds);
// Drops the first `seconds` (filters settling before a loop's first cycle).
void dropStart(Sound& s, double seconds);

}  // namespace ob::game::synth
