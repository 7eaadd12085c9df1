// Keyboard and gamepad on the real armed player, as a mission builds it: every
// binding of the controls table goes in through the raw device layer (keys by
// name, pad buttons, the triggers as the analog axes the pad reports) and
// aims, shoots, reloads, strikes, switches guns or runs.
#include <functional>

#include "ArmedPlayerRig.h"
#include "platform/render/Camera.h"

namespace ob::game {
namespace {

using Press = std::function<void(Input&, bool)>;

Press key(const char* name) {
    return [name](Input& in, bool down) { in.setKey(name, down); };
}
Press padButton(const char* name) {
    return [name](Input& in, bool down) { in.setPadButton(name, down); };
}
// The pad reports a trigger as an axis from 0 (released) to 1 (fully pulled).
Press trigger(const char* name) {
    return [name](Input& in, bool down) { in.setPadAxis(name, down ? 1.0f : 0.0f); };
}

enum class Action { aim, shoot, reload, melee, change, run };

struct Binding {
    Action action;
    const char* device;
    Press press;
};

class DeviceControlsTest : public test::ArmedPlayerRig {
  protected:
    void hold(const Press& press, double s) {
        press(in(), true);
        seconds(s);
        press(in(), false);
    }
    void pressOnce(const Press& press) { hold(press, 2 * ob::test::kFrame); }

    // Runs one binding with an AK just bought and held, another gun in the
    // other slot, and the touch controls at rest (the on-screen AIM released at -1).
    void check(const Binding& b) {
        GunScript& gun = holdBought(3);
        in().setVirtualAxis("Aim", -1);
        seconds(0.3);
        switch (b.action) {
            case Action::aim: {
                b.press(in(), true);
                seconds(0.6);
                EXPECT_LT(gun.cameraComponent->fieldOfView, 50) << "zoomed in";
                EXPECT_FALSE(move->crosshair->activeSelf()) << "the crosshair gives way";
                EXPECT_EQ(gun.handsAnimator->currentStateName(), gun.aimingAnimationName);
                b.press(in(), false);
                seconds(0.6);
                EXPECT_GT(gun.cameraComponent->fieldOfView, 55) << "back at the hip";
                EXPECT_TRUE(move->crosshair->activeSelf());
                break;
            }
            case Action::shoot: {
                const float before = gun.bulletsInTheGun;
                dummy->hits.clear();
                hold(b.press, 0.35);
                seconds(0.3);
                EXPECT_LE(gun.bulletsInTheGun, before - 2) << "held fire keeps shooting";
                EXPECT_FALSE(dummy->hits.empty());
                break;
            }
            case Action::reload: {
                gun.bulletsInTheGun = 3;
                pressOnce(b.press);
                EXPECT_TRUE(gun.reloading);
                seconds(gun.reloadChangeBulletsTime + 0.5);
                EXPECT_FLOAT_EQ(gun.bulletsInTheGun, gun.amountOfBulletsPerLoad);
                break;
            }
            case Action::melee: {
                pressOnce(b.press);
                EXPECT_TRUE(gun.meleewait);
                seconds(1.2);
                break;
            }
            case Action::change: {
                pressOnce(b.press);
                EXPECT_FALSE(inventory->canchange);
                seconds(1.3);
                EXPECT_NE(inventory->currentGun.get(), &gun.gameObject());
                break;
            }
            case Action::run: {
                // A long street ahead, clear of the dummy.
                player->transform().setPosition({0, 1, -40});
                player->getComponent<Rigidbody>()->setVelocity(Vec3{0});
                in().setKey("w", true);
                seconds(0.5);
                EXPECT_EQ(move->maxSpeed, gun.walkingSpeed);
                const float walking = move->currentSpeed;
                pressOnce(b.press);  // the sprint toggle
                seconds(1.0);
                EXPECT_EQ(move->maxSpeed, gun.runningSpeed);
                EXPECT_GT(move->currentSpeed, walking * 1.5f) << "faster than a walk";
                pressOnce(b.press);  // and off again
                seconds(0.5);
                EXPECT_EQ(move->maxSpeed, gun.walkingSpeed);
                in().setKey("w", false);
                seconds(0.5);
                break;
            }
        }
    }
};

TEST_F(DeviceControlsTest, EveryKeyAndPadBindingDoesWhatTheControlsTableSays) {
    const Binding bindings[] = {
        {Action::aim, "Q", key("q")},
        {Action::aim, "left trigger", trigger("lefttrigger")},
        {Action::shoot, "F", key("f")},
        {Action::shoot, "Return", key("return")},
        {Action::shoot, "right trigger", trigger("righttrigger")},
        {Action::reload, "R", key("r")},
        {Action::reload, "pad X", padButton("x")},
        {Action::melee, "V", key("v")},
        {Action::melee, "left shoulder", padButton("leftshoulder")},
        {Action::change, "Tab", key("tab")},
        {Action::change, "1", key("1")},
        {Action::change, "pad Y", padButton("y")},
        {Action::run, "Left Shift", key("left shift")},
        {Action::run, "left stick click", padButton("leftstick")},
    };
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.device);
        check(b);
    }
}

TEST_F(DeviceControlsTest, ShootingOrAimingOnTheDeviceStopsASprint) {
    GunScript& gun = holdBought(3);
    in().setVirtualAxis("Aim", -1);  // the on-screen AIM released
    in().setKey("w", true);
    pressOnce(key("left shift"));
    seconds(0.5);
    ASSERT_EQ(move->maxSpeed, gun.runningSpeed);
    const float before = gun.bulletsInTheGun;
    hold(key("f"), 0.3);
    EXPECT_LT(gun.bulletsInTheGun, before) << "a held trigger fires, even mid-sprint";
    in().setKey("q", true);
    seconds(0.3);
    EXPECT_EQ(move->maxSpeed, gun.walkingSpeed) << "aiming walks";
    in().setKey("q", false);
    in().setKey("w", false);
}

}  // namespace
}  // namespace ob::game
