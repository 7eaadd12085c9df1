// The nine guns of the arsenal on the real armed player: every one fires,
// strikes a zombie-shaped dummy, reloads and aims; the inventory switches
// between them.
#include "ArmedPlayerRig.h"
#include "game/weapons/CrosshairSpread.h"

namespace ob::game {
namespace {

// Runs the arsenal on the armed player that the rig puts in front of a dummy target. The tests
// switch guns through the inventory, hold or tap virtual input while simulated time passes, then
// read ammunition, hits, field of view and crosshair state. Waits matter throughout, because
// switching, projectile flight, reloading and zooming take time to finish.
class ArsenalTest : public test::ArmedPlayerRig {};

TEST_F(ArsenalTest, ArmedPlayerHoldsTheWholeArsenalWithTheHudWired) {
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->guntemps.size(), 18u);
    // The first entries of guntemps must follow the order of shopGunNames, since the other tests
    // pick guns by that index.
    for (std::size_t i = 0; i < shopGunNames.size(); ++i)
        EXPECT_EQ(gunDisplayName(inventory->guntemps[i]->name()), shopGunNames[i]);
    EXPECT_EQ(inventory->curgname->text, "Pistol");
    EXPECT_EQ(inventory->bulletgun->text, "12");
    ASSERT_TRUE(move->crosshair);
    EXPECT_TRUE(move->crosshair->activeInHierarchy());
    EXPECT_TRUE(inventory->uiall);
    EXPECT_TRUE(inventory->gamovrui);
    EXPECT_TRUE(inventory->weaponChanging);
}

TEST_F(ArsenalTest, EveryGunStrikesTheDummyReloadsAndAims) {
    for (int i = 0; i < kDuplicateGunOffset; ++i) {
        SCOPED_TRACE(std::string(shopGunNames[i]));
        // Gun 0 is already in hand at the start, so only the later ones are switched to. The 1.3 s
        // lets the change finish before current() is read; earlier it could still refer to the
        // previous gun.
        if (i > 0) {
            inventory->gunChange(i);
            seconds(1.3);
        }
        GunScript& gun = current();
        ASSERT_EQ(gunDisplayName(gun.gameObject().name()), shopGunNames[i]);
        // One dummy serves every gun, so hits left by the previous gun would make this check pass
        // without a strike.
        dummy->hits.clear();
        const float before = gun.bulletsInTheGun;
        fireFor(i == 8 ? 1.0 : 0.3);  // the ray gun burns a while
        seconds(i == 7 ? 3.0 : 0.3);  // the rocket flies
        EXPECT_FALSE(dummy->hits.empty());
        EXPECT_LT(gun.bulletsInTheGun, before);
        // Reload fills the magazine again.
        seconds(1.5);
        tap("Reload");
        seconds(gun.reloadChangeBulletsTime + 0.5);
        EXPECT_FLOAT_EQ(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad);
        // Aiming zooms in.
        engine->input().setVirtualAxis("Aim", 1);
        seconds(0.6);
        EXPECT_LT(gun.cameraComponent->fieldOfView, 50);
        engine->input().setVirtualAxis("Aim", 0);
        // Lets the view return from the zoom before the next gun is brought up.
        seconds(0.6);
    }
}

TEST_F(ArsenalTest, CrosshairOpensWhileThePlayerWalks) {
    auto* spread = move->crosshair->getComponent<CrosshairSpread>();
    ASSERT_NE(spread, nullptr);
    seconds(0.5);
    EXPECT_NEAR(spread->gap, spread->idleGap, 0.5f);
    engine->input().setDeviceAxis("Vertical", 1);
    seconds(1.0);
    EXPECT_GT(move->currentSpeed, 0.1f);
    EXPECT_TRUE(current().walking);
    EXPECT_EQ(move->crosshair->getComponent<Animator>()->currentStateName(), "walking");
    EXPECT_NEAR(spread->gap, spread->walkingGap, 0.5f);
    engine->input().setDeviceAxis("Vertical", 0);
}

TEST_F(ArsenalTest, BurstRifleShotgunAndSniperShowTheirKinds) {
    struct Case {
        int index;
        GunStyles style;
        scopetype scope;
        const char* projectile;
    } cases[] = {{4, GunStyles::nonautomatic, scopetype::def, "Bullet"},
                 {2, GunStyles::automatic, scopetype::def, "ShotgunShell"},
                 {6, GunStyles::automatic, scopetype::sniper, "Bullet"},
                 {7, GunStyles::automatic, scopetype::rpg, "Rocket"}};
    // Settings are read straight from the guntemps entries, so no gun has to be brought up first.
    for (const Case& c : cases) {
        auto* gun = inventory->guntemps[c.index]->getComponent<GunScript>();
        EXPECT_EQ(gun->currentStyle, c.style) << c.index;
        EXPECT_EQ(gun->scope, c.scope) << c.index;
        EXPECT_EQ(gun->bullet, c.projectile) << c.index;
    }
    EXPECT_TRUE(inventory->guntemps[8]->getComponent<GunScript>()->raygun);
}

}  // namespace
}  // namespace ob::game
