/*
 * Computes filter coefficients and does the buffer work behind the recipes: mixing, levelling,
 * edge fades, loop joins and trimming. The buffer functions edit a Sound in place and hold no
 * state between calls. Mixing lets samples go beyond 1, and normalize can bring the sum to a
 * chosen peak afterwards.
 */
#include "game/content/SoundSynth.h"

#include <algorithm>

namespace ob::game::synth {

Biquad Biquad::make(int kind, float f, float q, float rate) {
    // Keeps the frequency below half the sample rate, where the formulas hold. Kind 0 is low-pass,
    // 1 high-pass, anything else band-pass.
    f = std::clamp(f, 10.0f, 0.45f * rate);
    float w = kTwoPi * f / rate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float b0, b1, b2;
    switch (kind) {
        case 0:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            break;
        case 1:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            break;
        default:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    float a0 = 1 + alpha;
    Biquad bq;
    bq.b0_ = b0 / a0;
    bq.b1_ = b1 / a0;
    bq.b2_ = b2 / a0;
    bq.a1_ = -2 * cw / a0;
    bq.a2_ = (1 - alpha) / a0;
    return bq;
}

void Sound::mix(const Sound& other, double at, float gain, bool wrap) {
    if (samples.empty()) return;
    // `at` must not be negative: index() casts it to an unsigned type.
    std::size_t start = index(at);
    for (std::size_t i = 0; i < other.size(); ++i) {
        std::size_t j = start + i;
        if (j >= size()) {
            if (!wrap) break;
            j %= size();
        }
        samples[j] += gain * other.samples[i];
    }
}

void normalize(Sound& s, float peak) {
    float top = 0;
    for (float x : s.samples) top = std::max(top, std::abs(x));
    // Silence would divide by zero.
    if (top <= 0) return;
    float k = peak / top;
    for (float& x : s.samples) x *= k;
}

void fadeEdges(Sound& s, float seconds) {
    // Half the length at most, so the two fades cannot overlap in a short clip.
    std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * s.rate));
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s.samples[i] *= g;
        s.samples[s.size() - 1 - i] *= g;
    }
}

void crossfadeLoop(Sound& s, float seconds) {
    std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * s.rate));
    if (n == 0) return;
    std::size_t keep = s.size() - n;
    // Equal-power fade: the tail (which runs on into the head) fades out over the head.
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float in = std::sin(t * kTwoPi / 4), out = std::cos(t * kTwoPi / 4);
        // At i = 0 this is exactly sample `keep`, which used to follow keep - 1, now the last
        // sample; that makes the join continuous.
        s.samples[i] = in * s.samples[i] + out * s.samples[keep + i];
    }
    s.samples.resize(keep);
}

void dropStart(Sound& s, double seconds) {
    std::size_t n = std::min(s.size(), s.index(seconds));
    s.samples.erase(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace ob::game::synth
