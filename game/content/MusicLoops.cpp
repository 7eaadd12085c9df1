// Music: loops built from a few voices — a pad, a bass, a plucked pulse and a
// low drum kit — one per scene mood, plus the wave, boss and end-of-mission
// jingles. Notes ring past the loop's end into its start, so loops are seamless.
#include <array>
#include <map>

#include "game/content/SoundRecipes.h"

namespace ob::game::synth {
namespace {

constexpr float kRate = kMusicRate;

struct Chord {
    int root;  // semitones above the key
    bool minor;
};

struct Style {
    const char* name;
    float bpm;
    int bars;
    int key;                      // MIDI note of the key's root (octave 3)
    std::array<Chord, 4> chords;  // one a bar, repeating
    float padCutoff;              // Hz: darker moods close the pad
    // Used as a direct index into kGrooves, so it must stay in 0 to 3.
    int groove;                   // 0 ambient, 1 half time, 2 rock, 3 driving
    float pulse;                  // chance that a pulse note sounds on each eighth
};

// A chord of detuned saw pairs through one shared two-pole low-pass (the filter is
// linear, so filtering the sum equals summing filtered notes, at a third of the cost).
Sound padChord(std::initializer_list<int> notes, double hold, float cutoff, Rng& rng) {
    // The extra 1.2 s is four release time constants, so the pad has dropped to about 2% when the
    // buffer ends.
    Sound s(kMusicRate, hold + 1.2);
    struct Osc {
        float phase, step;
    };
    std::vector<Osc> oscs;
    // A triad gives six saws, each pair about 5 cents either side of its note, which makes them
    // beat slowly. Random start phases keep the saws from starting in step.
    for (int n : notes)
        for (float detune : {1.003f, 0.997f})
            oscs.push_back({rng.unit(), midiToHz(static_cast<float>(n)) * detune / kRate});
    OnePole lp1(cutoff, kRate), lp2(cutoff, kRate);
    const std::size_t attack = s.index(0.6), release = s.index(hold);
    const float fall = std::exp(-1.0f / (0.3f * kRate));  // a 0.3 s release
    float env = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float sum = 0;
        for (Osc& o : oscs) {
            o.phase += o.step;
            if (o.phase >= 1.0f) o.phase -= 1.0f;
            sum += 2.0f * o.phase - 1.0f;
        }
        // The release multiplies the last level reached, so a hold shorter than the 0.6 s attack
        // still falls without a jump: jingle_win holds 0.32 s, gets to about 0.53 and fades from
        // there.
        env = i < release ? std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack))
                          : env * fall;
        s.samples[i] = lp2(lp1(sum)) * env;
    }
    return s;
}

// A sine carries the fundamental and a saw dulled at 380 Hz adds some harmonics. The 5 ms ramp
// avoids a click at the start, and the last 0.3 s leave room for the release.
Sound bassNote(float note, double hold) {
    Sound s(kMusicRate, hold + 0.3);
    OnePole lp(380, kRate);
    double phase = 0;
    float f = midiToHz(note);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        phase += f / kRate;
        float env = std::min(1.0f, t / 0.005f) *
                    (t < hold ? 0.6f + 0.4f * decay(t, 0.2f)
                              : 0.6f * decay(t - static_cast<float>(hold), 0.05f));
        s.samples[i] = env * (sine(phase) + 0.4f * lp(saw(phase)));
    }
    return s;
}

Sound pluck(float note) {
    Sound s(kMusicRate, 0.4);
    OnePole lp(1800, kRate);
    double phase = 0;
    float f = midiToHz(note);
    for (std::size_t i = 0; i < s.size(); ++i) {
        phase += f / kRate;
        s.samples[i] = lp(square(phase)) * attackDecay(s.time(i), 0.002f, 0.09f);
    }
    return s;
}

Sound kick() {
    Sound s(kMusicRate, 0.45);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        // Pitch drops from 125 Hz towards 45 Hz. Adding the frequency up per sample keeps the
        // phase continuous during the drop; sine(f * t) with a changing f would bend the pitch
        // wrongly.
        phase += (45.0f + 80.0f * decay(t, 0.04f)) / kRate;
        s.samples[i] = sine(phase) * attackDecay(t, 0.002f, 0.14f);
    }
    return s;
}

