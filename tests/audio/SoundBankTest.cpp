// The synthesized clips: every one audible and unclipped, the same on every run,
// loops that join cleanly, and the names the game asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/SoundBank.h"
#include "platform/core/Log.h"

namespace ob::game {
namespace {

// Checks the synthesized clips by measuring their samples and looking up their names. levelOf
// boils a clip down to a few figures, which the audibility, silencing and unknown-name tests hold
// against limits, while the seam test reads samples directly. The tests share one process-wide
// bank, so a lookup in one test can affect what a later one sees; the repeatability test alone
// builds a second bank to compare with.
struct Level {
    double peak = 0, rms = 0,
           brightness = 0;  // brightness: share of energy in the first difference
    int fullScale = 0;
};

// Works in one pass. An empty clip gives zeros, because the divisor is at least 1 and brightness
// stays 0 without energy. Brightness is a ratio, so volume does not change it: a constant signal
// gives almost 0, one that flips sign at every sample almost 4.
Level levelOf(const AudioClip& clip) {
    Level l;
    double energy = 0, diff = 0;
    for (std::size_t i = 0; i < clip.sampleCount(); ++i) {
        double x = clip.sample(i);
        // std::max keeps the old peak when x is NaN, so such a sample shows only in energy and
        // then in rms, which the audibility test requires to be finite.
        l.peak = std::max(l.peak, std::abs(x));
        energy += x * x;
        if (i) diff += std::pow(x - clip.sample(i - 1), 2);
        if (std::abs(x) >= 0.999) ++l.fullScale;
    }
    l.rms = std::sqrt(energy / std::max<std::size_t>(1, clip.sampleCount()));
    l.brightness = energy > 0 ? diff / energy : 0;
    return l;
}

// Loops are recognised by name alone, so a looping clip named any other way would skip the seam
// check.
bool loops(const std::string& name) {
    return name.ends_with("_loop") || name.starts_with("music_");
}

class SoundBankTest : public ::testing::Test {
  protected:
    // Quiet logging still reaches log::Capture, which the unknown-name test relies on.
    static void SetUpTestSuite() { log::setQuiet(true); }
    const SoundBank& bank = SoundBank::shared();
};

TEST_F(SoundBankTest, EveryClipIsAudibleAndUnclipped) {
    ASSERT_GT(bank.size(), 100u);
    for (const std::string& name : bank.names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = bank.get(name);
        Level l = levelOf(*clip);
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_GT(l.peak, 0.2);
        EXPECT_LT(l.peak, 0.99);
        EXPECT_EQ(l.fullScale, 0);
        EXPECT_GT(l.rms, 0.005);
        EXPECT_TRUE(std::isfinite(l.rms));
    }
}

TEST_F(SoundBankTest, SynthesisRepeatsExactly) {
    SoundBank again;
    ASSERT_EQ(again.names(), bank.names());
    for (const std::string& name : bank.names()) {
        auto a = bank.get(name)->pcm16Samples(), b = again.get(name)->pcm16Samples();
        // The four-iterator form also fails when the lengths differ, instead of reading past the
        // shorter clip.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAClick) {
    int loopCount = 0;
    for (const std::string& name : bank.names()) {
        if (!loops(name)) continue;
        ++loopCount;
        SCOPED_TRACE(name);
        const AudioClip& clip = *bank.get(name);
        // The step across the seam is no bigger than the clip's usual steps.
        double steps = 0;
        for (std::size_t i = 1; i < clip.sampleCount(); ++i)
            steps += std::abs(clip.sample(i) - clip.sample(i - 1));
        double typical = steps / static_cast<double>(clip.sampleCount() - 1);
        double seam = std::abs(clip.sample(0) - clip.sample(clip.sampleCount() - 1));
        // With a typical step of 0.02 the seam may reach 0.09. The fixed 0.01 leaves room for
        // clips whose usual steps are close to zero.
        EXPECT_LT(seam, 4 * typical + 0.01);
        if (name.starts_with("music_")) {
            EXPECT_GE(clip.length(), 20.0);
            EXPECT_LE(clip.length(), 40.0);
        }
    }
    // Guards against a name filter that matches too little; adding or removing a loop means
    // changing this count.
    EXPECT_EQ(loopCount, 13);
}

TEST_F(SoundBankTest, HasTheSoundsTheGameAsksFor) {
    for (const char* name :
         {"shot_pistol",     "shot_rifle",      "shot_shotgun",    "shot_sniper",
          "shot_smg",        "silenced_pistol", "silenced_rifle",  "silenced_shotgun",
          "silenced_sniper", "silenced_smg",    "reload_rifle",    "dry_click",
          "zombie_groan_0",  "dog_bark_0",      "boss_roar",       "hit_flesh_0",
          "hit_metal_0",     "explosion",       "thunder_0",       "rain_loop",
          "wind_loop",       "helicopter_loop", "car_engine_loop", "ui_click",
          "ui_confirm",      "ui_back",         "pickup",          "heartbeat_loop",
          "music_menu",      "music_nightcity", "music_crab"})
        EXPECT_TRUE(bank.has(name)) << name;
    // An unknown prefix yields a single variant, so four also proves that the steps were found.
    for (const char* surface : {"concrete", "dirt", "metal", "wood", "water", "grass"})
        EXPECT_EQ(bank.variants(std::string("step_") + surface).size(), 4u) << surface;
    EXPECT_EQ(bank.variants("zombie_groan").size(), 4u);
}

TEST_F(SoundBankTest, SilencedShotsAreQuieterAndDuller) {
    for (const char* gun : {"pistol", "rifle", "shotgun", "sniper", "smg"}) {
        SCOPED_TRACE(gun);
        Level plain = levelOf(*bank.get(std::string("shot_") + gun));
        Level silenced = levelOf(*bank.get(std::string("silenced_") + gun));
        EXPECT_LT(silenced.peak, plain.peak);
        EXPECT_LT(silenced.brightness, 0.5 * plain.brightness);
    }
}

// Each missing name is logged once, so the names used here must not be looked up earlier on the
// shared bank.
TEST_F(SoundBankTest, UnknownNamesLogOnceAndPlaySilence) {
    log::Capture capture;
    AudioClipPtr a = bank.get("shot_bazooka");
    AudioClipPtr b = bank.get("shot_bazooka");
    EXPECT_EQ(bank.variants("step_lava").size(), 1u);
    EXPECT_EQ(capture.count("no sound \"shot_bazooka\"; playing silence"), 1);
    EXPECT_EQ(capture.count("no sound \"step_lava\"; playing silence"), 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_GT(a->length(), 0.0);
    EXPECT_LE(a->length(), 0.2);
    EXPECT_EQ(levelOf(*a).peak, 0.0);
}

}  // namespace
}  // namespace ob::game
