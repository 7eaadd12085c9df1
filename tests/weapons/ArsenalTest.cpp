// The nine guns of the arsenal on the real armed player: every one fires,
// strikes a zombie-shaped dummy, reloads and aims; the inventory switches
// between them.
#include "WeaponRig.h"
#include "game/player/PlayerTemplates.h"
#include "game/records/Defaults.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/CrosshairSpread.h"
#include "game/weapons/HitTargets.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/ui/UiSystem.h"

namespace ob::game {
namespace {

struct Dummy : Component, WalkingZombieTarget {
    std::vector<int> hits;
    void damage(int amount, bool) override { hits.push_back(amount); }
};

class ArsenalTest : public ob::test::EngineFixture {
  protected:
    ArsenalTest() {
        bl_DamageDelegate::clearAll();
        Random::seed(3);
        save::store().save(keys::gundata, defaultWeaponList());
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<AudioSystem>(*engine);
        engine->addSystem<ui::UiSystem>(*engine);
        engine->setInputPoller([this](Input& in) {
            in.setVirtualButton("Reload", reloadHeld);
            reloadHeld = false;
        });
        registerPlayerTemplates(*engine);
        registerWeaponTemplates(*engine);
        loadScene([this](Scene& scene) {
            GameObject& floorObj = scene.create("Floor");
            floorObj.setTag("Dirt");
            floorObj.transform().setPosition({0, -0.5f, 0});
            floorObj.addComponent<BoxCollider>().setSize({100, 1, 100});
            // A tall body straight ahead of the player's eyes.
            GameObject& body = scene.create("Dummy");
            body.setTag("Zombie");
            body.setLayer(layers::Enemy);
            body.transform().setPosition({0, 1, 12});
            body.addComponent<BoxCollider>().setSize({1.2f, 6, 0.6f});
            dummy = &body.addComponent<Dummy>();
            player = engine->instantiate(weapon_templates::armedPlayer, {0, 1, 0});
        });
        frames(5);
        inventory = player->getComponent<GunInventory>();
    }
    ~ArsenalTest() override { bl_DamageDelegate::clearAll(); }

    GunScript& current() { return *inventory->currentGun->getComponent<GunScript>(); }
    void fireFor(double s) {
        engine->input().setVirtualAxis("Shoot", 1);
        seconds(s);
        engine->input().setVirtualAxis("Shoot", 0);
    }

    bool reloadHeld = false;
    GameObject* player = nullptr;
    GunInventory* inventory = nullptr;
    Dummy* dummy = nullptr;
};

TEST_F(ArsenalTest, ArmedPlayerHoldsTheWholeArsenalWithTheHudWired) {
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->guntemps.size(), 18u);
    for (std::size_t i = 0; i < shopGunNames.size(); ++i)
        EXPECT_EQ(gunDisplayName(inventory->guntemps[i]->name()), shopGunNames[i]);
    EXPECT_EQ(inventory->curgname->text, "Pistol");
    EXPECT_EQ(inventory->bulletgun->text, "12");
    auto* move = player->getComponent<PlayerMovementScript>();
    ASSERT_TRUE(move->crosshair);
    EXPECT_TRUE(move->crosshair->activeInHierarchy());
    EXPECT_TRUE(inventory->uiall);
    EXPECT_TRUE(inventory->gamovrui);
    EXPECT_TRUE(inventory->weaponChanging);
}

TEST_F(ArsenalTest, EveryGunStrikesTheDummyReloadsAndAims) {
    for (int i = 0; i < kDuplicateGunOffset; ++i) {
        SCOPED_TRACE(std::string(shopGunNames[i]));
        if (i > 0) {
            inventory->gunChange(i);
            seconds(1.3);
        }
        GunScript& gun = current();
        ASSERT_EQ(gunDisplayName(gun.gameObject().name()), shopGunNames[i]);
        dummy->hits.clear();
        const float before = gun.bulletsInTheGun;
        fireFor(i == 8 ? 1.0 : 0.3);  // the ray gun burns a while
        seconds(i == 7 ? 3.0 : 0.3);  // the rocket flies
        EXPECT_FALSE(dummy->hits.empty());
        EXPECT_LT(gun.bulletsInTheGun, before);
        // Reload fills the magazine again.
        seconds(1.5);
        reloadHeld = true;
        frames(2);
        seconds(gun.reloadChangeBulletsTime + 0.5);
        EXPECT_FLOAT_EQ(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad);
        // Aiming zooms in.
        engine->input().setVirtualAxis("Aim", 1);
        seconds(0.6);
        EXPECT_LT(gun.cameraComponent->fieldOfView, 50);
        engine->input().setVirtualAxis("Aim", 0);
        seconds(0.6);
    }
}

TEST_F(ArsenalTest, CrosshairOpensWhileThePlayerWalks) {
    auto* move = player->getComponent<PlayerMovementScript>();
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
