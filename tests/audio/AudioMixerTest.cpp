// The master bus parameters the game writes: "volume" in decibels and "Pitch",
// the low-pass cutoff in hertz.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

TEST(AudioMixer, ExposedParametersClampToTheirRanges) {
    struct Case {
        const char* name;
        float set;
        float read;
    } cases[] = {
        {"volume", -20, -20}, {"volume", 0, 0},        {"volume", -200, -80}, {"volume", 40, 20},
        {"Pitch", 500, 500},  {"Pitch", 24000, 22000}, {"Pitch", 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.set));
        AudioMixer mixer;
        EXPECT_TRUE(mixer.setFloat(c.name, c.set));
        float out = -1;
        EXPECT_TRUE(mixer.getFloat(c.name, out));
        EXPECT_FLOAT_EQ(out, c.read);
    }
}

TEST(AudioMixer, UnknownNamesAndNonNumbersAreRefusedAndLoggedOnce) {
    AudioMixer mixer;
    log::Capture capture;
    float out = 123;
    EXPECT_FALSE(mixer.setFloat("pitch", 500));  // names are case-sensitive
    EXPECT_FALSE(mixer.getFloat("pitch", out));
    EXPECT_FALSE(mixer.clearFloat("Volume"));
    EXPECT_EQ(out, 123);
    EXPECT_EQ(capture.count("no exposed parameter \"pitch\""), 1);
    EXPECT_EQ(capture.count("no exposed parameter \"Volume\""), 1);

    EXPECT_FALSE(mixer.setFloat("Pitch", std::nanf("")));
    EXPECT_FLOAT_EQ(mixer.cutoffHz(), 22000);
}

TEST(AudioMixer, DecibelsAndCutoffMapToGains) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.masterGain(), 1.0f);
    EXPECT_FLOAT_EQ(mixer.lowPassGainHf(), 1.0f);  // 22000 Hz: untouched
    mixer.setFloat("volume", -20);
    EXPECT_NEAR(mixer.masterGain(), 0.1f, 1e-6);
    mixer.setFloat("volume", -80);
    EXPECT_EQ(mixer.masterGain(), 0.0f);

    // Lower cutoffs darken the sound monotonically; 500 Hz keeps about a tenth at 5 kHz.
    float previous = 1.0f;
    for (float cutoff : {16000.0f, 5000.0f, 2000.0f, 500.0f, 10.0f}) {
        mixer.setFloat("Pitch", cutoff);
        EXPECT_LT(mixer.lowPassGainHf(), previous) << cutoff;
        previous = mixer.lowPassGainHf();
    }
    mixer.setFloat("Pitch", 500);
    EXPECT_NEAR(mixer.lowPassGainHf(), 0.102f, 0.002f);
    EXPECT_TRUE(mixer.clearFloat("Pitch"));
    EXPECT_FLOAT_EQ(mixer.cutoffHz(), 22000);
}

TEST(AudioMixer, PitchRecoveryStopsAtTheTop) {
    // The player's recovery adds 5000 Hz a second until it reads 22000 or more.
    AudioMixer mixer;
    mixer.setFloat("Pitch", 500);
    float cutoff = 0;
    int steps = 0;
    while (mixer.getFloat("Pitch", cutoff) && cutoff < 22000 && steps < 1000) {
        mixer.setFloat("Pitch", cutoff + 0.02f * 5000);
        ++steps;
    }
    EXPECT_EQ(cutoff, 22000);
    EXPECT_EQ(steps, 215);  // 21500 Hz at 100 Hz a step
}

}  // namespace
}  // namespace ob
