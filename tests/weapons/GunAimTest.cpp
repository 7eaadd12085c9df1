// Aiming per sight with the scope lens fade, the hip return, recoil and its
// relief by difficulty, sway, the sprint class and the crosshair.
#include "WeaponRig.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/ui/Joystick.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// Checks aiming on a single gun built with known offsets and zooms: where it sits, how the view
// and lens change, how a shot kicks, and when sprint and crosshair give way. Each test gets its
// gun from readyGun, which saves the gun record and difficulty before spawning, so the gun starts
// with those attachments. The tests then hold input through the rig, advance time with steps and
// read the gun, look, movement and cameras. Frames of 0.02 s keep per-step values predictable.
class GunAimTest : public WeaponRig {
  protected:
    GunScript& readyGun(Gundata g, std::function<void(GunScript&)> setup = {},
                        Difficulty difficulty = Difficulty::med) {
        saveRecords({g}, difficulty);
        // The lambda copies setup rather than referring to it, so it stays valid whenever the
        // template is built. It runs after the defaults below, which lets a test override any of
        // them.
        addGun("Test", [setup](GunScript& gun) {
            Scene& scene = gun.gameObject().scene();
            GameObject& root = gun.gameObject();
            auto glass = [&](const char* name, GameObject& parent) {
                GameObject& o = scene.create(name, &parent);
                o.addComponent<MeshRenderer>(mesh::share(mesh::box(Vec3{0.02f})));
                return &o;
            };
            gun.def = &scene.create("Iron Sight", &root);
            gun.holo = &scene.create("Holo", &root);
            gun.x4 = &scene.create("Scope 4x", &root);
            gun.x6 = &scene.create("Scope 6x", &root);
            for (GameObject* sight : {gun.holo.get(), gun.x4.get(), gun.x6.get()})
                sight->setActive(false);
            gun.x4glass = glass("Lens 4x", *gun.x4);
            gun.x6glass = glass("Lens 6x", *gun.x6);
            gun.x4sideglass = &scene.create("Lens View 4x", &root);
            gun.x6sideglass = &scene.create("Lens View 6x", &root);
            gun.x6dis = &scene.create("Scope 6x Rear", gun.x6.get());
            gun.x4sideglass->setActive(false);
            gun.x6sideglass->setActive(false);
            gun.laserobj = &scene.create("Laser", &root);
            // Each sight has its own depth, so z alone tells where the gun is heading: 0.4 at the
            // hip, 0.3 on the iron sight, 0.25 with the 4x and 0.2 with the 6x.
            gun.restPlacePosition = {-0.2f, -0.2f, 0.4f};
            gun.aimPlacePositiondef = {0, -0.1f, 0.3f};
            gun.aimPlacePositionmult = {0, -0.12f, 0.25f};
            gun.aimPlacePosition6x = {0, -0.13f, 0.2f};
            gun.x4zom = 1.25f;
            gun.x6zom = 0.75f;
            if (setup) setup(gun);
        });
        build();
        GunScript& gun = spawnGun("Test");
        steps(1);
        return gun;
    }
    // One physics step per frame.
    void steps(int n) { frames(n, 0.02f); }
};

