// What the player would hear, rendered through OpenAL Soft's loopback device: the
// mixer's low-pass darkens the sound, its volume scales it, and 3D sources sit on
// the listener's side they are on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "AudioTestScene.h"
#include "platform/audio/AudioListener.h"

namespace ob::test {
namespace {

constexpr int kRate = 48000;

AudioClipPtr whiteNoise(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    std::uint32_t state = 12345;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = 0.5f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return AudioClip::fromFloat("noise", std::move(samples), kRate);
}

struct Energy {
    double total = 0;
    double high = 0;  // of the first difference: weighted toward the top octaves
    double low = 0;   // of a 32-sample moving average: below about 1 kHz
};

class LoopbackMix : public AudioScene {
  protected:
    LoopbackMix()
        : AudioScene(
              AudioOptions{.backend = AudioBackendKind::loopback, .loopbackSampleRate = kRate}) {}

    void SetUp() override {
        if (audio->backendName() != "loopback")
            GTEST_SKIP() << "OpenAL Soft offers no loopback device (ALC_SOFT_loopback) here";
        source->setClip(whiteNoise(1.0));
        source->setLoop(true);
        source->play();
    }

    // Applies this frame's changes, lets filters settle, then measures one channel
    // (0 left, 1 right) over half a second.
    Energy listen(int channel = 0) {
        frames(1);
        std::vector<float> warmUp(2 * kRate / 10);
        audio->renderLoopback(warmUp);
        std::vector<float> mix(2 * kRate / 2);
        EXPECT_TRUE(audio->renderLoopback(mix));
        Energy e;
        double previous = 0, window = 0;
        std::vector<double> x;
        for (std::size_t i = channel; i < mix.size(); i += 2) x.push_back(mix[i]);
        for (std::size_t i = 0; i < x.size(); ++i) {
            e.total += x[i] * x[i];
            e.high += (x[i] - previous) * (x[i] - previous);
            previous = x[i];
            window += x[i] - (i >= 32 ? x[i - 32] : 0.0);
            if (i >= 32) e.low += (window / 32) * (window / 32);
        }
        return e;
    }
};

TEST_F(LoopbackMix, LowCutoffTakesAwayHighFrequencies) {
    Energy open = listen();
    ASSERT_GT(open.total, 0) << "the loopback device rendered silence";
    ASSERT_TRUE(audio->mixer().setFloat("Pitch", 500));
    Energy muffled = listen();
    EXPECT_LT(muffled.high, 0.1 * open.high);
    EXPECT_GT(muffled.low, 0.5 * open.low);  // the body of the sound stays

    audio->mixer().setFloat("Pitch", 22000);
    Energy recovered = listen();
    EXPECT_NEAR(recovered.high / open.high, 1.0, 0.1);
}

TEST_F(LoopbackMix, VolumeInDecibelsScalesTheMix) {
    double full = listen().total;
    audio->mixer().setFloat("volume", -20);
    EXPECT_NEAR(listen().total / full, 0.01, 0.002);  // a tenth in amplitude
    audio->mixer().setFloat("volume", -80);
    EXPECT_EQ(listen().total, 0.0);
    audio->mixer().setFloat("volume", 0);
    AudioListener::setVolume(0.5f);
    EXPECT_NEAR(listen().total / full, 0.25, 0.03);
}

TEST_F(LoopbackMix, SourcesSoundFromTheListenersSide) {
    GameObject& head = engine->activeScene()->create("Main Camera");
    head.addComponent<AudioListener>();
    source->setSpatialBlend(1);
    for (float yaw : {0.0f, 90.0f, -135.0f}) {
        SCOPED_TRACE(yaw);
        head.transform().setEulerAngles({0, yaw, 0});
        Vec3 right = head.transform().right();
        source->transform().setPosition(head.transform().position() + 3.0f * right);
        EXPECT_GT(listen(1).total, 4 * listen(0).total);
        source->transform().setPosition(head.transform().position() - 3.0f * right);
        EXPECT_GT(listen(0).total, 4 * listen(1).total);
    }
}

}  // namespace
}  // namespace ob::test
