// Guns: a noise burst with a crack, a body and a thump, then a darker tail (the
// street answering). Silencers drop the crack and most of the tail. Reloads are
// sequences of clicks and clacks.
#include "game/content/SoundRecipes.h"

namespace ob::game::synth {
namespace {

// The shots below fill these fields by position, so adding or reordering one shifts the values in
// those constants.
struct ShotShape {
    float crack;       // level of the supersonic crack
    float bodyCutoff;  // Hz
    float bodyTau;     // s
    float thumpHz;
    float thumpTau;    // s
    float tailCutoff;  // Hz
    float tailTau;     // s
    float tailGain;
    float length;  // s
};

// Sums four layers per sample: crack, body, thump and tail. Crack and body filter the same white
// sample, so they read as one burst, while the tail uses its own generator seeded from rng. The
// levels count relative to each other, as the bank later scales the sum to the recipe's peak.
Sound gunshot(const ShotShape& p, Rng& rng) {
    const float rate = kEffectRate;
    Sound s(kEffectRate, p.length);
    Biquad crackFilter = Biquad::highPass(2500, 0.7f, rate);
    OnePole body1(p.bodyCutoff, rate), body2(p.bodyCutoff, rate);
    OnePole tail(p.tailCutoff, rate);
    BrownNoise rumble(rng.next());
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        float n = rng.white();
        float crack = p.crack * crackFilter(n) * decay(t, 0.004f);
        // Two equal one-pole filters in a row fall at 12 dB per octave.
        float body = 2.5f * body2(body1(n)) * attackDecay(t, 0.0008f, p.bodyTau);
        // The thump starts at three times thumpHz and drops quickly: the rifle goes from 270 Hz
        // towards 90 Hz.
        phase += p.thumpHz * (1.0f + 2.0f * decay(t, 0.01f)) / rate;
        float thump = 0.8f * sine(phase) * decay(t, p.thumpTau);
        // The 15 ms rise brings the echo in behind the burst instead of on top of it.
        float echo = p.tailGain * 3.0f * tail(rumble()) * attackDecay(t, 0.015f, p.tailTau);
        s.samples[i] = crack + body + thump + echo;
    }
    // The tail can still sound where the buffer ends: the pistol's envelope is near 6% after 0.7
    // s. The fade takes it to zero.
    fadeEdges(s);
    return s;
}

// Works on a copy, so the loud shape stays as it was. The pistol's body cutoff goes from 3500 to
// 1050 Hz and its length from 0.7 to 0.35 s. These factors change the tone; the lower loudness
// comes from the recipe's 0.5 peak against 0.95, since normalising undoes overall level.
ShotShape silenced(ShotShape p) {
    p.crack = 0;
    p.bodyCutoff *= 0.3f;
    p.bodyTau *= 0.8f;
    p.thumpHz *= 1.3f;
    p.tailTau *= 0.3f;
    p.tailGain *= 0.25f;
    p.length *= 0.5f;
    return p;
}

// Seconds, centre frequency (Hz) and level of each mechanism click.
struct Clack {
    float at, freq, gain;
};

// Each clack is a pair: a click, then 8 ms later a duller one at 0.6 of the frequency and half the
// gain. The second lasts 0.122 s, so leave about 0.13 s between the last clack and `length`, or it
// is cut short.
Sound mechanism(float length, std::initializer_list<Clack> clacks, Rng& rng) {
    Sound s(kEffectRate, length);
    for (const Clack& c : clacks) {
        addClick(s, c.at, c.freq, 4.0f, 0.012f, c.gain, rng);
        addClick(s, c.at + 0.008, c.freq * 0.6f, 3.0f, 0.02f, 0.5f * c.gain, rng);
    }
    fadeEdges(s);
    return s;
}

// A rush of air through a band that sweeps up and back (swings, whooshes).
Sound whoosh(float length, float low, float high, float gain, Rng& rng) {
    Sound s(kEffectRate, length);
    Biquad band = Biquad::bandPass(low, 1.2f, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float x = static_cast<float>(i) / static_cast<float>(s.size());
        float bell = std::sin(x * kTwoPi / 2);
        // bell goes 0, 1, 0, so the band travels from low to high and back: melee_swing runs 500,
        // 2200, 500 Hz. With low above high, as in aim_out, it dips instead.
        float f = low + (high - low) * bell;
        // Retuned every 64 samples: smooth enough, and cheap.
        if (i % 64 == 0) band.retune(Biquad::bandPass(f, 1.2f, kEffectRate));
        // The squared bell starts at zero and ends close to it, so the swell needs no edge fade.
        s.samples[i] = gain * bell * bell * band(rng.white());
    }
    return s;
}

const ShotShape kPistol{0.6f, 3500, 0.025f, 110, 0.04f, 1200, 0.25f, 0.5f, 0.7f};
const ShotShape kRifle{0.9f, 5000, 0.03f, 90, 0.05f, 1500, 0.45f, 0.6f, 1.1f};
const ShotShape kShotgun{0.7f, 2500, 0.06f, 70, 0.09f, 900, 0.6f, 0.8f, 1.4f};
const ShotShape kSniper{1.0f, 6000, 0.035f, 60, 0.08f, 1000, 0.9f, 0.7f, 1.8f};
const ShotShape kSmg{0.5f, 4000, 0.018f, 130, 0.03f, 1600, 0.2f, 0.4f, 0.5f};
// Left out of the guns table, so it gets no silenced version.
const ShotShape kTurret{1.0f, 4500, 0.04f, 75, 0.07f, 1300, 0.5f, 0.7f, 1.0f};

}  // namespace