TEST_F(GunAimTest, FourTimesScopeFadesItsLensOverThreeStepsThenShowsTheScopeView) {
    Gundata g = record("Test");
    g.isequppedx4 = true;
    g.isequppedlazer = true;
    GunScript& gun = readyGun(g);
    EXPECT_TRUE(gun.x4->activeSelf());
    EXPECT_FALSE(gun.def->activeSelf());
    EXPECT_FLOAT_EQ(lensFade(gun.x4glass.get()), 1);
    holdAim(true);
    // The lens loses 0.05 a step from 1. On the third step, at 0.85, the glass is switched off and
    // the scope view takes its place.
    const float fades[] = {0.95f, 0.9f, 0.85f};
    for (int step = 0; step < 3; ++step) {
        steps(1);
        EXPECT_NEAR(lensFade(gun.x4glass.get()), fades[step], 1e-5) << step;
        EXPECT_EQ(gun.x4glass->activeSelf(), step < 2) << step;
        EXPECT_EQ(gun.x4sideglass->activeSelf(), step == 2) << step;
    }
    EXPECT_TRUE(scopeCamera->orthographic);
    EXPECT_FLOAT_EQ(scopeCamera->orthographicSize, 1.25f);
    EXPECT_TRUE(scopeCamera->enabled());
    // The scope camera must leave out the Weapon layer, or the gun's own model could appear in the
    // magnified picture.
    EXPECT_EQ(scopeCamera->cullingMask & layers::bit(layers::Weapon), 0u);
    EXPECT_TRUE(gun.x4act);
    EXPECT_FALSE(gun.laserobj->activeSelf());
    steps(40);
    EXPECT_NEAR(camera->fieldOfView, 16, 0.5f);
    EXPECT_NEAR(gun.currentGunPosition.z, 0.25f, 0.01f);

    // Held, the lens rests at 0.8; at the hip it comes back by 0.2 a step, then
    // the scope view is off.
    EXPECT_NEAR(lensFade(gun.x4glass.get()), 0.8f, 1e-5);
    holdAim(false);
    steps(1);
    EXPECT_TRUE(gun.x4glass->activeSelf());
    EXPECT_FALSE(gun.x4sideglass->activeSelf());
    EXPECT_FALSE(scopeCamera->orthographic);
    EXPECT_NEAR(lensFade(gun.x4glass.get()), 1, 1e-5);
    // 0.8 + 0.2 rounds just below 1 in single precision: one more step of fade.
    steps(1);
    // The lens already passes for 1 within the tolerance, yet x4act holds until the following
    // step. The laser stays off as long as the scope is active, so it is checked only after that.
    EXPECT_TRUE(gun.x4act);
    steps(1);
    EXPECT_FALSE(gun.x4act);
    EXPECT_TRUE(gun.laserobj->activeSelf());
    steps(40);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.5f);
    EXPECT_NEAR(gun.currentGunPosition.x, -0.2f, 0.01f);
    EXPECT_FALSE(scopeCamera->enabled());
}

TEST_F(GunAimTest, FieldOfViewHeadsForEachSightsZoom) {
    struct Case {
        const char* label;
        bool holo, x4, x6;
        scopetype scene;
        float zoom;
    } cases[] = {
        {"iron sight", false, false, false, scopetype::def, 45},
        {"launcher", false, false, false, scopetype::rpg, 45},
        {"holo", true, false, false, scopetype::def, 40},
        {"4x", false, true, false, scopetype::def, 16},
        {"6x", false, false, true, scopetype::def, 10},
        {"sniper", false, false, false, scopetype::sniper, 6},
    };
    for (const Case& c : cases) {
        Gundata g = record("Test");
        g.isequppedholo = c.holo;
        g.isequppedx4 = c.x4;
        g.isequppedx6 = c.x6;
        GunScript& gun = readyGun(g, [&](GunScript& s) { s.scope = c.scene; });
        holdAim(true);
        steps(60);
        // Released before the checks so that a held aim does not carry over to the next case. No
        // step follows, so the values read below are still the aimed ones.
        holdAim(false);
        EXPECT_NEAR(camera->fieldOfView, c.zoom, 0.5f) << c.label;
        EXPECT_FLOAT_EQ(gun.cameraZoomRatio_aiming, c.zoom) << c.label;
        EXPECT_FLOAT_EQ(gun.gunPrecision, gun.gunPrecision_aiming) << c.label;
    }
}

TEST_F(GunAimTest, ReloadOrMeleeSendsTheGunBackToTheHipThoughAimIsHeld) {
    GunScript& gun = readyGun(record("Test"), [](GunScript& s) { s.bulletsInTheGun = 1; });
    holdAim(true);
    steps(30);
    EXPECT_NEAR(gun.currentGunPosition.z, 0.3f, 0.01f);
    tap("Reload");
    steps(30);
    EXPECT_TRUE(gun.reloading);
    // Aim is still held here, so the move from 0.3 back to 0.4 and the view's return to 60 come
    // from the reload alone.
    EXPECT_NEAR(gun.currentGunPosition.z, 0.4f, 0.01f);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.5f);
    holdAim(false);
}

