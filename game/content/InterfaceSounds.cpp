// Menu and HUD feedback: short, soft tones (every button clicks), coins, a
// refusal buzz and a radio voice for dialogue boxes.
#include "game/content/SoundRecipes.h"

namespace ob::game::synth {
namespace {

// A soft bell-like tone: a sine with a touch of its octave.
void addTone(Sound& s, double at, float hz, float tau, float gain) {
    // Six time constants are enough for an exponential tail to fall to about 0.25 percent, so the
    // cut is not heard; a tau of 0.06 gives 0.36 s.
    Sound t(s.rate, tau * 6);
    double phase = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        phase += hz / s.rate;
        t.samples[i] =
            gain * (sine(phase) + 0.25f * sine(2 * phase)) * attackDecay(t.time(i), 0.003f, tau);
    }
    s.mix(t, at);
}

// Plays pairs of MIDI note and gain, each starting one step after the last. The step does not
// depend on how long a note rings, so notes overlap; a step of 0 would stack them into a chord.
Sound tones(double length, std::initializer_list<std::pair<float, float>> notes, float step,
            float tau) {
    Sound s(kEffectRate, length);
    double at = 0;
    for (auto [note, gain] : notes) {
        addTone(s, at, midiToHz(note), tau, gain);
        at += step;
    }
    fadeEdges(s);
    return s;
}

Sound radioVoice(Rng& rng) {
    // Syllable-like blips through a telephone band, over static.
    Sound s(kEffectRate, 1.6);
    Biquad band = Biquad::bandPass(1200, 0.6f, kEffectRate);
    double t0 = 0.05;
    // A syllable and its gap take 0.09 to 0.24 s together, so the loop yields between 6 and 16 of
    // them.
    while (t0 < 1.45) {
        float len = rng.range(0.07f, 0.16f);
        float f0 = rng.range(140, 220);
        Sound syllable(kEffectRate, len);
        // A new formant for each syllable changes the vowel, which makes the blips resemble
        // speech.
        Biquad formant = Biquad::bandPass(rng.range(500, 1500), 3, kEffectRate);
        double phase = 0;
        for (std::size_t i = 0; i < syllable.size(); ++i) {
            phase += f0 / kEffectRate;
            float x = syllable.time(i) / len;
            syllable.samples[i] = formant(saw(phase)) * std::sin(x * kTwoPi / 2);
        }
        s.mix(syllable, t0, 2.0f);
        t0 += len + rng.range(0.02f, 0.08f);
    }
    // Filtering comes after the mixing so that speech and static pass through the same band, as if
    // from one small speaker.
    for (std::size_t i = 0; i < s.size(); ++i)
        s.samples[i] = band(s.samples[i] + 0.08f * rng.white());
    fadeEdges(s, 0.01f);
    return s;
}

}  // namespace

void addInterfaceSounds(Recipes& out) {
    out.push_back({"ui_click", 0.35f, [](Rng& r) {
                       Sound s = tones(0.08, {{93, 1.0f}}, 0, 0.008f);
                       addClick(s, 0.0, 3000, 4.0f, 0.003f, 0.3f, r);
                       return s;
                   }});
    // Note 81 is 880 Hz and 88 lies seven semitones above it; ui_back falls by the same interval,
    // so the two are heard as opposites.
    out.push_back({"ui_confirm", 0.4f, [](Rng&) {
                       return tones(0.4, {{81, 1.0f}, {88, 1.0f}}, 0.08f, 0.06f);
                   }});
    out.push_back({"ui_back", 0.4f, [](Rng&) {
                       return tones(0.4, {{84, 1.0f}, {77, 0.9f}}, 0.08f, 0.06f);
                   }});
    out.push_back(
        {"pickup", 0.45f, [](Rng&) {
             return tones(0.6, {{84, 0.8f}, {88, 0.8f}, {91, 0.9f}, {96, 1.0f}}, 0.05f, 0.08f);
         }});
    out.push_back({"purchase", 0.5f, [](Rng& r) {
                       Sound s(kEffectRate, 0.9);
                       // Two high rings 0.09 s apart suggest coins, and the rising notes follow at
                       // 0.15 s.
                       addRing(s, 0.0, 2100, 0.15f, 1.0f, r);
                       addRing(s, 0.09, 2650, 0.2f, 0.9f, r);
                       s.mix(tones(0.9, {{96, 0.3f}, {100, 0.3f}, {103, 0.3f}}, 0.06f, 0.1f), 0.15);
                       fadeEdges(s);
                       return s;
                   }});
    out.push_back({"no_coin", 0.4f, [](Rng&) {
                       Sound s(kEffectRate, 0.5);
                       OnePole soft(1200, kEffectRate);
                       double phase = 0;
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           float t = s.time(i);
                           phase += 110.0 / kEffectRate;
                           // Two buzzes, up to 0.18 s and from 0.25 to 0.45 s.
                           bool on = t < 0.18f || (t > 0.25f && t < 0.45f);
                           // The filter is fed zeros during the pause, so each buzz dies away
                           // smoothly where a plain zero sample would click.
                           s.samples[i] = on ? soft(square(phase)) : soft(0.0f);
                       }
                       fadeEdges(s, 0.005f);
                       return s;
                   }});
    out.push_back({"message_voice", 0.5f, [](Rng& r) { return radioVoice(r); }});
}

}  // namespace ob::game::synth
