// Automatic fire, bursts, the ray-gun beam and the launcher, with empty
// magazines and reserves, the sprint rule and the fire-rate gate.
#include "WeaponRig.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// The tests drive the trigger through held input and advance time by frames or seconds, then read
// the bullets spawned, the magazine, the sounds and the running sequences. Unless a test changes
// it, the gun starts with 5 bullets in the magazine and 20 in reserve.
class GunFiringTest : public WeaponRig {
  protected:
    // Builds a new scene with a new gun at each call, so a loop over cases calls it once per pass
    // and must not keep the gun of the pass before. The setup changes scene values that creation
    // then reads.
    GunScript& readyGun(std::function<void(GunScript&)> setup = {}, bool vibration = false) {
        saveRecords({record("Test")}, Difficulty::med, vibration);
        addGun("Test", std::move(setup));
        build();
        GunScript& gun = spawnGun("Test");
        frames(1);  // the first frame sets the player's speed class
        return gun;
    }
};

// Three shots take the magazine from 5 to 2, and the ammo text follows without a reload.
TEST_F(GunFiringTest, AutomaticFiresAtItsRateAndSpendsOneBulletPerShot) {
    GunScript& gun = readyGun([](GunScript& g) { g.roundsPerSecond = 10; });
    auto* ammo = &gun.gameObject().scene().create("Ammo").addComponent<ui::Text>();
    gun.bulletgun = ammo;
    holdFire(true);
    seconds(0.25);  // 10 rounds a second: shots at 0, 0.1 and 0.2 s
    holdFire(false);
    EXPECT_EQ(shots(), 3);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 2);
    EXPECT_EQ(ammo->text, "2");
    EXPECT_TRUE(gun.shoot_sound_source->isPlaying());
    // Bullets that meet nothing are gone a tenth of a second later.
    seconds(0.2);
    EXPECT_EQ(liveBullets(), 0);
}

// Speed class 10 counts as sprinting. It blocks automatic fire but not a burst, so the same input
// gives opposite results for the two styles.
TEST_F(GunFiringTest, AutomaticDoesNotFireWhileSprintingButABurstDoes) {
    for (GunStyles style : {GunStyles::automatic, GunStyles::nonautomatic}) {
        // Bullets of the first pass must not count towards the second.
        spawnedBullets.clear();
        GunScript& gun = readyGun([&](GunScript& g) { g.currentStyle = style; });
        // Pushing forward on the device keeps the class the player already has.
        in().setDeviceAxis("Vertical", 1);
        // Set after readyGun, whose first frame sets the speed class and would overwrite it.
        move->maxSpeed = 10;
        holdFire(true);
        frames(3);
        holdFire(false);
        in().setDeviceAxis("Vertical", 0);
        EXPECT_EQ(shots() > 0, style == GunStyles::nonautomatic) << static_cast<int>(style);
        // The class is still 10 after the attempt, so the automatic gun was held back by the
        // sprint and not by a change of speed.
        EXPECT_EQ(move->maxSpeed, 10);
        (void)gun;
    }
}

// Pulling the trigger on an empty magazine never fires. A reserve of 10 starts the reload, and a
// reserve of 0 plays the dry click with a 100 ms vibration instead.
TEST_F(GunFiringTest, EmptyMagazineReloadsWithReserveAndClicksWithout) {
    struct Case {
        float reserve;
        bool reloads;
    } cases[] = {{10, true}, {0, false}};
    for (const Case& c : cases) {
        vibrations.clear();
        GunScript& gun = readyGun(
            [&](GunScript& g) {
                g.bulletsInTheGun = 0;
                g.bulletsIHave = c.reserve;
            },
            true);
        holdFire(true);
        frames(2);
        holdFire(false);
        EXPECT_EQ(shots(), 0);
        EXPECT_EQ(gun.isSequenceRunning(kReloadSequence), c.reloads);
        EXPECT_EQ(gun.shootempty->isPlaying(), !c.reloads);
        // Only the dry trigger buzzes long.
        EXPECT_EQ(vibrations, c.reloads ? std::vector<int>{} : std::vector<int>{100});
        // The fire-rate gate is charged even though nothing was fired, so a held trigger does not
        // try again on each frame.
        EXPECT_GT(gun.waitTillNextFire, 0);
    }
}

// One shot gives exactly one 40 ms pulse, against the 100 ms of a dry trigger.
TEST_F(GunFiringTest, ShotVibratesShortlyWhenEnabled) {
    GunScript& gun = readyGun({}, true);
    holdFire(true);
    frames(1);
    holdFire(false);
    EXPECT_EQ(vibrations, std::vector<int>{40});
    (void)gun;
}