Sound snare(Rng& rng) {
    Sound s(kMusicRate, 0.35);
    Biquad band = Biquad::bandPass(1800, 0.8f, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        phase += 190.0f / kRate;
        s.samples[i] =
            1.2f * band(rng.white()) * decay(t, 0.09f) + 0.5f * sine(phase) * decay(t, 0.04f);
    }
    return s;
}

Sound hat(Rng& rng) {
    Sound s(kMusicRate, 0.08);
    Biquad high = Biquad::highPass(7000, 0.7f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
        s.samples[i] = high(rng.white()) * decay(s.time(i), 0.015f);
    return s;
}

// The kit's steps in a bar of sixteen sixteenths, per groove.
struct Groove {
    // The bass steps must be ascending and within 0 to 15: music() takes the gap to the next entry
    // as the note's length.
    std::vector<int> kick, snare, hat, bass;
};
// Indexed by Style::groove. Four steps make a beat, so snare {4, 12} falls on beats 2 and 4, and
// {8} on beat 3, the half-time feel.
const Groove kGrooves[] = {
    {{0}, {}, {}, {0}},
    {{0, 10}, {8}, {0, 4, 8, 12}, {0, 8}},
    {{0, 8, 10}, {4, 12}, {0, 2, 4, 6, 8, 10, 12, 14}, {0, 6, 8, 14}},
    {{0, 4, 8, 12},
     {4, 12},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     {0, 2, 4, 6, 8, 10, 12, 14}},
};

// Lays pad, bass, drums and pulse bar by bar into one buffer. The order of the rng draws (snare,
// hat, then per bar the pad phases and pulse chances) is part of the result: moving one changes
// what follows.
Sound music(const Style& st, Rng& rng) {
    const double beat = 60.0 / st.bpm, bar = 4 * beat, step = beat / 4;
    // Exactly the loop's length, with no room for tails: the mixes below pass wrap = true so that
    // the last bar's release lands on the first.
    Sound track(kMusicRate, st.bars * bar);
    const Groove& g = kGrooves[st.groove];
    const Sound k = kick(), sn = snare(rng), h = hat(rng);
    std::map<int, Sound> plucks;
    std::map<std::pair<int, int>, Sound> basses;  // by note and length in steps
    for (int b = 0; b < st.bars; ++b) {
        const Chord& c = st.chords[b % 4];
        const int root = st.key + c.root;
        // Third and fifth above the root. In menu, key 50 with the major chord at -4 gives 46, 50,
        // 53.
        const int notes[3] = {root, root + (c.minor ? 3 : 4), root + 7};
        const double at = b * bar;
        track.mix(padChord({notes[0] + 12, notes[1] + 12, notes[2] + 12}, bar, st.padCutoff, rng),
                  at, 0.22f, true);
        for (std::size_t i = 0; i < g.bass.size(); ++i) {
            // The last note runs to the bar's end: {0, 6, 8, 14} gives lengths 6, 2, 6, 2. A note
            // is held for 90% of that, which sets it off from the next.
            int steps = (i + 1 < g.bass.size() ? g.bass[i + 1] : 16) - g.bass[i];
            // The empty Sound marks a new key, so bassNote runs once per pitch and length.
            auto it = basses.try_emplace({root - 12, steps}, Sound{}).first;
            if (it->second.samples.empty())
                it->second = bassNote(static_cast<float>(root - 12), steps * step * 0.9);
            track.mix(it->second, at + g.bass[i] * step, 0.5f, true);
        }
        for (int s : g.kick) track.mix(k, at + s * step, 0.8f, true);
        for (int s : g.snare) track.mix(sn, at + s * step, 0.35f, true);
        for (int s : g.hat) track.mix(h, at + s * step, s % 4 == 0 ? 0.15f : 0.08f, true);
        for (int e = 0; e < 8; ++e) {
            // Drawn for each eighth whether or not it sounds, so a changed pulse leaves the later
            // random draws where they were.
            if (rng.unit() >= st.pulse) continue;
            int note = notes[(e + b) % 3] + 24;
            auto it = plucks.try_emplace(note, pluck(static_cast<float>(note))).first;
            track.mix(it->second, at + e * 2 * step, 0.18f, true);
        }
    }
    return track;
}

// A short cue: chords struck in turn (semitones from `key`), over optional drums.
Sound jingle(double length, int key, std::initializer_list<Chord> chords, double spacing,
             bool drums, Rng& rng) {
    // Mixed without wrap, so tails past `length` are cut; fadeEdges then smooths that cut over 20
    // ms.
    Sound s(kMusicRate, length);
    double at = 0;
    for (const Chord& c : chords) {
        int root = key + c.root;
        s.mix(padChord({root, root + (c.minor ? 3 : 4), root + 7, root + 12}, spacing * 0.8, 2500,
                       rng),
              at, 0.3f);
        s.mix(bassNote(static_cast<float>(root - 12), spacing * 0.8), at, 0.6f);
        if (drums) s.mix(kick(), at, 1.0f);
        at += spacing;
    }
    // `at` has moved one spacing past the last chord, so at - spacing is that chord's start: in
    // jingle_wave the six snares run from 0.9 s to 1.2 s, rising from 0.2 to 0.7.
    if (drums) {
        Sound sn = snare(rng);
        for (int i = 0; i < 6; ++i) s.mix(sn, at - spacing + i * 0.06, 0.2f + 0.1f * i);
    }
    fadeEdges(s, 0.02f);
    return s;
}

const Style kStyles[] = {
    {"menu", 72, 8, 50, {{{0, true}, {-4, false}, {3, false}, {-2, false}}}, 900, 0, 0.3f},
    {"training", 100, 12, 48, {{{0, false}, {7, false}, {9, true}, {5, false}}}, 1800, 2, 0.7f},
    {"nightcity", 84, 10, 52, {{{0, true}, {1, false}, {0, true}, {-2, false}}}, 700, 1, 0.4f},
    {"forest", 90, 12, 45, {{{0, true}, {5, true}, {0, true}, {7, true}}}, 800, 0, 0.5f},
    {"carchase", 140, 16, 43, {{{0, true}, {-4, false}, {-2, false}, {0, true}}}, 2000, 3, 0.9f},
    {"helicopter",
     112,
     12,
     42,
     {{{0, true}, {-2, false}, {-4, false}, {-2, false}}},
     1400,
     2,
     0.7f},
    {"crab", 126, 16, 36, {{{0, true}, {1, false}, {7, true}, {0, true}}}, 1200, 3, 0.8f},
};

}  // namespace

