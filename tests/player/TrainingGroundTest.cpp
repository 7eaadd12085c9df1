// The player template in the training ground, driven by scripted touches through
// the real interface kit: the stick walks, the look area turns, the dummy and the
// fire pit hurt, and a death brings up the summary.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/PlayerTrainingGround.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/DamageIndicator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Runs the complete template instead of a hand-built rig. Tests queue touches with at() and then
// run frames; the interface kit turns the touches into input for the player.
class TrainingGroundTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        // Has to come before the scene loads: clearing later would also remove listeners that the
        // scene itself adds.
        bl_DamageDelegate::clearAll();
        game::installServices(*engine);
        // Registers the scene under index 0, which the next line loads, so the two cannot be
        // swapped.
        registerPlayerTrainingGround(*engine, 0);
        engine->loadScene(0);
        frames(30);  // settle on the ground
        GameObject* p = engine->findWithTag("Player");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use these pointers without checking them.
        ASSERT_NE(p, nullptr);
        player = p;
        move = p->getComponent<PlayerMovementScript>();
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        ASSERT_NE(move, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    // Screen centre of an on-screen control, by its name on the controls canvas.
    Vec2 control(const char* name) {
        // Each lookup passes a null on, so a missing canvas or control ends in a reported failure
        // and the point (0, 0) rather than a crash. The check is a non-fatal one because a fatal
        // one cannot be used in a function that returns a value.
        GameObject* canvas = engine->find("Controls Canvas");
        Transform* t = canvas ? canvas->transform().find(name) : nullptr;
        auto* rect = t ? t->gameObject().getComponent<ui::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << name;
        return rect ? rect->screenRect().center() : Vec2{0};
    }
    // Presses a control with finger 2 for `held` frames.
    void press(const char* name, int held = 1) {
        // The position is read now, not when the touch happens. Nothing moves until the caller
        // runs frames: with `held` = 1 the finger goes down in the next frame and up in the one
        // after, so at least two are needed.
        Vec2 where = control(name);
        at(1, [where](Input& in) { in.pointerDown(2, where); });
        at(1 + held, [where](Input& in) { in.pointerUp(2, where); });
    }

    GameObject* player = nullptr;
    PlayerMovementScript* move = nullptr;
    bl_HudDamageManager* hud = nullptr;
};

// No input is sent here, so `grounded` and the ground type come purely from the player settling
// during SetUp.
TEST_F(TrainingGroundTest, TemplateWiresThePlayer) {
    EXPECT_EQ(player->name(), "Player(Clone)");
    EXPECT_TRUE(move->grounded);
    EXPECT_EQ(move->ground, Ground::dirt);
    EXPECT_TRUE(move->fj);
    EXPECT_FALSE(move->usingdynamic) << "the first-run layout uses the fixed stick";
    EXPECT_FLOAT_EQ(hud->Health, 100);
    EXPECT_EQ(hud->goldtext->text, "100");
    EXPECT_FALSE(move->ActionButton->activeInHierarchy());
    EXPECT_NE(engine->findWithTag("SecondCamera"), nullptr);
    ASSERT_NE(move->cameraMain, nullptr) << "found below the head holder";
    EXPECT_TRUE(move->cameraMain->gameObject().compareTag("MainCamera"));
}

TEST_F(TrainingGroundTest, JoystickWalksThePlayer) {
    float z0 = player->transform().position().z;
    at(1, [](Input& in) { in.pointerDown(0, {280, 280}); });
    // The finger lands first and is dragged 100 px in y a frame later; the stick reports that as a
    // positive vertical push.
    at(2, [](Input& in) { in.pointerMove(0, {280, 380}); });
    frames(90);
    EXPECT_GT(move->fj->vertical(), 0.5f);
    EXPECT_FLOAT_EQ(move->deaccelerationSpeed, 0.5f)
        << "idle keys do not brake a player pushing the on-screen stick";
    EXPECT_GT(player->transform().position().z - z0, 3);
    // at() counts from the current frame, so this is the first frame after the 90 already run.
    at(1, [](Input& in) { in.pointerUp(0, {280, 380}); });
    frames(40);
    EXPECT_LT(move->currentSpeed, 0.5f) << "releasing stops the player";
}

