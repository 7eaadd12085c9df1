// Sources report "playing" for clip length / pitch seconds of real time, the same
// on every backend, so game code that waits for a voice to end behaves the same
// in tests as in play.
#include <gtest/gtest.h>

#include "AudioTestScene.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace ob::test {
namespace {

class AudioTiming : public AudioScene, public ::testing::WithParamInterface<AudioBackendKind> {
  protected:
    AudioTiming() : AudioScene(AudioOptions{.backend = GetParam()}) {}
};

struct TimingCase {
    const char* what;
    double length;  // seconds
    float pitch;
    bool oneShot;
    int frames;  // at 60 frames a second, counted from the call
};

TEST_P(AudioTiming, SoundsEndAfterLengthOverPitch) {
    const TimingCase cases[] = {
        {"one second", 1.0, 1.0f, false, 60},  {"double speed", 1.0, 2.0f, false, 30},
        {"half speed", 1.0, 0.5f, false, 120}, {"quarter second", 0.25, 1.0f, false, 15},
        {"one-shot", 0.5, 1.0f, true, 30},     {"one-shot at double speed", 1.0, 2.0f, true, 30},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        source->setPitch(c.pitch);
        if (c.oneShot) {
            source->playOneShot(clipOf(c.length));
        } else {
            source->setClip(clipOf(c.length));
            source->play();
        }
        EXPECT_EQ(framesUntilSilent(), c.frames);
        frames(3);  // the backend lets the voice go before the next case
    }
}

TEST_P(AudioTiming, LoopPlaysOnAndFinishesItsPassWhenLoopingEnds) {
    source->setClip(clipOf(1.0));
    source->setLoop(true);
    source->play();
    frames(150);  // 2.5 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    source->setLoop(false);
    EXPECT_EQ(framesUntilSilent(), 30);
}

TEST_P(AudioTiming, StopSilencesClipAndOneShotsAtOnce) {
    source->setClip(clipOf(1.0));
    source->play();
    source->playOneShot(clipOf(2.0));
    frames(10);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    frames(2);
    EXPECT_EQ(audio->trackedSourceCount(), 0u);
}

TEST_P(AudioTiming, PausedTimeDoesNotCount) {
    source->setClip(clipOf(1.0));
    source->play();
    source->playOneShot(clipOf(1.5));
    frames(30);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    frames(600);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // The clip ends 30 frames on; the longer one-shot keeps the source playing.
    frames(30);
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(framesUntilSilent(), 30);
}

TEST_P(AudioTiming, TimeScaleZeroDoesNotHoldSounds) {
    // The dialogue box pauses the game with time scale 0 and still speaks.
    Time::setTimeScale(0);
    source->setClip(clipOf(1.0));
    source->play();
    EXPECT_EQ(framesUntilSilent(), 60);
}

TEST_P(AudioTiming, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    source->setClip(clipOf(1.0));
    AudioSource& ui = source->gameObject().addComponent<AudioSource>(clipOf(1.0));
    ui.setIgnoreListenerPause(true);
    source->play();
    ui.play();
    frames(30);
    AudioListener::setPause(true);
    frames(60);
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_TRUE(source->isPlaying());  // held, not over
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    AudioListener::setPause(false);
    EXPECT_EQ(framesUntilSilent(), 30);
}

TEST_P(AudioTiming, PitchChangesApplyFromThatMoment) {
    source->setClip(clipOf(1.0));
    source->play();
    frames(30);              // half the clip at pitch 1
    source->setPitch(0.5f);  // the other half takes a second
    EXPECT_EQ(framesUntilSilent(), 60);

    // The helicopter's rotor starts at pitch 0: it holds its place and never ends.
    source->setPitch(0);
    source->setLoop(false);
    source->play();
    frames(600);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_P(AudioTiming, DisablingStopsAndPlayOnAwakeRestarts) {
    source->setClip(clipOf(1.0));
    source->setPlayOnAwake(true);
    source->play();
    frames(30);
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().setActive(true);
    EXPECT_EQ(framesUntilSilent(), 60);  // from the start, not the middle

    source->setEnabled(false);
    log::Capture capture;
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(capture.count("Speaker: play() on a disabled source does nothing"), 1);
}

TEST_P(AudioTiming, ChangingOrDestroyingEndsTheSound) {
    source->setClip(clipOf(1.0));
    source->play();
    frames(5);
    source->setClip(clipOf(2.0));
    EXPECT_FALSE(source->isPlaying());
    source->play();
    frames(5);
    engine->destroy(source->gameObject());
    frames(1);
    EXPECT_EQ(audio->trackedSourceCount(), 0u);
}

TEST_P(AudioTiming, PlayWithoutAClipLogsOnceAndStaysSilent) {
    log::Capture capture;
    source->play();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(capture.count("Speaker: play() with no clip"), 1);
}

// The device backend opens OpenAL Soft's null output under scripts/test
// (ALSOFT_DRIVERS=null) and falls back to silence where no device opens at all.
INSTANTIATE_TEST_SUITE_P(Backends, AudioTiming,
                         ::testing::Values(AudioBackendKind::silent, AudioBackendKind::loopback,
                                           AudioBackendKind::device),
                         [](const auto& info) {
                             switch (info.param) {
                                 case AudioBackendKind::loopback:
                                     return "Loopback";
                                 case AudioBackendKind::device:
                                     return "Device";
                                 default:
                                     return "Silent";
                             }
                         });

using AudioSystemChoice = EngineFixture;

TEST_F(AudioSystemChoice, HeadlessEngineIsSilentUnlessAskedForLoopback) {
    EXPECT_EQ(AudioSystem(*engine).backendName(), "silent");
    EXPECT_EQ(AudioSystem(*engine, AudioOptions{.backend = AudioBackendKind::silent}).backendName(),
              "silent");
}

}  // namespace
}  // namespace ob::test
