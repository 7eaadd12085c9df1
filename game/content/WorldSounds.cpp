// The world around the player: blasts and thunder (brown-noise rumbles), rain and
// wind beds, machines (rotor, engine, hum) and small mechanisms. Loops are built
// so their end runs straight into their start.
#include "game/content/SoundRecipes.h"

namespace ob::game::synth {
namespace {

Sound explosion(Rng& rng) {
    Sound s(kEffectRate, 2.5);
    BrownNoise rumble(rng.next());
    OnePole dark(900, kEffectRate), darker(300, kEffectRate);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        float blast = 2.0f * dark(rng.white()) * attackDecay(t, 0.003f, 0.12f);
        float roll = 8.0f * darker(rumble()) * attackDecay(t, 0.02f, 0.7f);
        phase += (35.0f + 60.0f * decay(t, 0.05f)) / kEffectRate;
        s.samples[i] = blast + roll + sine(phase) * decay(t, 0.3f);
    }
    fadeEdges(s);
    return s;
}

// Distant (0) to close (2): closer thunder cracks first and rolls shorter.
Sound thunder(int closeness, Rng& rng) {
    const float length = 5.5f - closeness;
    Sound s(kEffectRate, length);
    BrownNoise rumble(rng.next());
    OnePole dark(250.0f + 250.0f * closeness, kEffectRate), swell(3, kEffectRate);
    Biquad crackBand = Biquad::bandPass(2500, 0.7f, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        // Slow random swells are the rolls of the rumble.
        float rolls = 0.5f + 10.0f * std::abs(swell(rng.white()));
        float body = 6.0f * dark(rumble()) * rolls * attackDecay(t, 0.15f, length / 3);
        float crack = closeness * 0.4f * crackBand(rng.white()) * decay(t, 0.08f);
        s.samples[i] = body + crack;
    }
    fadeEdges(s, 0.05f);
    return s;
}

Sound rain(Rng& rng) {
    Sound s(kEffectRate, 6.5);
    Biquad hiss = Biquad::bandPass(5000, 0.5f, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) s.samples[i] = 0.6f * hiss(rng.white());
    for (int d = 0; d < 400; ++d) {  // drops on nearby surfaces
        Sound drop(kEffectRate, 0.02);
        float f = rng.range(2500, 6000);
        double phase = 0;
        for (std::size_t i = 0; i < drop.size(); ++i) {
            phase += f / kEffectRate;
            drop.samples[i] = sine(phase) * decay(drop.time(i), 0.004f);
        }
        s.mix(drop, rng.range(0.0f, 6.4f), rng.range(0.05f, 0.25f));
    }
    crossfadeLoop(s, 0.5f);
    return s;
}

Sound wind(Rng& rng) {
    const double length = 8.0;
    Sound s(kEffectRate, length);
    Biquad band = Biquad::bandPass(400, 1.5f, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        // Whole cycles over the loop, so the gusts line up at the seam.
        float gust = 0.5f + 0.3f * sine(t / length) + 0.2f * sine(3 * t / length + 0.3);
        if (i % 64 == 0) band.retune(Biquad::bandPass(250 + 500 * gust, 1.5f, kEffectRate));
        s.samples[i] = band(rng.white()) * gust;
    }
    crossfadeLoop(s, 0.5f);
    return s;
}

// Machines repeat a cycle; the loop is a whole number of cycles, taken after the
// filters have settled (kSettle seconds, also whole cycles) so the seam is clean.
constexpr double kSettle = 0.5;

Sound rotor(Rng& rng) {
    const float bladeHz = 18;             // blade passes a second
    Sound s(kEffectRate, 2.0 + kSettle);  // 36 passes kept
    OnePole thumpFilter(500, kEffectRate);
    double whine = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        // Offset so the loop's seam falls between two blade thumps.
        float cycle = t * bladeHz + 0.7f - std::floor(t * bladeHz + 0.7f);
        float chop = decay(cycle / bladeHz, 0.008f);
        whine += 2200.0f / kEffectRate;
        s.samples[i] = 2.0f * thumpFilter(rng.white()) * chop + 0.5f * chop * sine(cycle * 2) +
                       0.04f * sine(whine);
    }
    dropStart(s, kSettle);
    return s;
}

