// Reload transfers and timing, the dry reload, melee blows and their
// interruption of a reload.
#include "WeaponRig.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// The tests tap keys, let time pass and compare the magazine, the reserve, the animator flags and
// the HUD texts. A reload spans several stages, so many of the checks sit just before and just
// after one of them.
class GunReloadTest : public WeaponRig {
  protected:
    // The two HUD texts are made after the spawn, since they belong to the gun's scene, and the
    // frame that follows lets the gun run once with them attached.
    GunScript& readyGun(std::function<void(GunScript&)> setup = {}) {
        saveRecords({record("Test")});
        addGun("Test", std::move(setup));
        build();
        GunScript& gun = spawnGun("Test");
        bag = &gun.gameObject().scene().create("Bag").addComponent<ui::Text>();
        mag = &gun.gameObject().scene().create("Mag").addComponent<ui::Text>();
        gun.bulletbag = bag;
        gun.bulletgun = mag;
        frames(1);
        return gun;
    }
    // These point into the current scene and are replaced at each readyGun call.
    ui::Text* bag = nullptr;
    ui::Text* mag = nullptr;
};

// The amount moved is the smaller of the free room and the reserve, with a magazine size of 5.
// From 3 and 20, two bullets move, giving 5 and 18; from 3 and 1, a single one moves, giving 4 and
// 0. The total stays the same in each row.
TEST_F(GunReloadTest, TransferMovesWhatFitsFromTheReserve) {
    struct Case {
        float inGun, reserve, expectGun, expectReserve;
    } cases[] = {
        {3, 1, 4, 0},    // the reserve runs out
        {3, 20, 5, 18},  // the magazine fills
        {5, 20, 5, 20},  // already full: nothing moves
        {0, 7, 5, 2},
    };
    for (const Case& c : cases) {
        GunScript& gun = readyGun([&](GunScript& g) {
            g.bulletsInTheGun = c.inGun;
            g.bulletsIHave = c.reserve;
        });
        tap("Reload");
        seconds(2);
        EXPECT_FLOAT_EQ(gun.bulletsInTheGun, c.expectGun) << c.inGun << "/" << c.reserve;
        EXPECT_FLOAT_EQ(gun.bulletsIHave, c.expectReserve) << c.inGun << "/" << c.reserve;
        EXPECT_EQ(mag->text, ammoText(c.expectGun));
        EXPECT_EQ(bag->text, ammoText(c.expectReserve));
        EXPECT_FALSE(gun.handsAnimator->getBool("reloading"));
    }
}

// With a change time of 1.5 s the bullets move at 1.3 s, and the animator flag drops shortly
// afterwards. The two are separate steps, so the magazine is already full while the hands still
// reload.
TEST_F(GunReloadTest, BulletsMoveTwoTenthsBeforeTheChangeTimeAndTheReloadEndsSoonAfter) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.bulletsInTheGun = 1;
        g.reloadChangeBulletsTime = 1.5f;
    });
    tap("Reload");  // starts in this frame
    EXPECT_TRUE(gun.handsAnimator->getBool("reloading"));
    EXPECT_TRUE(gun.reloadSound_source->isPlaying());
    frames(1);
    // This field follows the animation state, so it turns true a frame after the animator flag
    // that starts the animation.
    EXPECT_TRUE(gun.reloading);  // the hands are in "Player_Reload"
    seconds(1.25);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 1);
    seconds(0.1);  // 1.3 s after the start
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 5);
    EXPECT_TRUE(gun.handsAnimator->getBool("reloading"));
    seconds(0.2);
    EXPECT_FALSE(gun.handsAnimator->getBool("reloading"));
    EXPECT_EQ(mag->text, "5");
}

// The click replaces the reload sound and the animation, but the sequence still runs to its end,
// and that is what writes the texts.
TEST_F(GunReloadTest, ReloadingWithNoReserveOnlyClicksAndRefreshesTheTexts) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.bulletsInTheGun = 2;
        g.bulletsIHave = 0;
    });
    tap("Reload");
    EXPECT_TRUE(gun.shootempty->isPlaying());
    EXPECT_FALSE(gun.reloadSound_source->isPlaying());
    EXPECT_FALSE(gun.handsAnimator->getBool("reloading"));
    seconds(0.2);
    EXPECT_FALSE(gun.isSequenceRunning(kReloadSequence));
    EXPECT_EQ(mag->text, "2");
    EXPECT_EQ(bag->text, "0");
}