TEST_F(GunAimTest, ShotKicksTheViewAndDifficultyDecidesHowMuchComesBack) {
    struct Case {
        Difficulty difficulty;
        float pitchBack;  // part of the pitch kick returned 0.2 s later
    } cases[] = {{Difficulty::easy, 1 / 1.3f}, {Difficulty::med, 0.5f}, {Difficulty::hard, 0}};
    for (const Case& c : cases) {
        // A gentle kick, so the view stays inside the look's pitch limits.
        GunScript& gun = readyGun(
            record("Test"), [](GunScript& s) { s.gunPrecision_notAiming = 20; }, c.difficulty);
        const float before = look->wantedCameraXRotation;
        const float beforeYaw = look->wantedYRotation;
        holdFire(true);
        frames(1, 0.02f);
        holdFire(false);
        const float kickY = gun.currentRecoilYPos;
        const float kickX = gun.currentRecoilXPos;
        EXPECT_FLOAT_EQ(gun.currentRecoilZPos, -0.5f);
        // The kick is the recoil times the precision of 20 set above: a recoil of 0.1 moves the
        // view by 2, of which medium difficulty returns 1 and hard none. Pitch drops whatever the
        // recoil's sign, hence the absolute value, while yaw keeps its sign.
        const float kick = std::abs(kickY * 20);
        EXPECT_NEAR(look->wantedCameraXRotation, before - kick, 1e-3);
        EXPECT_NEAR(look->wantedYRotation, beforeYaw - kickX * 20, 1e-3);
        // Twelve steps make 0.24 s, just past the moment when the relief is given.
        steps(12);  // past 0.2 s
        EXPECT_NEAR(look->wantedCameraXRotation, before - kick + kick * c.pitchBack, 1e-3)
            << static_cast<int>(c.difficulty);
        EXPECT_NEAR(look->wantedYRotation, beforeYaw - kickX * 20 + kickX * 20 * c.pitchBack, 1e-3);
        // The gun's own kick recovers.
        steps(100);
        EXPECT_NEAR(gun.currentRecoilZPos, 0, 1e-3);
    }
}

TEST_F(GunAimTest, SprintNeedsAimAtRestNoFireAndASprintInput) {
    GunScript& gun = readyGun(record("Test"));
    auto& fixed = player->scene().create("Fixed Stick").addComponent<ui::Joystick>();
    auto& floating = player->scene().create("Floating Stick").addComponent<ui::Joystick>();
    gun.fj = &fixed;
    gun.dj = &floating;
    in().setVirtualAxis("Aim", -1);
    steps(1);
    EXPECT_EQ(move->maxSpeed, gun.walkingSpeed);
    in().setDeviceButton("run", true);  // the sprint toggle, in a slow frame of two steps
    frames(1, 0.04f);
    in().setDeviceButton("run", false);
    steps(1);
    // Two physics steps share the frame of the press, so a toggle that flipped once per step would
    // end up off again.
    EXPECT_TRUE(gun.run);
    EXPECT_EQ(move->maxSpeed, gun.runningSpeed);
    holdFire(true);
    frames(1, 0.02f);
    EXPECT_EQ(move->maxSpeed, gun.walkingSpeed);
    holdFire(false);
    in().setVirtualAxis("Aim", 0);
}

TEST_F(GunAimTest, CrosshairHidesWhileAimingAndLauncherNeverShowsIt) {
    GunScript& gun = readyGun(record("Test"));
    gun.checkcrossHair();
    EXPECT_TRUE(crosshair->activeSelf());
    holdAim(true);
    steps(1);
    EXPECT_FALSE(crosshair->activeSelf());
    holdAim(false);
    steps(1);
    EXPECT_TRUE(crosshair->activeSelf());
    holdFire(true);
    steps(1);
    holdFire(false);
    EXPECT_EQ(crosshairAnimator->currentStateName(), "crosshairShoot");

    gun.scope = scopetype::rpg;
    // The crosshair rule is worked out again after the sight changes. From then on the launcher
    // keeps it hidden even at the hip.
    gun.checkcrossHair();
    holdAim(false);
    steps(2);
    EXPECT_FALSE(crosshair->activeSelf());
}

TEST_F(GunAimTest, GunSitsAtItsOffsetFromTheCameraAndLagsBehindTurns) {
    GunScript& gun = readyGun(record("Test"));
    steps(30);
    Transform& cam = *gun.mainCamera;
    // The x offset is subtracted, so a rest x of -0.2 puts the gun 0.2 to the camera's right; y
    // and z are added as they are.
    Vec3 expected = cam.position() - cam.right() * -0.2f + cam.up() * -0.2f + cam.forward() * 0.4f;
    EXPECT_NEAR(glm::distance(gun.transform().position(), expected), 0, 1e-3);
    look->wantedYRotation = 30;  // a sudden turn
    steps(2);
    // After only 0.04 s the gun must have begun to follow the turn to 30, without swinging far
    // past it.
    float yaw = gun.transform().eulerAngles().y;
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LT(yaw, 35);
}

}  // namespace
}  // namespace ob::game