Sound engine(Rng& rng) {
    const float firingHz = 40;
    Sound s(kEffectRate, 2.0 + kSettle);  // 80 firings kept
    OnePole body(400, kEffectRate), grit(2000, kEffectRate);
    double phase = 0.25;  // the seam falls between the firing and gating edges
    for (std::size_t i = 0; i < s.size(); ++i) {
        phase += firingHz / static_cast<double>(kEffectRate);
        float pulse = saw(phase) + 0.5f * saw(2 * phase) + 0.3f * sine(0.5 * phase);
        s.samples[i] = body(pulse) + 0.05f * grit(rng.white()) * (1.0f + square(phase));
    }
    dropStart(s, kSettle);
    return s;
}

Sound hum(Rng& rng) {
    // An old bulb and its transformer: mains hum, harmonics and a faint buzz.
    Sound s(kEffectRate, 2.0 + kSettle);
    OnePole buzz(3000, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = s.time(i);
        s.samples[i] = 0.6f * sine(50 * t) + 0.3f * sine(100 * t) + 0.15f * sine(150 * t) +
                       0.05f * buzz(rng.white()) * (1.0f + sine(100 * t));
    }
    dropStart(s, kSettle);
    return s;
}

Sound heartbeat(Rng& rng) {
    // Lub-dub at 80 beats a minute.
    Sound s(kEffectRate, 0.75);
    addThud(s, 0.0, 55, 0.05f, 1.0f, rng);
    addThud(s, 0.22, 50, 0.06f, 0.7f, rng);
    return s;
}

}  // namespace

void addWorldSounds(Recipes& out) {
    out.push_back({"explosion", 0.95f, [](Rng& r) { return explosion(r); }});
    for (int i = 0; i < 3; ++i)
        out.push_back(
            {"thunder_" + std::to_string(i), 0.9f, [i](Rng& r) { return thunder(i, r); }});
    out.push_back({"rain_loop", 0.35f, [](Rng& r) { return rain(r); }});
    out.push_back({"wind_loop", 0.4f, [](Rng& r) { return wind(r); }});
    out.push_back({"helicopter_loop", 0.8f, [](Rng& r) { return rotor(r); }});
    out.push_back({"car_engine_loop", 0.6f, [](Rng& r) { return engine(r); }});
    out.push_back({"hum_loop", 0.3f, [](Rng& r) { return hum(r); }});
    out.push_back({"heartbeat_loop", 0.7f, [](Rng& r) { return heartbeat(r); }});
    out.push_back({"door_open", 0.5f, [](Rng& r) {
                       // A creak: a slow, stuttering friction tone.
                       Sound s(kEffectRate, 1.4);
                       Biquad wood = Biquad::bandPass(700, 3.0f, kEffectRate);
                       double phase = 0;
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           float x = s.time(i) / 1.4f;
                           phase += (90.0f + 60.0f * x + 20.0f * r.white()) / kEffectRate;
                           s.samples[i] = wood(saw(phase)) * std::sin(x * kTwoPi / 2);
                       }
                       addThud(s, 1.3, 70, 0.04f, 0.5f, r);
                       return s;
                   }});
    out.push_back({"machine_spin", 0.5f, [](Rng& r) {
                       // A ratchet that slows down.
                       Sound s(kEffectRate, 3.0);
                       for (double t = 0, gap = 0.04; t < 2.9; t += gap, gap *= 1.03)
                           addClick(s, t, 2800, 6.0f, 0.006f, 0.8f, r);
                       return s;
                   }});
    out.push_back({"gear", 0.5f, [](Rng& r) {
                       Sound s(kEffectRate, 0.5);
                       addClick(s, 0.0, 900, 3.0f, 0.03f, 1.0f, r);
                       addClick(s, 0.12, 1300, 3.0f, 0.02f, 0.6f, r);
                       addThud(s, 0.0, 90, 0.05f, 0.4f, r);
                       return s;
                   }});
    out.push_back({"drink", 0.5f, [](Rng& r) {
                       // A can opening, then fizz.
                       Sound s(kEffectRate, 1.2);
                       addClick(s, 0.0, 3000, 2.0f, 0.01f, 1.0f, r);
                       Biquad fizz = Biquad::highPass(4000, 0.7f, kEffectRate);
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           float t = s.time(i);
                           float crackle = r.unit() < 0.05f ? 1.0f : 0.2f;
                           s.samples[i] +=
                               0.4f * fizz(r.white()) * crackle * attackDecay(t, 0.02f, 0.4f);
                       }
                       fadeEdges(s);
                       return s;
                   }});
}

}  // namespace ob::game::synth
