// The small pieces: the stand-alone damageable, the aim spawn-point switch and
// the camera switch of the shake receiver.
#include <gtest/gtest.h>

#include "game/player/PlayerContracts.h"
#include "game/player/StressReceiver.h"
#include "game/player/aimposChange.h"
#include "game/player/bl_DamageCallback.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class PiecesTest : public test::EngineFixture {
  protected:
    // The damage events are shared by all tests in the process, and the listeners added below
    // capture a test's locals by reference. Clearing before and after each test keeps a later hit
    // from calling a listener whose locals are gone.
    PiecesTest() { bl_DamageDelegate::clearAll(); }
    ~PiecesTest() override { bl_DamageDelegate::clearAll(); }
};

// Three hits of 60: the second brings the health to exactly 0 rather than below it and raises the
// one death. The third finds the target dead, so it is neither reported nor counted.
TEST_F(PiecesTest, DamageCallbackReportsEachHitAndDiesOnce) {
    bl_DamageCallback* target = nullptr;
    loadScene([&](Scene& s) { target = &s.create("Crate").addComponent<bl_DamageCallback>(); });
    std::vector<float> reports;
    int deaths = 0;
    bl_DamageDelegate::OnDamageEvent.add(
        [&](const bl_DamageInfo& i) { reports.push_back(i.Damage); });
    bl_DamageDelegate::OnDieEvent.add([&] { ++deaths; });
    target->OnDamage(bl_DamageInfo(60));
    target->OnDamage(bl_DamageInfo(60));
    target->OnDamage(bl_DamageInfo(60));
    EXPECT_EQ(reports, (std::vector<float>{60, 60}));
    EXPECT_TRUE(target->isDie);
    EXPECT_FLOAT_EQ(target->Health, 0);
    EXPECT_EQ(deaths, 1);
}

// Stands in for a weapon and keeps the last spawn place it was given; null means that none has
// arrived yet.
class FakeGun : public Component, public BulletSpawnUser {
  public:
    GameObject* place = nullptr;
    void setBulletSpawnPlace(GameObject* p) override { place = p; }
};

TEST_F(PiecesTest, AimSwitchesTheSpawnPointWhileAimIsHeld) {
    FakeGun* gun = nullptr;
    GameObject *hip = nullptr, *aim = nullptr;
    loadScene([&](Scene& s) {
        GameObject& g = s.create("NewGun_Test(Clone)");
        gun = &g.addComponent<FakeGun>();
        hip = &s.create("Hip", &g);
        aim = &s.create("Aim", &g);
        auto& switcher = g.addComponent<aimposChange>();
        switcher.normal = hip;
        switcher.aim = aim;
    });
    frames(1);
    EXPECT_EQ(gun->place, hip);
    engine->input().setVirtualAxis("Aim", 1);
    frames(1);
    EXPECT_EQ(gun->place, aim);
    // A half-pressed axis does not count as held, so the spawn point goes back to the hip.
    engine->input().setVirtualAxis("Aim", 0.5f);
    frames(1);
    EXPECT_EQ(gun->place, hip);
}

TEST_F(PiecesTest, AimSwitchWithoutAGunLogsOnce) {
    // Capturing starts before the scene loads, so a message logged during loading is counted too.
    // The three frames then show that it is not repeated per frame.
    log::Capture capture;
    loadScene([&](Scene& s) { s.create("Bare").addComponent<aimposChange>(); });
    frames(3);
    EXPECT_EQ(capture.count("No gun on Bare."), 1);
}

TEST_F(PiecesTest, DisablecamSwitchesCameraListenerAndTheScopeCamera) {
    StressReceiver* shake = nullptr;
    Camera *main = nullptr, *scope = nullptr;
    AudioListener* ears = nullptr;
    loadScene([&](Scene& s) {
        GameObject& cam = s.create("Main Camera");
        main = &cam.addComponent<Camera>();
        ears = &cam.addComponent<AudioListener>();
        shake = &cam.addComponent<StressReceiver>();
        scope = &s.create("Scope Camera", &cam).addComponent<Camera>();
    });
    // The argument is the wanted enabled state, so false switches things off. The scope camera
    // sits on a child object and has to follow as well.
    shake->disablecam(false);
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(ears->enabled());
    EXPECT_FALSE(scope->enabled());
    shake->disablecam(true);
    EXPECT_TRUE(main->enabled());
    EXPECT_TRUE(ears->enabled());
    EXPECT_TRUE(scope->enabled());
}

}  // namespace
}  // namespace ob::game
