// Camera look: the touch field's per-frame drag, the look gains, the fire-stick
// edge rule, the pitch limits and the smoothing onto the body and camera.
#include <gtest/gtest.h>

#include <string_view>

#include "game/player/FixedTouchField.h"
#include "game/player/MouseLookScript.h"
#include "game/vocabulary/GameBindings.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class LookTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        engine->input().setBindings(gameBindings());  // the look keys and stick
        engine->setInputPoller([this](Input& in) {
            if (script) script(in);
        });
        loadScene([this](Scene& scene) {
            GameObject& p = scene.create("Player");
            p.setTag("Player");
            GameObject& cam = scene.create("Main Camera", &p);
            cam.setTag("MainCamera");
            camera = &cam.transform();
            GameObject& area = scene.create("Look Area");
            field = &area.addComponent<FixedTouchField>();
            look = &p.addComponent<MouseLookScript>();
            look->touchField = field;
            look->settingSens = 0.01f;  // 300 x 0.01: a pixel of drag is 0.6 degrees
            player = &p;
        });
        frames(3);  // the first physics step picks the sensitivity in force
    }

    // The touch has to reach both sides: the input keeps the finger's position from frame to
    // frame, and the field learns which finger is its own. Later moves go to the input alone.
    void press(int id, Vec2 at) {
        engine->input().pointerDown(id, at);
        field->onPointerDown(PointerEvent{PointerEvent::Type::down, id, at, Vec2{0}});
    }

    std::function<void(Input&)> script;
    GameObject* player = nullptr;
    Transform* camera = nullptr;
    FixedTouchField* field = nullptr;
    MouseLookScript* look = nullptr;
};

TEST_F(LookTest, NoFingerMeansNoTouchDrag) {
    frames(10);
    EXPECT_EQ(field->TouchDist, Vec2(0));
    EXPECT_FLOAT_EQ(look->wantedYRotation, 0);
    EXPECT_FLOAT_EQ(look->wantedCameraXRotation, 0);
}

TEST_F(LookTest, DragTurnsByFixedDegreesPerPixel) {
    press(3, {1000, 300});
    engine->input().pointerMove(3, {1010, 305});
    frames(1);
    EXPECT_EQ(field->TouchDist, Vec2(10, 5));
    // 10 px x 0.2 x 300 x 0.01 = 6 degrees of yaw; upward drag looks up (negative pitch).
    EXPECT_NEAR(look->wantedYRotation, 6, 1e-4);
    EXPECT_NEAR(look->wantedCameraXRotation, -3, 1e-4);
    // The drag is the movement since the last frame, not since the press. A finger at rest must
    // therefore give zero and leave the angle reached as it is.
    frames(1);  // the finger stood still
    EXPECT_EQ(field->TouchDist, Vec2(0));
    EXPECT_NEAR(look->wantedYRotation, 6, 1e-4);
}

// At 0.6 degrees a pixel, a drag of 1000 would turn 600 degrees and is held at 60 down or 45 up.
// The drag of -50 gives 30 and passes unclamped.
TEST_F(LookTest, PitchStopsAtTheLimits) {
    struct Case {
        float dragY;
        float expected;
    } cases[] = {{-1000, 60}, {1000, -45}, {-50, 30}};
    for (const Case& c : cases) {
        look->wantedCameraXRotation = 0;
        press(1, {1000, 500});
        engine->input().pointerMove(1, {1000, 500 + c.dragY});
        frames(1);
        EXPECT_NEAR(look->wantedCameraXRotation, c.expected, 1e-3) << "drag " << c.dragY;
        // The finger is lifted in both the field and the input, so the next case starts a new drag
        // and not a jump from the old position.
        field->onPointerUp(PointerEvent{PointerEvent::Type::up, 1, {}, {}});
        engine->input().pointerUp(1, {1000, 500 + c.dragY});
        frames(1);
    }
}

// The field must find its finger by id. Going by its place in the list would lose finger 1 once
// finger 0 is gone, and the 4 pixel drag with it.
TEST_F(LookTest, TouchFollowsItsOwnFingerAfterAnEarlierOneLifts) {
    engine->input().pointerDown(0, {200, 200});  // the movement joystick's finger
    press(1, {1000, 300});
    frames(1);
    engine->input().pointerUp(0, {200, 200});
    frames(1);  // the list now holds only finger 1, at index 0
    engine->input().pointerMove(1, {1004, 300});
    frames(1);
    EXPECT_EQ(field->TouchDist, Vec2(4, 0));
}

// Lifting the finger from the look area also sets the "Shoot" axis to 0, although the press did
// not set it.
TEST_F(LookTest, ReleasingTheLookAreaStopsTheFireAxis) {
    engine->input().setVirtualAxis("Shoot", 1);
    press(2, {1000, 300});
    field->onPointerUp(PointerEvent{PointerEvent::Type::up, 2, {}, {}});
    EXPECT_FALSE(field->Pressed);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Shoot"), 0);
}