void addMusic(Recipes& out) {
    // The lambda keeps a reference to the element, which works because kStyles has static storage;
    // a local table would be gone by the time the recipe runs.
    for (const Style& st : kStyles)
        out.push_back(
            {std::string("music_") + st.name, 0.7f, [&st](Rng& r) { return music(st, r); }});
    out.push_back({"jingle_wave", 0.8f, [](Rng& r) {
                       return jingle(2.2, 52, {{0, true}, {0, true}, {3, false}}, 0.45, true, r);
                   }});
    out.push_back({"jingle_sideboss", 0.8f, [](Rng& r) {
                       return jingle(2.6, 40, {{0, true}, {1, false}, {0, true}}, 0.6, true, r);
                   }});
    out.push_back(
        {"jingle_boss", 0.85f, [](Rng& r) {
             return jingle(3.6, 36, {{0, true}, {1, false}, {6, false}, {0, true}}, 0.7, true, r);
         }});
    out.push_back({"jingle_win", 0.8f, [](Rng& r) {
                       return jingle(3.0, 60, {{0, false}, {5, false}, {7, false}, {12, false}},
                                     0.4, false, r);
                   }});
    out.push_back({"jingle_lose", 0.8f, [](Rng& r) {
                       return jingle(3.4, 57, {{0, true}, {-2, false}, {-4, false}, {-5, true}},
                                     0.6, false, r);
                   }});
}

}  // namespace ob::game::synth
