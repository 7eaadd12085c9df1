// Player movement on the real physics body: the speed cap and its 1.1 push,
// braking times, air control, step climbing, ground surfaces, crouch and sprint.
#include "PlayerRig.h"

namespace ob::game {
namespace {

using test::PlayerRig;

class MovementTest : public PlayerRig {};

TEST_F(MovementTest, SpeedCapAndPushByClassInTheAir) {
    struct Case {
        int maxSpeed;
        float speed;     // m/s along +X before the step
        float expected;  // after it
    } cases[] = {
        {10, 3, 3.3f},  // under the cap: pushed by 1.1
        {4, 3, 3},      // class 4: written back unchanged
        {10, 20, 11},   // over the cap: cut to the cap, then pushed
        {4, 20, 4},     // class 4: cut to 4 and not pushed
    };
    for (const Case& c : cases) {
        build();
        body->setUseGravity(false);
        player->transform().setPosition({0, 50, 0});  // far above the floor: in the air
        steps(1);
        move->maxSpeed = c.maxSpeed;
        move->grounded = false;
        body->setVelocity({c.speed, 0, 0});
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-3)
            << "class " << c.maxSpeed << " at " << c.speed;
    }
}

TEST_F(MovementTest, CapTargetUsesCrouchSpeedAndThresholdTheSpeedDrink) {
    build();
    body->setUseGravity(false);
    player->transform().setPosition({0, 50, 0});
    move->grounded = false;
    move->speedmultiplier = 1.5f;
    in().setVirtualAxis("crouching", 1);  // crouched: the cap's target is 0.2 x the class
    steps(1);
    body->setVelocity({14, 0, 0});  // under 1.5 x 10: not capped
    steps(1);
    EXPECT_NEAR(body->velocity().x, 15.4f, 1e-3);
    body->setVelocity({16, 0, 0});  // over it: cut to 0.2 x 10, then pushed
    steps(1);
    EXPECT_NEAR(body->velocity().x, 2.2f, 1e-3);
}

TEST_F(MovementTest, AirControlIsHalfThePushWithoutTheSpeedDrink) {
    build();
    body->setUseGravity(false);
    player->transform().setPosition({0, 50, 0});
    move->speedmultiplier = 1.5f;
    engine->input().setDeviceAxis("Vertical", 1);
    steps(1);
    move->grounded = false;
    body->setVelocity({0, 0, 0});
    steps(1);
    // 50000 x 0.5 x 0.02 N for 0.02 s on 10 kg: 1 m/s forward.
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-3);
}

TEST_F(MovementTest, ReleasingTheStickOnTheGroundStopsWithinAFewSteps) {
    build();
    EXPECT_FLOAT_EQ(move->deaccelerationSpeed, 15);
    steps(1);
    // The very first step brakes with the slow time; the next ones with 0.1.
    EXPECT_FLOAT_EQ(move->deaccelerationSpeed, 0.1f);
    seconds(0.5);
    ASSERT_TRUE(move->grounded);
    body->setVelocity({6, body->velocity().y, 0});
    steps(15);
    EXPECT_LT(std::abs(body->velocity().x), 1.5f);
    steps(15);
    EXPECT_LT(std::abs(body->velocity().x), 0.3f);
}

TEST_F(MovementTest, PushingKeepsTheSoftBrakingAndWalksForward) {
    build();
    seconds(0.5);
    engine->input().setDeviceAxis("Vertical", 1);
    seconds(1);
    EXPECT_FLOAT_EQ(move->deaccelerationSpeed, 0.5f);
    EXPECT_GT(player->transform().position().z, 3);
    EXPECT_GT(move->currentSpeed, 5);
    EXPECT_LT(move->currentSpeed, 14) << "the cap holds the speed near the class";
}

TEST_F(MovementTest, ClimbsAStepButNotAWall) {
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.2f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        // A raised floor starting 1 m ahead and running on for 20 m.
        build([&](Scene& s) { makeBox(s, "Obstacle", {0, c.height / 2, 11}, {4, c.height, 20}); });
        seconds(0.5);
        float startY = player->transform().position().y;
        move->maxSpeed = 5;  // a walking gun's class
        engine->input().setDeviceAxis("Vertical", 1);
        seconds(1);
        engine->input().setDeviceAxis("Vertical", 0);
        float rise = player->transform().position().y - startY;
        if (c.climbs) {
            EXPECT_GT(rise, c.height * 0.8f) << "step " << c.height;
            EXPECT_LT(rise, c.height + 0.1f) << "settles on the step";
            EXPECT_GT(player->transform().position().z, 1.2f);
        } else {
            EXPECT_LT(rise, 0.1f) << "wall " << c.height;
        }
    }
}

