// What a gun takes from its saved attachments when it is created and enabled.
#include "WeaponRig.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// Each test saves records, registers a gun with a callback that alters its scene fields, builds
// the scene and spawns the gun, in that order, because creation reads the records and the scene
// values together. The checks then read the spawned gun's own fields.
class GunCreationTest : public WeaponRig {};

// The record decides first, holo before 4x before 6x. With none of them fitted, only a sniper or
// rpg sight from the scene survives. The last row shows the fallback: a scene sight of holo
// without a fitted holo ends as def.
TEST_F(GunCreationTest, SightFollowsThePriorityOfTheFittedAttachments) {
    struct Case {
        const char* label;
        bool holo, x4, x6;
        scopetype sceneScope;
        scopetype expected;
        // The chosen sight scales it: 4x gives 5 / 1.5, about 3.33, 6x gives 2.5 and a sniper 2,
        // while holo, rpg and def leave 5.
        float aimSensitivity;  // from the default of 5
    } cases[] = {
        {"holo wins over everything", true, true, true, scopetype::def, scopetype::holo, 5},
        {"4x over 6x", false, true, true, scopetype::def, scopetype::x4, 5 / 1.5f},
        {"6x", false, false, true, scopetype::def, scopetype::x6, 2.5f},
        {"sniper keeps its sight", false, false, false, scopetype::sniper, scopetype::sniper, 2},
        {"rpg keeps its sight", false, false, false, scopetype::rpg, scopetype::rpg, 5},
        {"a 6x on a sniper replaces it", false, false, true, scopetype::sniper, scopetype::x6,
         2.5f},
        {"nothing fitted", false, false, false, scopetype::holo, scopetype::def, 5},
    };
    for (const Case& c : cases) {
        Gundata g = record("Test");
        g.isequppedholo = c.holo;
        g.isequppedx4 = c.x4;
        g.isequppedx6 = c.x6;
        saveRecords({g});
        // The callback holds c by reference, so the gun has to be spawned within the same pass of
        // the loop.
        addGun("Test", [&](GunScript& gun) { gun.scope = c.sceneScope; });
        build();
        GunScript& gun = spawnGun("Test");
        EXPECT_EQ(gun.scope, c.expected) << c.label;
        EXPECT_FLOAT_EQ(gun.mouseSensitvity_aiming, c.aimSensitivity) << c.label;
        EXPECT_EQ(gun.gd.gunname, "Test") << c.label;
    }
}

// Creation adds 5 for a silencer, and enabling then replaces a damage of exactly 0 with 30. The
// order shows in the last row: 0 + 5 is 5, no longer 0, so the default stays out. The other way
// round would give 35.
TEST_F(GunCreationTest, SilencerBonusIsAddedBeforeTheEnableDefault) {
    struct Case {
        bool silencer;
        int sceneDamage;
        int expected;
    } cases[] = {{false, 30, 30}, {true, 30, 35}, {false, 0, 30}, {true, 0, 5}};
    for (const Case& c : cases) {
        Gundata g = record("Test");
        g.isequppedsilencer = c.silencer;
        saveRecords({g});
        addGun("Test", [&](GunScript& gun) { gun.damage = c.sceneDamage; });
        build();
        GunScript& gun = spawnGun("Test");
        EXPECT_EQ(gun.silencer, c.silencer);
        EXPECT_EQ(gun.damage, c.expected) << "scene damage " << c.sceneDamage;
        // Every bullet carries it.
        frames(1);  // the gun sets the player's speed class before its first shot
        holdFire(true);
        frames(1);
        holdFire(false);
        // A fatal check, because back() on an empty vector is undefined.
        ASSERT_FALSE(spawnedBullets.empty());
        EXPECT_EQ(spawnedBullets.back()->getComponent<BulletScript>()->dmg, c.expected);
        // Emptied so that the next row cannot pass on a bullet fired in this one.
        spawnedBullets.clear();
    }
}

