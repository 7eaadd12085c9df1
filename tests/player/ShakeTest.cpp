// Camera shake: stress clamping, offsets undone exactly, and the explosion's
// shake falling off with distance.
#include <gtest/gtest.h>

#include "game/player/StressReceiver.h"
#include "game/player/TraumaInducer.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class ShakeTest : public test::EngineFixture {
  protected:
    StressReceiver* makeReceiver(Scene& scene, Vec3 at) {
        GameObject& cam = scene.create("Camera");
        cam.transform().setLocalPosition(at);
        // The rest pose is turned on two axes, so undoing the shake is checked against a rotated
        // camera and not just the identity.
        cam.transform().setLocalEulerAngles({10, 20, 0});
        return &cam.addComponent<StressReceiver>();
    }
};

TEST_F(ShakeTest, StressStaysWithinZeroAndOne) {
    StressReceiver* r = nullptr;
    loadScene([&](Scene& s) { r = makeReceiver(s, {0, 1.6f, 0}); });
    // 0.7 + 0.7 = 1.4 is cut to 1, then 1 - 3 = -2 is raised to 0. No frame runs in between, so
    // decay plays no part.
    r->InduceStress(0.7f);
    r->InduceStress(0.7f);
    EXPECT_FLOAT_EQ(r->_trauma, 1);
    r->InduceStress(-3);
    EXPECT_FLOAT_EQ(r->_trauma, 0);
}

TEST_F(ShakeTest, ShakeMovesTheCameraAndReturnsItExactly) {
    StressReceiver* r = nullptr;
    loadScene([&](Scene& s) { r = makeReceiver(s, {0, 1.6f, 0}); });
    Transform& t = r->transform();
    Vec3 restPos = t.localPosition();
    Quat restRot = t.localRotation();
    r->InduceStress(0.5f);
    frames(5);
    EXPECT_GT(glm::distance(t.localPosition(), restPos), 1e-4f) << "the camera shakes";
    // A stress of 0.5 is used up in half a second, so one second leaves time to spare.
    seconds(1);  // stress decays by one per second of game time
    EXPECT_FLOAT_EQ(r->_trauma, 0);
    // These hold the offset still to be undone and must be exactly zero. The pose itself has had
    // offsets added and taken away, so it is compared with a small tolerance for rounding.
    EXPECT_EQ(r->_lastPosition, Vec3(0));
    EXPECT_EQ(r->_lastRotation, Vec3(0));
    EXPECT_NEAR(glm::distance(t.localPosition(), restPos), 0, 1e-4);
    EXPECT_NEAR(angleBetween(t.localRotation(), restRot), 0, 0.05);
}

TEST_F(ShakeTest, ExplosionShakesByDistanceAfterItsDelay) {
    StressReceiver* near = nullptr;
    StressReceiver* mid = nullptr;
    StressReceiver* far = nullptr;
    ParticleSystem* smoke = nullptr;
    loadScene([&](Scene& s) {
        near = makeReceiver(s, {0, 0, 0});
        mid = makeReceiver(s, {0, 0, 22.5f});
        // Ratio 0.5 at 22.5 m means a range of 45 m, so this receiver is 1 m outside it. The blast
        // stays at the origin, on top of the first receiver.
        far = makeReceiver(s, {0, 0, 46});
        GameObject& blast = s.create("Blast");
        blast.addComponent<TraumaInducer>();
        ParticleSystem::Settings still;
        // Particles that started by themselves would fail the check before the delay and make the
        // one after it meaningless.
        still.playOnAwake = false;
        smoke = &s.create("Smoke", &blast).addComponent<ParticleSystem>(still);
    });
    seconds(0.9);
    EXPECT_FLOAT_EQ(near->_trauma, 0) << "nothing before the delay";
    EXPECT_FALSE(smoke->isPlaying());
    frames(8);
    // Distance ratio 0 gives 0.6, ratio 0.5 gives 0.75 x 0.6; beyond the range nothing.
    // (Each receiver's own update may already have decayed it by a few frames.)
    EXPECT_NEAR(near->_trauma, 0.6f, 0.1f);
    EXPECT_NEAR(mid->_trauma, 0.45f, 0.1f);
    // The tolerances above allow 0.5 to 0.7 and 0.35 to 0.55, which overlap, so the falloff needs
    // its own check.
    EXPECT_LT(mid->_trauma, near->_trauma);
    EXPECT_FLOAT_EQ(far->_trauma, 0);
    EXPECT_TRUE(smoke->isPlaying()) << "the blast's particles start with the shake";
}

}  // namespace
}  // namespace ob::game