TEST_F(MovementTest, GroundTagsPickTheFootstepSet) {
    struct Case {
        const char* tag;
        Ground expected;
    } cases[] = {{"Water", Ground::water}, {"Dirt", Ground::dirt},  {"Concrete", Ground::concrete},
                 {"Metal", Ground::metal}, {"Wood", Ground::other}, {"Untagged", Ground::other}};
    for (const Case& c : cases) {
        build({}, c.tag);
        move->ground = Ground::dirt;
        frames(5);
        EXPECT_TRUE(move->grounded) << c.tag;
        EXPECT_EQ(move->ground, c.expected) << c.tag;
    }
}

TEST_F(MovementTest, FootstepsPlayFromTheSurfaceSetOneAtATime) {
    build();
    seconds(0.5);
    engine->input().setDeviceAxis("Vertical", 1);
    seconds(0.3);
    EXPECT_TRUE(move->nextstep);
    EXPECT_TRUE(walk->isPlaying());
    EXPECT_EQ(engine->runningSequenceCount(), 1u);
}

TEST_F(MovementTest, HeadBobSwingsTheCameraWhileWalking) {
    build();
    seconds(0.5);
    Transform& cam = *move->cameraMain;
    EXPECT_FLOAT_EQ(cam.localPosition().y, 0) << "no bob standing still";
    engine->input().setDeviceAxis("Vertical", 1);
    float low = 1, high = -1;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        low = std::min(low, cam.localPosition().y);
        high = std::max(high, cam.localPosition().y);
    }
    // The fast class swings 5 cm each way (one step of 1 cm past the turn).
    EXPECT_GT(high, 0.045f);
    EXPECT_LT(high, 0.062f);
    EXPECT_LT(low, -0.045f);
    EXPECT_GT(low, -0.062f);
}

TEST_F(MovementTest, MissingWalkSoundLogsAndSkipsTheGroundRay) {
    build();
    move->_walkSound.reset();
    move->grounded = false;
    log::Capture capture;
    frames(3);
    EXPECT_EQ(capture.count("Missing walk and running sounds."), 3);
    EXPECT_FALSE(move->grounded) << "no ground ray without the walk sound";
}

TEST_F(MovementTest, CrouchAndSprintInterplay) {
    build();
    Input& in = engine->input();
    in.setVirtualAxis("crouching", 1);
    seconds(0.5);
    EXPECT_NEAR(player->transform().localScale().y, 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(move->crouchingspeed, 0.2f);
    in.setVirtualAxis("Run", 1);
    frames(1);
    EXPECT_FLOAT_EQ(in.virtualAxis("crouching"), -1) << "sprinting releases the on-screen crouch";
    seconds(0.5);
    EXPECT_NEAR(player->transform().localScale().y, 1, 1e-3);
    EXPECT_FLOAT_EQ(move->crouchingspeed, 1);
    in.setVirtualAxis("Run", 0);
    frames(3);
    EXPECT_FLOAT_EQ(in.virtualAxis("crouching"), -1) << "letting go of sprint stays standing";
    EXPECT_FLOAT_EQ(move->crouchingspeed, 1);
}

TEST_F(MovementTest, CrouchButtonToggles) {
    build();
    in().setDeviceButton("Crouch", true);
    frames(1);
    in().setDeviceButton("Crouch", false);
    seconds(0.5);
    EXPECT_TRUE(move->crouch);
    EXPECT_NEAR(player->transform().localScale().y, 0.6f, 1e-3);
    in().setDeviceButton("Crouch", true);
    frames(1);
    in().setDeviceButton("Crouch", false);
    seconds(0.5);
    EXPECT_FALSE(move->crouch);
    EXPECT_NEAR(player->transform().localScale().y, 1, 1e-3);
}

TEST_F(MovementTest, JumpsOnlyFromTheGround) {
    build();
    move->jumpForce = 2500;
    seconds(0.5);
    ASSERT_TRUE(move->grounded);
    tap("jump");
    seconds(0.15);
    EXPECT_GT(player->transform().position().y, 1.2f);
    EXPECT_TRUE(jumpSrc->isPlaying());

    // High above the floor (out of the 2 m ground ray's reach) a press neither
    // lifts the player nor sounds a jump.
    player->transform().setPosition({0, 20, 0});
    body->setVelocity({0, 0, 0});
    steps(2);
    ASSERT_FALSE(move->grounded);
    jumpSrc->stop();
    const float rising = body->velocity().y;
    tap("jump");
    EXPECT_LT(body->velocity().y, rising) << "only gravity acts in the air";
    EXPECT_FALSE(jumpSrc->isPlaying());
}

TEST_F(MovementTest, MissingJumpSoundLogsButStillJumps) {
    build();
    move->jumpForce = 2500;
    move->_jumpSound.reset();
    seconds(0.5);
    log::Capture capture;
    tap("jump");
    seconds(0.15);
    EXPECT_TRUE(capture.has("Missig jump sound."));
    EXPECT_GT(player->transform().position().y, 1.2f);
}

}  // namespace
}  // namespace ob::game
