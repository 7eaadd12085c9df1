// Voices, bodies and feet. Zombie voices are a rough buzzing source (a saw at the
// voice's pitch, jittered and shaken) through three formant filters, pitched per
// kind; footsteps are short filtered noise shaped per surface.
#include "game/content/SoundRecipes.h"

namespace ob::game::synth {
namespace {

// The recipes fill this by position, so field order is part of the format: {85, 68, 1.7f, 500,
// ...} glides from 85 to 68 Hz over 1.7 s with its first formant at 500 Hz.
struct VoiceShape {
    float f0Start, f0End;  // Hz over the sound
    float length;          // s
    float f1, f2, f3;      // formants, Hz
    float roughness;       // 0 smooth .. 1 torn
    float breath;          // noise level against the buzz
    float attack;          // s
};

// Runs one source through three parallel band-passes and sums them under an envelope. Every sample
// draws from `rng` for drift, shake and breath, so an added or removed draw changes the whole clip
// for a given seed.
Sound voice(const VoiceShape& v, Rng& rng) {
    const float rate = kEffectRate;
    Sound s(kEffectRate, v.length);
    Biquad f1 = Biquad::bandPass(v.f1, 5, rate), f2 = Biquad::bandPass(v.f2, 6, rate),
           f3 = Biquad::bandPass(v.f3, 7, rate);
    // White noise behind very low cutoffs becomes a slow wander, 25 Hz for loudness and 4 Hz for
    // pitch. Little amplitude survives such filtering, hence the gains of 6 and 4 where they are
    // used.
    OnePole shake(25, rate), drift(4, rate);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        float x = t / v.length;
        float f0 = v.f0Start + (v.f0End - v.f0Start) * x;
        f0 *= 1.0f + 0.25f * drift(rng.white()) * 4.0f;
        // Phase is summed step by step rather than computed as f0 * t, so a moving pitch bends the
        // wave without making it jump.
        phase += f0 / rate;
        // Roughness trades steady level for shaken level: at 0.6 the saw keeps 0.4 of its level
        // and the rest follows the shake; at 1 nothing steady is left.
        float buzz =
            saw(phase) * (1.0f - v.roughness + v.roughness * std::abs(shake(rng.white()) * 6));
        // Breath joins after the shaking, so it stays even, but before the formants, so it takes
        // on the same vowel.
        float src = buzz + v.breath * rng.white();
        float formed = 1.0f * f1(src) + 0.6f * f2(src) + 0.3f * f3(src);
        // Linear rise over `attack`, linear fall over the last 0.15 s. The two multiply, so a clip
        // shorter than the fall never reaches full level: a 0.14 s bark with a 5 ms attack tops
        // out near 0.135 / 0.15 = 0.9.
        float env = std::min(1.0f, t / v.attack) * std::min(1.0f, (v.length - t) / 0.15f);
        s.samples[i] = formed * env;
    }
    return s;
}

// One factor scales both ends of the glide, so its musical interval is kept, and the formants stay
// put, so variants sound like the same throat. Length varies by up to 10% whatever the spread.
VoiceShape vary(VoiceShape v, Rng& rng, float spread) {
    float k = rng.range(1.0f - spread, 1.0f + spread);
    v.f0Start *= k;
    v.f0End *= k;
    v.length *= rng.range(0.9f, 1.1f);
    return v;
}

// Queues recipes without synthesizing anything. A count of 1 uses the bare stem ("dog_growl"),
// more get "_0", "_1" and so on; the variants share one shape and differ only through the Rng each
// is given.
void addVoices(Recipes& out, const std::string& stem, int count, VoiceShape shape, float peak,
               float spread = 0.12f) {
    for (int i = 0; i < count; ++i) {
        std::string name = count == 1 ? stem : stem + "_" + std::to_string(i);
        // Shape and spread are captured by copy because the recipe runs after this call has
        // returned.
        out.push_back(
            {name, peak, [shape, spread](Rng& r) { return voice(vary(shape, r, spread), r); }});
    }
}

// A new surface needs a case in footstep(), or its clip stays silent, and a row in the table in
// addCreatureSounds().
enum class Surface { concrete, dirt, metal, wood, water, grass };

Sound footstep(Surface surface, Rng& rng) {
    const float rate = kEffectRate;
    Sound s(kEffectRate, surface == Surface::metal ? 0.45 : 0.3);
    // One factor moves a step's filter and thud together, as if the foot were a little lighter or
    // heavier: the concrete scuff centres between 1980 and 2420 Hz.
    float k = rng.range(0.9f, 1.1f);
    switch (surface) {
        case Surface::concrete: {  // dry: a crisp scuff and a small heel knock
            Biquad band = Biquad::bandPass(2200 * k, 1.0f, rate);
            for (std::size_t i = 0; i < s.size(); ++i)
                s.samples[i] = band(rng.white()) * attackDecay(s.time(i), 0.002f, 0.018f);
            // Comes after the loop because the loop assigns its samples and would overwrite a thud
            // added earlier.
            addThud(s, 0.0, 120 * k, 0.02f, 0.3f, rng);
            break;
        }
        case Surface::dirt: {  // soft: muffled, with a little grit
            OnePole soft(700 * k, rate);
            for (std::size_t i = 0; i < s.size(); ++i) {
                float t = s.time(i);
                // At 32000 samples a second, 0.004 gives about 128 specks a second, soon faded by
                // the decay.
                float grit = rng.unit() < 0.004f ? rng.white() : 0.0f;
                s.samples[i] =
                    (2.0f * soft(rng.white()) + 0.6f * grit) * attackDecay(t, 0.01f, 0.05f);
            }
            addThud(s, 0.0, 80 * k, 0.03f, 0.4f, rng);
            break;
        }
        case Surface::grass: {  // a swish of leaves over a soft footfall
            Biquad band = Biquad::bandPass(3500 * k, 0.8f, rate);
            // The 30 ms rise, against 2 ms on concrete, is what turns a scuff into a swish.
            for (std::size_t i = 0; i < s.size(); ++i)
                s.samples[i] = band(rng.white()) * attackDecay(s.time(i), 0.03f, 0.06f);
            addThud(s, 0.0, 80 * k, 0.025f, 0.25f, rng);
            break;
        }
        case Surface::metal: {  // a clang that rings on
            addClick(s, 0.0, 2500 * k, 3.0f, 0.01f, 0.8f, rng);
            addRing(s, 0.0, 420 * k, 0.12f, 0.5f, rng);
            break;
        }
        case Surface::wood: {  // a hollow knock
            // The burst is shaped before the filter, not after, so the narrow resonance rings on
            // once its 4 ms input has died away. That ringing is the hollow tone.
            Biquad hollow = Biquad::bandPass(260 * k, 6.0f, rate);
            for (std::size_t i = 0; i < s.size(); ++i)
                s.samples[i] = 4.0f * hollow(rng.white() * decay(s.time(i), 0.004f)) +
                               0.2f * rng.white() * decay(s.time(i), 0.01f);
            break;
        }
        case Surface::water: {  // a splash and a few bubbles
            Biquad band = Biquad::bandPass(1500 * k, 0.7f, rate);
            for (std::size_t i = 0; i < s.size(); ++i)
                s.samples[i] = band(rng.white()) * attackDecay(s.time(i), 0.01f, 0.07f);
            // Each bubble is a 40 ms blip whose pitch climbs 12% (1 + 3 * 0.04). The latest start,
            // 0.18 s, ends it at 0.22 s, inside the 0.3 s buffer.
            for (int b = 0; b < 3; ++b) {
                Sound bubble(kEffectRate, 0.04);
                float f = rng.range(600, 1400);
                double phase = 0;
                for (std::size_t i = 0; i < bubble.size(); ++i) {
                    phase += f * (1.0f + 3.0f * bubble.time(i)) / rate;
                    bubble.samples[i] = 0.3f * sine(phase) * decay(bubble.time(i), 0.012f);
                }
                s.mix(bubble, rng.range(0.03f, 0.18f));
            }
            break;
        }
    }
    fadeEdges(s, 0.002f);
    return s;
}

// A bullet or blow into flesh: a dull thud and a wet smack.
Sound fleshHit(Rng& rng) {
    Sound s(kEffectRate, 0.3);
    OnePole wet(1200, kEffectRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = s.time(i);
        // The last factor jitters each sample's gain between 0.6 and 1, which roughens the smack.
        s.samples[i] = 2.0f * wet(rng.white()) * attackDecay(t, 0.002f, 0.03f) *
                       (0.6f + 0.4f * std::abs(rng.white()));
    }
    addThud(s, 0.0, rng.range(70, 100), 0.05f, 0.6f, rng);
    fadeEdges(s, 0.002f);
    return s;
}

}  // namespace