// The sound is optional: its absence is logged and the bullets still move.
TEST_F(GunReloadTest, MissingReloadSoundLogsAndTheReloadGoesOn) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.bulletsInTheGun = 0;
        g.reloadSound_source = nullptr;
    });
    log::Capture capture;
    tap("Reload");
    seconds(1.6);
    EXPECT_TRUE(capture.has("'Reload Sound Source' missing."));
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 5);
}

// The transfer is due at 1.3 s and the check comes at 1.5 s, so the unchanged 1 and 20 show that
// it was cancelled and not merely late. The sequence also has to clear its flag, or the hands
// would stay in the reload.
TEST_F(GunReloadTest, MeleeDuringAReloadStopsTheSoundAndMovesNoBullets) {
    GunScript& gun = readyGun([](GunScript& g) { g.bulletsInTheGun = 1; });
    tap("Reload");
    seconds(0.5);
    // A blow lands while the magazine is out.
    gun.handsAnimator->setBool("meeleAttack", true);
    seconds(1.0);
    EXPECT_TRUE(gun.meeleAttack);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 1);
    EXPECT_FLOAT_EQ(gun.bulletsIHave, 20);
    EXPECT_FALSE(gun.reloadSound_source->isPlaying());
    seconds(0.1);
    EXPECT_FALSE(gun.handsAnimator->getBool("reloading"));
    EXPECT_FALSE(gun.isSequenceRunning(kReloadSequence));
}

// The animator flag is set by the key and cleared again within the blow, so one tap gives one
// swing. meleewait lasts longer, about a second, and refuses further taps. While the blow plays,
// the look sensitivity drops from 10 to 2, and to 1.6 when aiming.
TEST_F(GunReloadTest, MeleeBlowSwingsOncePerSecondAndSlowsTheLook) {
    GunScript& gun = readyGun();
    tap("Melee");
    EXPECT_TRUE(gun.meleewait);
    EXPECT_TRUE(gun.handsAnimator->getBool("meeleAttack"));
    frames(2);
    EXPECT_TRUE(gun.meeleAttack);
    frames(1);
    EXPECT_FLOAT_EQ(look->mouseSensitvity_notAiming, 2);
    EXPECT_FLOAT_EQ(look->mouseSensitvity_aiming, 1.6f);
    seconds(0.3);
    EXPECT_TRUE(gun.shootempty->isPlaying());  // the swing
    EXPECT_FALSE(gun.handsAnimator->getBool("meeleAttack"));
    tap("Melee");  // too soon: refused
    EXPECT_FALSE(gun.handsAnimator->getBool("meeleAttack"));
    seconds(0.7);
    EXPECT_FALSE(gun.meleewait);
    EXPECT_FLOAT_EQ(look->mouseSensitvity_notAiming, 10);
    tap("Melee");
    EXPECT_TRUE(gun.handsAnimator->getBool("meeleAttack"));
}

// Two separate reasons to refuse a blow are tried on the same gun: a running reload, and an
// inventory whose canchange is false.
TEST_F(GunReloadTest, NoBlowWhileReloadingOrWhileTheInventoryChanges) {
    GunScript& gun = readyGun([](GunScript& g) { g.bulletsInTheGun = 1; });
    tap("Reload");
    frames(1);
    tap("Melee");
    EXPECT_FALSE(gun.meleewait);
    // Lets the reload finish, so that only the inventory can cause the second refusal.
    seconds(2);
    auto& inventory = player->addComponent<GunInventory>();
    gun.onEnable();  // finds the inventory, as a switch back to the gun would
    inventory.canchange = false;
    tap("Melee");
    EXPECT_FALSE(gun.meleewait);
}

// The cap was taken from the reserve of 30 at creation, so lowering the reserve to 4 afterwards
// does not lower it. The magazine's missing bullets are not taken from the reserve: both end full,
// at 5 and 30.
TEST_F(GunReloadTest, RefillTopsUpTheMagazineAndTheReserve) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.bulletsIHave = 30;
        g.bulletsInTheGun = 1;
    });
    gun.bulletsIHave = 4;
    gun.refillammo();
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 5);
    EXPECT_FLOAT_EQ(gun.bulletsIHave, 30);
    EXPECT_EQ(mag->text, "");  // the HUD is the inventory's to update
}

}  // namespace
}  // namespace ob::game