// A burst asks for five shots but stops when the magazine is empty. Here the shots come at 0 and
// 0.08 s, and the reload then starts without a key press.
TEST_F(GunFiringTest, BurstWithTwoBulletsLeftFiresTwoThenReloads) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.currentStyle = GunStyles::nonautomatic;
        g.bulletsInTheGun = 2;
    });
    holdFire(true);
    frames(1);
    // Cleared as soon as the burst begins, which keeps a second burst from overlapping it.
    EXPECT_FALSE(gun.shootable);
    seconds(0.3);
    EXPECT_EQ(shots(), 2);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 0);
    EXPECT_TRUE(gun.isSequenceRunning(kReloadSequence));
    // Held fire keeps the next burst back until the button is released.
    seconds(2.5);
    EXPECT_FALSE(gun.shootable);
    EXPECT_EQ(shots(), 2);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 5);  // the reload came through once
    // The reload moved 5 of the 20 in reserve.
    EXPECT_FLOAT_EQ(gun.bulletsIHave, 15);
    holdFire(false);
    seconds(0.1);
    EXPECT_TRUE(gun.shootable);
}

// The shots fall at 0, 0.08, 0.16, 0.24 and 0.32 s, so half a second covers them all and leaves 8
// - 5 = 3 bullets.
TEST_F(GunFiringTest, FullBurstIsFiveShotsEightyMillisecondsApart) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.currentStyle = GunStyles::nonautomatic;
        g.bulletsInTheGun = 8;
    });
    holdFire(true);
    frames(1);
    EXPECT_EQ(shots(), 1);
    // Letting go after the first shot does not cut the burst short.
    holdFire(false);
    seconds(0.5);
    EXPECT_EQ(shots(), 5);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 3);
    seconds(1.0);
    EXPECT_TRUE(gun.shootable);
}

// At 0.45 rounds a second a new beam can start only about every 2.2 s, so one second of held fire
// makes one beam and takes the magazine from 3 to 2. The beam is the muzzle flash object itself,
// kept in holdFlash while the trigger is held.
TEST_F(GunFiringTest, RayGunBeamCostsOneBulletAndEndsOnRelease) {
    int beams = 0;
    engine->addTemplate("TestBeam", [&](GameObject&) { ++beams; });
    GunScript& gun = readyGun([](GunScript& g) {
        g.raygun = true;
        g.roundsPerSecond = 0.45f;
        g.muzzelFlash = {"TestBeam"};
        g.bulletsInTheGun = 3;
    });
    holdFire(true);
    seconds(1.0);
    EXPECT_EQ(beams, 1);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 2);
    // Fatal, because the next check goes through the reference.
    ASSERT_TRUE(gun.holdFlash);
    EXPECT_TRUE(gun.holdFlash->transform().isChildOf(gun.muzzelSpawnAim->transform()));
    holdFire(false);
    seconds(0.2);
    EXPECT_FALSE(gun.holdFlash);  // released: the beam is taken away
    EXPECT_EQ(shots(), 0);        // a beam spawns no bullets
}

// The beam lasts 21 x 0.096 = 2.016 s and its recoil comes only when it has run out. At 1.5 s
// nothing has kicked; at 2.2 s the view has. The next beam is not due until about 2.22 s, so still
// only one bullet is spent.
TEST_F(GunFiringTest, HeldBeamKicksOnceAtItsEnd) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.raygun = true;
        g.roundsPerSecond = 0.45f;
        g.bulletsInTheGun = 3;
    });
    holdFire(true);
    seconds(1.5);
    EXPECT_FLOAT_EQ(gun.currentRecoilZPos, 0);
    seconds(0.7);  // 21 steps of 0.096 s
    EXPECT_LT(look->wantedCameraXRotation, 0);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 2);
}

// A ray gun makes the same choice on an empty magazine as an ordinary gun: reload while there is a
// reserve, click when there is none.
TEST_F(GunFiringTest, EmptyRayGunReloadsOrClicks) {
    for (float reserve : {10.0f, 0.0f}) {
        GunScript& gun = readyGun([&](GunScript& g) {
            g.raygun = true;
            g.bulletsInTheGun = 0;
            g.bulletsIHave = reserve;
        });
        holdFire(true);
        frames(2);
        holdFire(false);
        EXPECT_EQ(gun.isSequenceRunning(kReloadSequence), reserve > 0);
        EXPECT_EQ(gun.shootempty->isPlaying(), reserve == 0);
    }
}