// Inside the edge only a change of the stick turns the view; at the edge a held stick keeps
// turning it each frame. The gain is 300 x 0.01 = 3.
TEST_F(LookTest, FireStickFollowsInsideAndKeepsTurningAtTheEdge) {
    Input& in = engine->input();
    in.setVirtualAxis("Shoot", 1);
    in.setVirtualAxis("GunH", 0.5f);
    frames(1);
    // Inside the edge: the stick's movement (0.5) x 6 x gain 3.
    EXPECT_NEAR(look->wantedYRotation, 9, 1e-4);
    frames(5);
    EXPECT_NEAR(look->wantedYRotation, 9, 1e-4) << "a still stick inside the edge stops turning";

    in.setVirtualAxis("GunH", 1);
    in.setVirtualAxis("GunV", -1);
    // The angles start again from 0 so that the next figures stand alone. The move from 0.5 to 1
    // would add 9 degrees by the inner rule; a total of exactly 6 shows that the edge rule
    // replaces it.
    look->wantedYRotation = 0;
    look->wantedCameraXRotation = 0;
    frames(4);
    // At the edge: 0.5 x gain of yaw and 0.3 x gain of pitch per frame.
    EXPECT_NEAR(look->wantedYRotation, 4 * 1.5f, 1e-3);
    EXPECT_NEAR(look->wantedCameraXRotation, 4 * 0.9f, 1e-3);
}

TEST_F(LookTest, FireStickTrackedWhileNotFiringSoAPressNeverJumps) {
    Input& in = engine->input();
    in.setVirtualAxis("GunH", 0.7f);
    frames(1);
    // The stick's last position is kept even while not firing. Without that, the press below would
    // count the whole 0.7 as movement and jump by 0.7 x 6 x 3 = 12.6 degrees.
    EXPECT_FLOAT_EQ(look->hdiff, 0.7f);
    in.setVirtualAxis("Shoot", 1);
    frames(1);
    EXPECT_NEAR(look->wantedYRotation, 0, 1e-5);
}

TEST_F(LookTest, LookKeysAndTheGamepadStickTurnByDegreesPerSecondAtAnyFrameStep) {
    // 300 x 0.01 = 3 degrees per 1/60 s at full deflection: 180 degrees a second.
    struct Case {
        const char* how;
        float dt;  // the frame step, seconds
    } cases[] = {{"keys", 1.0f / 60}, {"keys", 0.05f}, {"stick", 1.0f / 60}, {"stick", 0.05f}};
    Input& in = engine->input();
    for (const Case& c : cases) {
        const bool keys = std::string_view(c.how) == "keys";
        look->wantedYRotation = 0;
        look->wantedCameraXRotation = 0;
        if (keys) {
            in.setKey("l", true);  // turn right at full rate
            in.setKey("i", true);
        } else {
            in.setPadAxis("rightx", -0.5f);  // half left
            in.setPadAxis("righty", 0.5f);
        }
        seconds(0.25, c.dt);
        const float turned = keys ? 45.0f : -22.5f;  // degrees in a quarter second
        const float tilted = keys ? 45.0f : 22.5f;
        EXPECT_NEAR(look->wantedYRotation, turned, 1e-3) << c.how << " at " << c.dt;
        EXPECT_NEAR(look->wantedCameraXRotation, tilted, 1e-3) << c.how << " at " << c.dt;
        in.setKey("l", false);
        in.setKey("i", false);
        in.setPadAxis("rightx", 0);
        in.setPadAxis("righty", 0);
    }
}

// The user's setting multiplies both kinds of input, so zero must stop a 100 pixel drag and a full
// gamepad axis alike.
TEST_F(LookTest, ZeroUserSensitivityFreezesTouchAndGamepad) {
    look->settingSens = 0;
    engine->input().setDeviceAxis("Axis 4", 1);
    press(1, {1000, 300});
    engine->input().pointerMove(1, {1100, 400});
    frames(3);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 0);
    EXPECT_FLOAT_EQ(look->wantedCameraXRotation, 0);
}

TEST_F(LookTest, AimingPicksTheAimingSensitivity) {
    engine->input().setVirtualAxis("Aim", 1);
    frames(3);
    EXPECT_FLOAT_EQ(look->mouseSensitvity, 50);
    // A half-pressed "Aim" axis does not count as aiming, so the normal sensitivity returns.
    engine->input().setVirtualAxis("Aim", 0.5f);
    frames(3);
    EXPECT_FLOAT_EQ(look->mouseSensitvity, 300);
}

// The wanted angles are set directly, and two seconds let the smoothing settle. Yaw goes to the
// body and pitch to the camera alone, so the body must stay upright.
TEST_F(LookTest, SmoothedAnglesTurnTheBodyAndTiltTheCamera) {
    look->wantedYRotation = 30;
    look->wantedCameraXRotation = 20;
    seconds(2);
    EXPECT_NEAR(look->currentYRotation, 30, 1e-2);
    EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-2);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(camera->localEulerAngles().x, 20, 1e-2);
}

}  // namespace
}  // namespace ob::game