// Appends recipes that the bank runs later. The names are lookup keys and must match the list in
// SoundBank.h. Since clips are normalised to their peak, gains inside a recipe only balance its
// own parts.
void addCreatureSounds(Recipes& out) {
    // The text becomes the middle of the clip name, as in "step_metal_2"; six surfaces with four
    // variants each give 24 recipes.
    const std::pair<const char*, Surface> surfaces[] = {
        {"concrete", Surface::concrete}, {"dirt", Surface::dirt},   {"metal", Surface::metal},
        {"wood", Surface::wood},         {"water", Surface::water}, {"grass", Surface::grass}};
    for (const auto& [name, surface] : surfaces)
        for (int i = 0; i < 4; ++i)
            // Copied by name: a lambda may not capture a structured binding before C++20's
            // fix reached every compiler (clang 14 refuses it).
            out.push_back({std::string("step_") + name + "_" + std::to_string(i), 0.45f,
                           [kind = surface](Rng& r) { return footstep(kind, r); }});
    out.push_back({"jump", 0.4f, [](Rng& r) {
                       Sound s(kEffectRate, 0.3);
                       addThud(s, 0.0, 90, 0.04f, 0.7f, r);
                       addClick(s, 0.01, 1800, 2.0f, 0.02f, 0.3f, r);
                       return s;
                   }});
    // Two impacts 0.16 s apart, the second higher, shorter and half as strong, so the body lands
    // and then settles.
    out.push_back({"body_fall", 0.6f, [](Rng& r) {
                       Sound s(kEffectRate, 0.8);
                       addThud(s, 0.0, 60, 0.09f, 1.0f, r);
                       addThud(s, 0.16, 75, 0.05f, 0.5f, r);
                       return s;
                   }});

    // Walking zombies: low, slow and torn.
    addVoices(out, "zombie_groan", 4, {85, 68, 1.7f, 500, 900, 2400, 0.6f, 0.3f, 0.25f}, 0.7f);
    // With the default spread of 0.12, the 340 Hz start falls between about 299 and 381 Hz.
    addVoices(out, "zombie_scream", 2, {340, 260, 1.0f, 850, 1650, 2900, 0.4f, 0.5f, 0.05f}, 0.8f);
    addVoices(out, "zombie_attack", 2, {150, 110, 0.5f, 600, 1100, 2500, 0.8f, 0.4f, 0.02f}, 0.8f);
    addVoices(out, "zombie_hurt", 2, {190, 125, 0.35f, 650, 1200, 2600, 0.5f, 0.3f, 0.01f}, 0.7f);
    addVoices(out, "zombie_death", 2, {115, 55, 1.6f, 450, 850, 2300, 0.7f, 0.5f, 0.03f}, 0.75f);
    // Dogs: higher and shorter.
    out.push_back(
        {"dog_bark_0", 0.8f, [](Rng& r) {
             // Two barks in one clip, at 0 to 0.14 s and 0.3 to 0.42 s. They skip vary(), so their
             // lengths are fixed and the second fits the 0.55 s buffer.
             Sound s(kEffectRate, 0.55);
             s.mix(voice({520, 300, 0.14f, 1000, 2000, 3200, 0.5f, 0.4f, 0.005f}, r), 0.0);
             s.mix(voice({480, 280, 0.12f, 1000, 2000, 3200, 0.5f, 0.4f, 0.005f}, r), 0.3);
             return s;
         }});
    // Suffixed by hand because this single bark has a different build from dog_bark_0, yet both
    // must be found under the stem "dog_bark".
    out.push_back({"dog_bark_1", 0.8f, [](Rng& r) {
                       return voice({450, 260, 0.18f, 950, 1900, 3100, 0.6f, 0.4f, 0.005f}, r);
                   }});
    addVoices(out, "dog_growl", 1, {95, 90, 1.2f, 400, 1200, 2600, 0.9f, 0.3f, 0.1f}, 0.6f);
    addVoices(out, "dog_attack", 2, {270, 180, 0.4f, 900, 1800, 3000, 0.8f, 0.5f, 0.01f}, 0.8f);
    addVoices(out, "dog_death", 1, {620, 300, 0.8f, 1100, 2200, 3300, 0.3f, 0.5f, 0.02f}, 0.7f);
    // The boss: a head taller, a voice deeper.
    addVoices(out, "boss_roar", 1, {58, 44, 2.5f, 400, 800, 2000, 0.9f, 0.4f, 0.2f}, 0.9f);
    addVoices(out, "boss_hurt", 1, {95, 70, 0.5f, 450, 900, 2200, 0.8f, 0.3f, 0.02f}, 0.8f);
    addVoices(out, "boss_death", 1, {70, 35, 2.5f, 380, 760, 1900, 0.9f, 0.5f, 0.05f}, 0.85f);
    // A sine sweeps from 200 to 2800 Hz under a half-sine swell that is silent at both ends, so no
    // edge fade is needed. The 0.7 s length recurs in the sweep and the swell; change them
    // together.
    out.push_back({"boss_teleport", 0.6f, [](Rng& r) {
                       Sound s(kEffectRate, 0.7);
                       double phase = 0;
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           float t = s.time(i);
                           phase += (200.0f + 2600.0f * t / 0.7f) / kEffectRate;
                           s.samples[i] = (0.6f * sine(phase) + 0.3f * r.white()) *
                                          std::sin(t / 0.7f * kTwoPi / 2);
                       }
                       return s;
                   }});
    // Roughness 1 removes the steady part of the buzz, leaving its level wholly to the shake.
    addVoices(out, "ghoul_scream", 1, {150, 120, 2.0f, 700, 1100, 2600, 1.0f, 0.4f, 0.1f}, 0.9f);
    // The crab: screeching, metallic.
    addVoices(out, "crab_screech", 3, {700, 900, 1.2f, 2000, 3500, 5000, 0.6f, 0.6f, 0.05f}, 0.85f,
              0.2f);
    out.push_back({"crab_attack", 0.9f, [](Rng& r) {
                       Sound s = voice({500, 350, 0.6f, 1800, 3000, 4500, 0.8f, 0.5f, 0.02f}, r);
                       // Mixed straight into the voice's buffer; the gain of 1.5 sets the slam
                       // against the screech, not the final loudness.
                       addThud(s, 0.0, 55, 0.12f, 1.5f, r);
                       return s;
                   }});
    addVoices(out, "crab_hurt", 1, {800, 600, 0.6f, 2200, 3600, 5200, 0.7f, 0.5f, 0.01f}, 0.8f);
    addVoices(out, "crab_death", 1, {600, 150, 2.8f, 1800, 3200, 4800, 0.9f, 0.6f, 0.05f}, 0.85f);

    // The player.
    addVoices(out, "player_hurt", 3, {160, 120, 0.3f, 600, 1100, 2500, 0.3f, 0.3f, 0.01f}, 0.6f);
    // Zero spread pins the pitch to an exact octave fall, 140 to 70 Hz; the length still varies
    // from 1.08 to 1.32 s.
    addVoices(out, "player_death", 1, {140, 70, 1.2f, 600, 1000, 2400, 0.4f, 0.5f, 0.02f}, 0.7f,
              0.0f);
    for (int i = 0; i < 2; ++i)
        out.push_back({"punch_" + std::to_string(i), 0.7f, [](Rng& r) {
                           Sound s(kEffectRate, 0.3);
                           // The frequency drawn here is what sets the two punches apart, along
                           // with the noise.
                           addThud(s, 0.0, r.range(80, 110), 0.04f, 1.0f, r);
                           return s;
                       }});
    out.push_back({"recovered", 0.4f, [](Rng& r) {
                       // A long breath out.
                       Sound s(kEffectRate, 1.2);
                       Biquad band = Biquad::bandPass(900, 0.8f, kEffectRate);
                       for (std::size_t i = 0; i < s.size(); ++i) {
                           // Runs from 0 to 1 over the clip, so the half sine below swells and
                           // fades exactly once; the divisor must equal the buffer's length.
                           float x = s.time(i) / 1.2f;
                           s.samples[i] = band(r.white()) * std::sin(x * kTwoPi / 2);
                       }
                       return s;
                   }});

    // Impacts.
    for (int i = 0; i < 3; ++i) {
        out.push_back({"hit_flesh_" + std::to_string(i), 0.7f, [](Rng& r) { return fleshHit(r); }});
        out.push_back({"hit_metal_" + std::to_string(i), 0.7f, [](Rng& r) {
                           Sound s(kEffectRate, 0.6);
                           addClick(s, 0.0, 4000, 2.0f, 0.006f, 1.0f, r);
                           // The click keeps its pitch while the ring's base moves, so each
                           // variant sounds like a different piece of metal.
                           addRing(s, 0.0, r.range(900, 1400), 0.15f, 0.6f, r);
                           return s;
                       }});
    }
    for (int i = 0; i < 2; ++i) {
        out.push_back({"hit_wood_" + std::to_string(i), 0.6f, [](Rng& r) {
                           Sound s(kEffectRate, 0.3);
                           // A low, resonant knock carries the body of the wood, and the brief
                           // 2500 Hz click over it gives the snap of contact.
                           addClick(s, 0.0, r.range(350, 500), 5.0f, 0.03f, 1.0f, r);
                           addClick(s, 0.0, 2500, 1.0f, 0.005f, 0.5f, r);
                           return s;
                       }});
        out.push_back({"hit_concrete_" + std::to_string(i), 0.6f, [](Rng& r) {
                           Sound s(kEffectRate, 0.35);
                           addClick(s, 0.0, r.range(2500, 3500), 1.0f, 0.01f, 1.0f, r);
                           addThud(s, 0.0, 150, 0.02f, 0.3f, r);
                           return s;
                       }});
    }
}

}  // namespace ob::game::synth