// A missing template or sound is logged, but the rest of the shot runs: the magazine drops from 5
// to 4 and the recoil is applied. An early return at either check would break this.
TEST_F(GunFiringTest, MissingBulletTemplateAndSoundStillSpendTheShot) {
    GunScript& gun = readyGun([](GunScript& g) {
        g.bullet.clear();
        g.shoot_sound_source = nullptr;
    });
    // Opened after readyGun, so it holds only what firing logs.
    log::Capture capture;
    holdFire(true);
    frames(1);
    holdFire(false);
    EXPECT_TRUE(capture.has("Missing bullet template."));
    EXPECT_TRUE(capture.has("Missing 'Shoot Sound Source'."));
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 4);
    EXPECT_LT(gun.currentRecoilZPos, 0);
}

// The loaded rocket model hides when the shot leaves and comes back between 0.15 and 0.25 s into
// the reload, well before the magazine count changes.
TEST_F(GunFiringTest, LauncherHidesItsRocketOnFiringAndShowsItIntoTheReload) {
    int rockets = 0;
    engine->addTemplate("TestRocket", [&](GameObject&) { ++rockets; });
    GameObject* loaded = nullptr;
    GunScript& gun = readyGun([&](GunScript& g) {
        g.scope = scopetype::rpg;
        g.bullet = "TestRocket";
        // A magazine of one means the shot empties it and the reload brings exactly one back.
        g.bulletsInTheGun = 1;
        g.amountOfBulletsPerLoad = 1;
        loaded = &g.gameObject().scene().create("Loaded Rocket", &g.gameObject());
        g.bulletparticleObj = loaded;
    });
    holdFire(true);
    frames(1);
    holdFire(false);
    EXPECT_EQ(rockets, 1);
    // shots() does not count this template, hence the test's own counter.
    EXPECT_EQ(shots(), 0);
    EXPECT_FALSE(loaded->activeSelf());
    tap("Reload");
    seconds(0.15);
    EXPECT_FALSE(loaded->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(loaded->activeSelf());
    // The launcher's rocket goes in 0.2 s later than an ordinary magazine.
    seconds(1.5 - 0.25 - 0.05);
    // About 1.45 s into the reload. An ordinary magazine with a change time of 1.5 s would be in
    // at 1.3 s; the rocket arrives at 1.5 s, inside the next tenth.
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 0);
    seconds(0.1);
    EXPECT_FLOAT_EQ(gun.bulletsInTheGun, 1);
}

// The flash is spawned as a child of the point that fits the gun's state, so its parent's name
// tells which point was chosen. Aiming through a 4x makes no flash at all.
TEST_F(GunFiringTest, MuzzleFlashPointFollowsAimAndSight) {
    struct Case {
        const char* label;
        bool silencerFitted;
        scopetype sight;  // forced after creation
        bool aim;
        const char* point;  // "" for no flash
    } cases[] = {
        {"hip", false, scopetype::def, false, "Muzzle"},
        {"hip, silenced", true, scopetype::def, false, "Muzzle Silencer"},
        {"aiming", false, scopetype::def, true, "Muzzle Aim"},
        {"aiming through holo", false, scopetype::holo, true, "Muzzle Holo"},
        {"aiming through 4x", false, scopetype::x4, true, ""},
    };
    for (const Case& c : cases) {
        Gundata g = record("Test");
        g.isequppedsilencer = c.silencerFitted;
        saveRecords({g});
        GameObject* flash = nullptr;
        // Runs only when a flash is spawned, so the pointer stays null in the row that expects
        // none.
        engine->addTemplate("TestFlash", [&](GameObject& root) { flash = &root; });
        addGun("Test", [](GunScript& gun) {
            gun.muzzelFlash = {"TestFlash"};
            gun.muzzelFlashSilencer = {"TestFlash"};
        });
        build();
        GunScript& gun = spawnGun("Test");
        frames(1);
        // Forced only now, because creation would reset a sight that the record does not list to
        // def.
        gun.scope = c.sight;
        holdAim(c.aim);
        // Gives the aim time to take hold, since the flash point depends on it at the moment of
        // the shot.
        frames(6);
        EXPECT_EQ(gun.aiming, c.aim) << c.label;
        holdFire(true);
        frames(1);
        holdFire(false);
        holdAim(false);
        if (*c.point == 0) {
            EXPECT_EQ(flash, nullptr) << c.label;
            continue;
        }
        ASSERT_NE(flash, nullptr) << c.label;
        EXPECT_EQ(flash->parent()->name(), c.point) << c.label;
        if (c.silencerFitted) {
            // The silenced flash is shrunk to half size.
            EXPECT_FLOAT_EQ(flash->transform().localScale().x, 0.5f) << c.label;
        }
    }
}

}  // namespace
}  // namespace ob::game