// Covers three kinds of button: Jump acts once per press, Crouch flips between 1 and -1, and Run
// is 1 only while the finger stays down.
TEST_F(TrainingGroundTest, OnScreenButtonsDriveTheVirtualInput) {
    float y0 = player->transform().position().y;
    press("Jump");
    frames(12);
    EXPECT_GT(player->transform().position().y, y0 + 0.2f) << "the jump button jumps";
    // Gives the player time to land before the crouch is tried.
    frames(60);

    press("Crouch");
    frames(30);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("crouching"), 1);
    EXPECT_NEAR(player->transform().localScale().y, 0.6f, 1e-3);
    press("Crouch");
    frames(30);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("crouching"), -1) << "a second press stands up";

    // press() would queue the release as well; here the axis has to be read while the finger is
    // still down.
    Vec2 run = control("Run");
    at(1, [run](Input& in) { in.pointerDown(2, run); });
    frames(3);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Run"), 1);
    at(1, [run](Input& in) { in.pointerUp(2, run); });
    frames(3);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Run"), 0);
}

TEST_F(TrainingGroundTest, LookAreaTurnsTheView) {
    auto* look = player->getComponent<MouseLookScript>();
    at(1, [](Input& in) { in.pointerDown(1, {900, 550}); });
    at(2, [](Input& in) { in.pointerMove(1, {910, 550}); });
    // Lifts where the drag ended, so the release adds no further turn.
    at(3, [](Input& in) { in.pointerUp(1, {910, 550}); });
    frames(40);
    // 10 px of the 720-pixel-tall screen are 15 units of the 1080-unit canvas;
    // x 0.2 x the template's 10 x the first-run sensitivity 0.25.
    EXPECT_NEAR(look->wantedYRotation, 7.5, 1e-3);
    // The current angle eases towards the wanted one, so after 40 frames it is only required to be
    // close, while the wanted angle is exact arithmetic.
    EXPECT_NEAR(look->currentYRotation, 7.5, 0.1);
    EXPECT_NEAR(player->transform().eulerAngles().y, 7.5, 0.1);
}

TEST_F(TrainingGroundTest, DummyHitsWithAnArrowAndHealthRecovers) {
    player->transform().setPosition({6, 1.05f, -5.5f});
    frames(5);
    EXPECT_LT(hud->Health, 100);
    auto* indicator = engine->findObjectOfType<ui::DamageIndicator>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->arrows().size(), 1u);
    // Out of the dummy's reach, so no new hit interrupts the recovery.
    player->transform().setPosition({0, 1.05f, -10});
    seconds(30);
    EXPECT_FLOAT_EQ(hud->Health, 100);
}

TEST_F(TrainingGroundTest, DeathShowsTheSummary) {
    player->transform().setPosition({8, 1.05f, 14});  // into the fire pit
    hud->Health = 30;
    hud->recoverable = false;  // two burns, no healing in between
    seconds(3);
    EXPECT_TRUE(hud->Health <= 0);
    EXPECT_EQ(hud->HealthText->text, "Dead");
    // Death removes the movement script and the body but keeps the player object. The `move`
    // pointer from SetUp must not be used from here on, so the test asks the object again.
    EXPECT_EQ(player->getComponent<PlayerMovementScript>(), nullptr);
    EXPECT_EQ(player->getComponent<Rigidbody>(), nullptr);
    ASSERT_TRUE(hud->gameOverScreen);
    EXPECT_TRUE(hud->gameOverScreen->activeInHierarchy());
    EXPECT_EQ(hud->gearn->text, "100");
    EXPECT_FALSE(hud->contbtn->activeSelf());
    // Healing is allowed again, so what keeps the text at "Dead" is the death itself and not the
    // switch set above.
    hud->recoverable = true;
    seconds(5);
    EXPECT_EQ(hud->HealthText->text, "Dead") << "no healing after death";
}

}  // namespace
}  // namespace ob::game