void addWeaponSounds(Recipes& out) {
    struct Gun {
        const char* name;
        const ShotShape* shape;
    };
    const Gun guns[] = {{"pistol", &kPistol},
                        {"rifle", &kRifle},
                        {"shotgun", &kShotgun},
                        {"sniper", &kSniper},
                        {"smg", &kSmg}};
    for (const Gun& g : guns) {
        // Copied so that the lambdas own their shape; g belongs to a local array that is gone when
        // the recipe runs.
        ShotShape shape = *g.shape;
        out.push_back(
            {std::string("shot_") + g.name, 0.95f, [shape](Rng& r) { return gunshot(shape, r); }});
        out.push_back({std::string("silenced_") + g.name, 0.5f,
                       [shape](Rng& r) { return gunshot(silenced(shape), r); }});
    }
    out.push_back({"shot_turret", 0.95f, [](Rng& r) { return gunshot(kTurret, r); }});
    out.push_back({"shot_launcher", 0.9f, [](Rng& r) {
                       Sound s = whoosh(1.2f, 300, 2500, 0.8f, r);
                       // whoosh begins in silence, so this thud supplies the onset, falling from
                       // 175 Hz towards 70 Hz.
                       addThud(s, 0.0, 70, 0.08f, 1.0f, r);
                       return s;
                   }});
    out.push_back({"shot_raygun", 0.7f, [](Rng& r) {
                       // A falling FM zap.
                       Sound s(kEffectRate, 0.5);
                       double carrier = 0, mod = 0;
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           float t = s.time(i);
                           float f = 2400.0f * decay(t, 0.12f) + 300.0f;
                           // The modulator runs at half of f and swings the carrier by up to 50%:
                           // at the start, where f is 2700 Hz, between 1350 and 4050 Hz. Tied to
                           // f, it keeps the same ratio as the pitch falls.
                           mod += 0.5f * f / kEffectRate;
                           carrier += f * (1.0f + 0.5f * sine(mod)) / kEffectRate;
                           s.samples[i] = sine(carrier) * attackDecay(t, 0.003f, 0.15f) +
                                          0.05f * r.white() * decay(t, 0.05f);
                       }
                       fadeEdges(s);
                       return s;
                   }});

    // The last clack, at 1.38 s, ends near 1.51 s, inside the 1.6 s clip.
    out.push_back({"reload_pistol", 0.6f, [](Rng& r) {
                       return mechanism(1.6f,
                                        {{0.05f, 3000, 0.6f},
                                         {0.30f, 1400, 0.7f},
                                         {0.85f, 1800, 1.0f},
                                         {1.25f, 2600, 0.8f},
                                         {1.38f, 2000, 1.0f}},
                                        r);
                   }});
    out.push_back({"reload_rifle", 0.6f, [](Rng& r) {
                       return mechanism(2.2f,
                                        {{0.10f, 2500, 0.6f},
                                         {0.40f, 1200, 0.8f},
                                         {1.10f, 1500, 1.0f},
                                         {1.15f, 900, 0.6f},
                                         {1.70f, 2200, 0.8f},
                                         {1.85f, 1700, 1.0f}},
                                        r);
                   }});
    // Three similar clacks 0.4 s apart, slightly varied in frequency so they differ, then a lower
    // and a higher one.
    out.push_back({"reload_shotgun", 0.6f, [](Rng& r) {
                       return mechanism(1.9f,
                                        {{0.20f, 1100, 0.8f},
                                         {0.60f, 1150, 0.8f},
                                         {1.00f, 1050, 0.8f},
                                         {1.45f, 800, 1.0f},
                                         {1.62f, 1300, 1.0f}},
                                        r);
                   }});
    out.push_back({"reload_sniper", 0.6f, [](Rng& r) {
                       return mechanism(1.9f,
                                        {{0.10f, 2800, 0.6f},
                                         {0.35f, 1600, 0.8f},
                                         {0.95f, 1700, 1.0f},
                                         {1.30f, 2400, 0.7f},
                                         {1.50f, 1900, 0.9f},
                                         {1.65f, 3000, 0.8f}},
                                        r);
                   }});
    out.push_back({"reload_smg", 0.6f, [](Rng& r) {
                       return mechanism(1.6f,
                                        {{0.08f, 2700, 0.6f},
                                         {0.35f, 1300, 0.7f},
                                         {0.95f, 1700, 1.0f},
                                         {1.35f, 2300, 1.0f}},
                                        r);
                   }});
    out.push_back({"dry_click", 0.5f, [](Rng& r) {
                       // Set 5 ms in, past the 3 ms fade-in, which would otherwise dull the click.
                       return mechanism(0.15f, {{0.005f, 3500, 1.0f}}, r);
                   }});
    out.push_back({"weapon_change", 0.5f, [](Rng& r) {
                       Sound s = whoosh(0.6f, 400, 1500, 0.3f, r);
                       // Both parts last 0.6 s and start together, so the clacks land on either
                       // side of the whoosh's peak at 0.3 s.
                       s.mix(mechanism(0.6f, {{0.25f, 1500, 1.0f}, {0.45f, 2200, 0.7f}}, r), 0);
                       return s;
                   }});
    out.push_back({"melee_swing", 0.6f, [](Rng& r) { return whoosh(0.35f, 500, 2200, 1.0f, r); }});
    out.push_back({"aim_in", 0.3f, [](Rng& r) {
                       Sound s = whoosh(0.2f, 800, 2500, 0.5f, r);
                       // The click lasts 0.05 s, so from 0.15 s it just fits the 0.2 s clip.
                       addClick(s, 0.15, 2600, 5.0f, 0.008f, 0.8f, r);
                       return s;
                   }});
    out.push_back({"aim_out", 0.3f, [](Rng& r) {
                       Sound s = whoosh(0.2f, 2500, 800, 0.5f, r);
                       addClick(s, 0.02, 2000, 5.0f, 0.008f, 0.6f, r);
                       return s;
                   }});
    out.push_back({"shell_case", 0.35f, [](Rng& r) {
                       // Brass on the ground: a tink and two smaller bounces.
                       Sound s(kEffectRate, 0.5);
                       // The gaps shrink from 0.11 to 0.07 s, the gain halves and the ring
                       // shortens with each strike, as a bouncing case loses energy.
                       addRing(s, 0.0, 3200, 0.06f, 1.0f, r);
                       addRing(s, 0.11, 3300, 0.04f, 0.5f, r);
                       addRing(s, 0.18, 3250, 0.03f, 0.25f, r);
                       fadeEdges(s);
                       return s;
                   }});
}

}  // namespace ob::game::synth
