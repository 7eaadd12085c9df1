// The thunderstorm: rain, the thunder cycle, lightning by post exposure and its stop.
#include "missions/nightcity/NightCityFixture.h"

namespace ob::game::test {
namespace {

// The rig puts the controller and its voice on one root object with three rain emitters beneath
// it, and the post volume on an object of its own. The tests let simulated time run and read the
// exposure, the voice and the rain. Removing the root destroys voice and storm too, so neither
// pointer may be used after that.
class Storm : public ob::test::EngineFixture {
  protected:
    Storm() {
        engine->addSystem<AudioSystem>(*engine);
        // A fixed seed makes draws from Random repeat from run to run.
        Random::seed(3);
        loadScene([this](Scene& s) {
            volume = &s.create("Post").addComponent<PostProcessVolume>();
            GameObject& root = s.create("Storm");
            voice = &root.addComponent<AudioSource>();
            storm = &root.addComponent<thunderStormController>();
            storm->vol = volume;
            for (Ref<ParticleSystem>* slot :
                 {&storm->particle1, &storm->particle2, &storm->particle3}) {
                auto& rain =
                    s.create("Rain", &root).addComponent<ParticleSystem>(particles::rain());
                // Looping starts off, so finding it on later proves that the controller switched
                // it on.
                rain.settings.loop = false;
                *slot = &rain;
            }
            // Both clips last 2 s, which fixes how long the voice stays busy after a clap,
            // whichever clip is picked.
            storm->thundersounds = {AudioClip::silence("thunder_a", 2.0),
                                    AudioClip::silence("thunder_b", 2.0)};
        });
    }
    float exposure() const { return volume->profile().colorAdjustments.postExposure; }
    std::vector<ParticleSystem*> rain() const {
        return {storm->particle1.get(), storm->particle2.get(), storm->particle3.get()};
    }

    PostProcessVolume* volume = nullptr;
    AudioSource* voice = nullptr;
    thunderStormController* storm = nullptr;
};

TEST_F(Storm, RainLoopsAndTheFirstThunderComesAfterThreeSecondsThenLightning) {
    frames(1);
    for (ParticleSystem* p : rain()) {
        EXPECT_TRUE(p->settings.loop);
        EXPECT_TRUE(p->isPlaying());
    }
    // About 2.9 s and then 3.1 s bracket the first clap at 3 s.
    seconds(2.9);
    EXPECT_FALSE(voice->isPlaying());
    seconds(0.2);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(storm->first);
    EXPECT_EQ(exposure(), 0);  // the flash waits a second after the clap
    seconds(1.0);
    // Without a flash under way the loop below would check nothing, so the test stops here.
    ASSERT_TRUE(storm->flashing());
    for (int i = 0; i < 40; ++i) {
        // The flash may end before 40 frames are up, and from then on the exposure need not lie in
        // the flash range.
        if (!storm->flashing()) break;
        EXPECT_GE(exposure(), thunderStormController::kFlashExposureMin);
        EXPECT_LE(exposure(), thunderStormController::kFlashExposureMax);
        frames(1);
    }
    seconds(1.0);
    EXPECT_FALSE(storm->flashing());
    EXPECT_EQ(exposure(), thunderStormController::kRestingExposure);
}

TEST_F(Storm, LaterThundersComeTenToNineteenSecondsApart) {
    seconds(3.1);
    ASSERT_TRUE(voice->isPlaying());  // the first clap, 2 s long
    // This reaches about 5.6 s. The clap that began at 3 s ended near 5 s, so the voice is quiet
    // and the next sound must be a new thunder.
    seconds(2.5);
    double quietFrom = engine->time().time;
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 25; ++i) {
            if (voice->isPlaying()) return true;
            frames(1);
        }
        return false;
    }());
    double gap = engine->time().time - quietFrom + 2.5 + 2.0;  // from the first clap's end
    EXPECT_GE(gap, 10.0 + 1.0 + 0.8);  // the gap counts from the end of the flash
    EXPECT_LE(gap, 19.0 + 1.0 + 1.0 + 2.0);
}

TEST_F(Storm, StopDuringAFlashFinishesItRestoresTheExposureAndRemovesTheStorm) {
    // The clap comes at 3 s and the flash a second later, so 4.2 s falls inside the flash.
    seconds(4.2);
    ASSERT_TRUE(storm->flashing());
    storm->startSequence("stopall", storm->stopall());
    // No frame has passed since the start, so the sequence must clear this flag and the rain loops
    // in its first step.
    EXPECT_FALSE(storm->canlap);
    for (ParticleSystem* p : rain()) EXPECT_FALSE(p->settings.loop);
    seconds(1.0);
    EXPECT_FALSE(storm->flashing());
    EXPECT_EQ(exposure(), thunderStormController::kRestingExposure);
    seconds(8.5);
    EXPECT_FALSE(voice->isPlaying());  // no further thunder
    EXPECT_NE(engine->find("Storm"), nullptr);
    // The root is still there 9.5 s after the stop and gone at 10.1 s, which brackets a removal at
    // about ten seconds.
    seconds(0.6);
    EXPECT_EQ(engine->find("Storm"), nullptr);
}

TEST_F(Storm, RainFollowsTheViewAcrossTheGround) {
    GameObject* cam = &engine->activeScene()->create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({40, 1.7f, -25});
    frames(2);
    for (ParticleSystem* p : rain()) {
        Vec3 at = p->transform().position();
        // The comparison is exact, so the rain must land on the camera's x and z within two
        // frames, not ease towards them. Height is left unchecked.
        EXPECT_EQ(at.x, 40);
        EXPECT_EQ(at.z, -25);
    }
}

}  // namespace
}  // namespace ob::game::test
