// Switching guns in the middle of what a gun is doing, and the gun machine's
// refill, on the real armed player: a gun that is put away during a reload, a
// burst, a beam, a rocket reload or a melee blow comes back ready, with its
// ammunition as it was; a bought gun gets the purchase's refill.
#include "ArmedPlayerRig.h"
#include "game/player/ReloadRing.h"
#include "platform/render/Camera.h"

namespace ob::game {
namespace {

constexpr int kUzi = 1, kAk = 3, kBurstRifle = 4, kLauncher = 7, kRayGun = 8;

class GunSwitchTest : public test::ArmedPlayerRig {
  protected:
    // Puts the held gun away (the fire button let go once it is hidden) and
    // takes it out again; the ammunition it had when it went down is kept.
    void switchAwayAndBack() {
        inventory->Change_Weapon();
        seconds(0.9);
        ASSERT_FALSE(held->gameObject().activeSelf());
        in().setVirtualAxis("Shoot", 0);
        hiddenMagazine = held->bulletsInTheGun;
        hiddenReserve = held->bulletsIHave;
        seconds(0.4);
        inventory->Change_Weapon();
        seconds(1.3);
        ASSERT_EQ(&current(), held);
    }

    // The gun reloads, fires, aims and strikes again.
    void expectReady(GunScript& gun) {
        EXPECT_FALSE(gun.reloading);
        EXPECT_TRUE(gun.shootable);
        EXPECT_FALSE(gun.meleewait);
        EXPECT_EQ(gun.handsAnimator->currentStateName(), "idle");
        EXPECT_FALSE(gun.handsAnimator->getBool("reloading"));

        tap("Reload");
        seconds(gun.reloadChangeBulletsTime + 0.5);
        EXPECT_FLOAT_EQ(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad) << "reloads";

        dummy->hits.clear();
        fireFor(0.3);
        seconds(gun.scope == scopetype::rpg ? 3.0 : 0.5);
        EXPECT_LT(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad) << "fires";
        EXPECT_FALSE(dummy->hits.empty()) << "hits";
        seconds(1.5);  // a burst's recovery

        in().setVirtualAxis("Aim", 1);
        seconds(0.6);
        EXPECT_LT(gun.cameraComponent->fieldOfView, 50) << "aims";
        in().setVirtualAxis("Aim", -1);
        seconds(0.6);

        tap("Melee");
        EXPECT_TRUE(gun.meleewait) << "strikes";
    }

    GunScript* held = nullptr;
    float hiddenMagazine = 0, hiddenReserve = 0;
};

TEST_F(GunSwitchTest, AGunPutAwayMidActionComesBackReadyWithItsAmmunitionAsItWas) {
    struct Case {
        const char* what;
        int gun;
        // Starts the action the switch cuts short.
        std::function<void(GunScript&)> start;
    };
    const Case cases[] = {
        {"reload", kAk,
         [this](GunScript& g) {
             fireFor(0.25);
             seconds(0.3);
             tap("Reload");
             EXPECT_TRUE(g.reloading);
         }},
        {"burst", kBurstRifle,
         [this](GunScript& g) {
             in().setVirtualAxis("Shoot", 1);
             frames(2);
             EXPECT_FALSE(g.shootable);
         }},
        {"beam", kRayGun,
         [this](GunScript& g) {
             in().setVirtualAxis("Shoot", 1);
             seconds(0.2);
             EXPECT_TRUE(g.holdFlash);
         }},
        {"rocket", kLauncher,
         [this](GunScript& g) {
             fireFor(0.1);
             seconds(0.5);
             ASSERT_FLOAT_EQ(g.bulletsInTheGun, 0);
             tap("Reload");
             seconds(0.3);  // the next rocket shows before it is in
             EXPECT_TRUE(g.bulletparticleObj->activeSelf());
         }},
        {"melee", kUzi,
         [this](GunScript& g) {
             fireFor(0.1);
             seconds(0.3);
             tap("Melee");
             EXPECT_TRUE(g.meleewait);
         }},
    };
    // The pistol stays in slot 0; each gun under test is bought into slot 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunScript& gun = holdBought(c.gun);
        held = &gun;
        const float lookSensitivity = gun.mouseSensitvity_notAiming;
        c.start(gun);
        switchAwayAndBack();
        EXPECT_FLOAT_EQ(gun.bulletsInTheGun, hiddenMagazine) << "the reload was not completed";
        EXPECT_FLOAT_EQ(gun.bulletsIHave, hiddenReserve);
        EXPECT_FLOAT_EQ(gun.mouseSensitvity_notAiming, lookSensitivity);
        EXPECT_FALSE(gun.holdFlash) << "no beam or flash is left on";
        if (gun.scope == scopetype::rpg) {
            EXPECT_FALSE(gun.bulletparticleObj->activeSelf()) << "no rocket is loaded";
        }
        expectReady(gun);
        seconds(1.5);
    }
}

TEST_F(GunSwitchTest, TheReloadButtonsRingFillsThroughAReloadAndGoesWithIt) {
    auto* watch = engine->findObjectOfType<ReloadRing>();
    ASSERT_NE(watch, nullptr);
    GameObject& ring = watch->ring->gameObject();
    EXPECT_FALSE(ring.activeSelf()) << "no reload yet";

    GunScript& gun = current();
    gun.bulletsInTheGun = 1;
    tap("Reload");
    ASSERT_TRUE(ring.activeSelf());
    EXPECT_LT(watch->ring->fillAmount, 0.1f);
    // Frame by frame, the ring stands at the part of the reload gone by, and it
    // goes in the frame the hands leave the reload.
    const double start = engine->time().time - engine->time().deltaTime;
    std::vector<std::pair<double, float>> samples;
    for (int frame = 0; frame < 300 && gun.handsAnimator->getBool("reloading"); ++frame) {
        samples.emplace_back(engine->time().time - start, watch->ring->fillAmount);
        EXPECT_TRUE(ring.activeSelf()) << "frame " << frame;
        frames(1);
    }
    const double length = engine->time().time - start;
    EXPECT_GT(length, gun.reloadChangeBulletsTime * 0.8) << "a whole reload went by";
    for (auto [elapsed, fill] : samples)
        EXPECT_NEAR(fill, elapsed / length, 0.05) << "at " << elapsed << " s of " << length;
    frames(1);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad);
    EXPECT_FALSE(ring.activeSelf()) << "the magazine is in";

    // A reload cut short by putting the gun away takes its ring with it.
    inventory->gunChange(kUzi);
    seconds(1.3);
    GunScript& uzi = current();
    uzi.bulletsInTheGun = 1;
    tap("Reload");
    ASSERT_TRUE(ring.activeSelf());
    inventory->Change_Weapon();
    seconds(0.9);
    EXPECT_FALSE(ring.activeSelf());
}

}  // namespace
}  // namespace ob::game
