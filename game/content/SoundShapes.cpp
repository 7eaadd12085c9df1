/*
 * Builds the click, thud and ring that recipes share. Each function renders its shape into a
 * scratch buffer several decay times long, at the target's own rate, and mixes it into `s` at `at`
 * seconds. The target keeps its length, so whatever runs past its end is dropped.
 */
#include "game/content/SoundRecipes.h"

namespace ob::game::synth {

void addClick(Sound& s, double at, float freq, float q, float tau, float gain, Rng& rng) {
    Sound c(s.rate, tau * 6 + 0.002);
    Biquad body = Biquad::bandPass(freq, q, static_cast<float>(s.rate));
    for (std::size_t i = 0; i < c.size(); ++i) {
        float t = c.time(i);
        float excite = rng.white() * decay(t, 0.0015f);
        c.samples[i] = gain * (body(excite) * 3.0f * decay(t, tau) + 0.3f * excite);
    }
    s.mix(c, at);
}

void addThud(Sound& s, double at, float freq, float tau, float gain, Rng& rng) {
    Sound c(s.rate, tau * 6);
    OnePole muffle(600, static_cast<float>(s.rate));
    double phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        float t = c.time(i);
        // Starts at 2.5 times freq and settles to freq within a few hundredths of a second.
        phase += freq * (1.0f + 1.5f * decay(t, 0.012f)) / s.rate;
        float env = attackDecay(t, 0.002f, tau);
        c.samples[i] = gain * env * (sine(phase) + 1.5f * muffle(rng.white()));
    }
    s.mix(c, at);
}

void addRing(Sound& s, double at, float base, float tau, float gain, Rng& rng) {
    // Ratios of a struck bar; detuned a little per sound so hits differ.
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float levels[] = {1.0f, 0.6f, 0.35f, 0.2f};
    Sound c(s.rate, tau * 5);
    for (int k = 0; k < 4; ++k) {
        float f = base * ratios[k] * rng.range(0.97f, 1.03f);
        // Drops partials close to half the sample rate, which could alias: at 32000 Hz the limit
        // is 14400 Hz, so a 3200 Hz base keeps only its first two.
        if (f > 0.45f * s.rate) continue;
        double phase = rng.unit();
        float partialTau = tau / (1.0f + 0.6f * k);
        for (std::size_t i = 0; i < c.size(); ++i) {
            phase += f / s.rate;
            c.samples[i] += gain * levels[k] * sine(phase) * decay(c.time(i), partialTau);
        }
    }
    s.mix(c, at);
}

}  // namespace ob::game::synth