// A fitted foregrip divides each recoil amount by 1.4. It also shows the grip model and raises
// animator layer 1 to full weight.
TEST_F(GunCreationTest, ForegripSoftensAllSixRecoilAmountsAndWeightsTheGripLayer) {
    Gundata g = record("Test");
    g.isequppedfgrip = true;
    g.isequppedlazer = true;
    saveRecords({g});
    GameObject* gripModel = nullptr;
    addGun("Test", [&](GunScript& gun) {
        // One amount differs from the other five, so the test tells scaling from overwriting with
        // a constant: 0.7 / 1.4 is 0.5, and 0.5 / 1.4 is about 0.357.
        gun.recoilAmount_y_non = 0.7f;
        gun.foregripobj = &gun.gameObject().scene().create("Foregrip", &gun.gameObject());
        // Starts hidden, so finding it active later proves that creation switched it on.
        gun.foregripobj->setActive(false);
        gun.laserobj = &gun.gameObject().scene().create("Laser", &gun.gameObject());
        // Left active while the record fits no silencer, so creation has to hide it.
        gun.scilencerobj = &gun.gameObject().scene().create("Silencer", &gun.gameObject());
        gripModel = gun.foregripobj.get();
    });
    build();
    GunScript& gun = spawnGun("Test");
    EXPECT_TRUE(gun.foregrip);
    EXPECT_FLOAT_EQ(gun.recoilAmount_y_non, 0.7f / 1.4f);
    for (float r : {gun.recoilAmount_z_non, gun.recoilAmount_x_non, gun.recoilAmount_z_,
                    gun.recoilAmount_x_, gun.recoilAmount_y_})
        EXPECT_FLOAT_EQ(r, 0.5f / 1.4f);
    EXPECT_TRUE(gripModel->activeSelf());
    EXPECT_FLOAT_EQ(gun.handsAnimator->layerWeight(1), 1);
    EXPECT_TRUE(gun.laserobj->activeSelf());
    EXPECT_FALSE(gun.scilencerobj->activeSelf());
}

// The mount's name is the only thing that differs in kind from the test above. An object called
// "GameObject" counts as a placeholder, so it stays hidden and the grip layer keeps weight 0
// although the record says a foregrip is fitted.
TEST_F(GunCreationTest, PlaceholderForegripMountIsLeftAlone) {
    Gundata g = record("Test");
    g.isequppedfgrip = true;
    saveRecords({g});
    addGun("Test", [&](GunScript& gun) {
        gun.foregripobj = &gun.gameObject().scene().create("GameObject", &gun.gameObject());
        gun.foregripobj->setActive(false);
    });
    build();
    GunScript& gun = spawnGun("Test");
    EXPECT_FALSE(gun.foregripobj->activeSelf());
    EXPECT_FLOAT_EQ(gun.handsAnimator->layerWeight(1), 0);
}

// The only saved record has another name, so the lookup fails. Creation logs the spawned object's
// name and goes on with a plain gun, whose damage is still 30.
TEST_F(GunCreationTest, MissingRecordLogsAndFitsNothing) {
    saveRecords({record("Other")});
    addGun("Test");
    build();
    // Opened before the spawn, because the message is logged during creation.
    log::Capture capture;
    GunScript& gun = spawnGun("Test");
    EXPECT_TRUE(capture.has("Missing gun record for NewGun_Test(Clone)."));
    EXPECT_EQ(gun.scope, scopetype::def);
    EXPECT_FALSE(gun.silencer);
    EXPECT_FALSE(gun.laser);
    EXPECT_EQ(gun.damage, 30);
}

TEST_F(GunCreationTest, CreationReadsDifficultyVibrationAndTheReserveCap) {
    saveRecords({record("Test")}, Difficulty::hard, true);
    // The reserve in the scene becomes the cap, bulletMax, which a later ammo refill tops up to.
    addGun("Test", [](GunScript& gun) { gun.bulletsIHave = 42; });
    build();
    GunScript& gun = spawnGun("Test");
    EXPECT_EQ(gun.difficulty, Difficulty::hard);
    EXPECT_TRUE(gun.vibrations);
    EXPECT_FLOAT_EQ(gun.bulletMax, 42);
    EXPECT_EQ(gun.mls.get(), look);
    EXPECT_EQ(gun.pmS.get(), move);
    EXPECT_EQ(gun.crosshairanm.get(), crosshairAnimator);
    EXPECT_EQ(gun.secondCamera.get(), scopeCamera);
    EXPECT_EQ(gun.cameraComponent.get(), camera);
    // Its own spawn point, not another gun's.
    ASSERT_TRUE(gun.bulletSpawnPlace);
    EXPECT_TRUE(gun.bulletSpawnPlace->transform().isChildOf(gun.transform()));
}

}  // namespace
}  // namespace ob::game
