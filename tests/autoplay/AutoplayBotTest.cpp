// The bot in the player's training ground: it turns to and strikes a zombie
// behind the player, walks out of fire, confirms a dialogue box, and lets go
// of the screen once the mission is over, all through the on-screen controls.
#include <gtest/gtest.h>

#include <cmath>

#include "AutoplayFixture.h"
#include "game/missions/base/Message.h"
#include "game/player/FixedTouchField.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game::test {
namespace {

// Runs the bot in a live training ground and judges it by outcomes: the state of the touch field
// and fire axis, the player's position and health, the dialogue box and the number of fingers held
// down. The base fixture's start() loads the scene and fills the player, hud and outcome pointers
// that the tests read. Each test then sets up a situation, lets frames or seconds pass, and checks
// what the bot made of it.
class AutoplayBotTest : public AutoplayFixture {
  protected:
    // A fatal failure inside start() makes GoogleTest skip the test body, so the tests can use
    // player and hud without null checks.
    void SetUp() override { start(true); }

    // A standing box that counts as a zombie: tagged, solid, on the enemy layer.
    GameObject& dummyZombie(Vec3 at) {
        GameObject& z = engine->activeScene()->create("Zombie Dummy");
        z.setTag("Zombie");
        z.setLayer(layers::Enemy);
        z.transform().setPosition(at);
        z.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
        z.addComponent<BoxCollider>().setCenter({0, 0.9f, 0});
        return z;
    }

    // Degrees between the player's view and the way to `point`, on the ground.
    float bearingTo(Vec3 point) const {
        // atan2(x, z) measures each heading from the +z axis. Their raw difference can exceed half
        // a turn, so remainder folds it into -pi to pi: headings of 170 and -170 degrees differ by
        // 340, which folds to -20 and returns 20.
        Vec3 f = player->transform().forward();
        Vec3 to = point - playerAt();
        float a = std::atan2(to.x, to.z) - std::atan2(f.x, f.z);
        a = std::remainder(a, 6.2831853f);
        return std::abs(a) * 57.29578f;
    }
};

TEST_F(AutoplayBotTest, TurnsToAZombieBehindAndStrikesItThroughTheControls) {
    Vec3 behind = playerAt() - player->transform().forward() * 6.0f;
    behind.y = 0.9f;
    dummyZombie(behind);
    auto* look = engine->findObjectOfType<FixedTouchField>();
    ASSERT_NE(look, nullptr);
    bool dragged = false, fired = false;
    // A drag or a press may last a single frame, so both are sampled after each of the 240 frames
    // and latched with |=.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        dragged |= look && look->Pressed && glm::length(look->TouchDist) > 0;
        fired |= engine->input().virtualAxis("Shoot") >= 1;
    }
    EXPECT_TRUE(dragged) << "the view turns by a drag on the look area";
    EXPECT_LT(bearingTo(behind), 10);
    // Heights are zeroed on both sides so that only ground distance counts; it started at 6 and
    // must end below 2.5.
    EXPECT_LT(glm::length(Vec3{behind.x, 0, behind.z} - Vec3{playerAt().x, 0, playerAt().z}), 2.5f)
        << "bare hands walk up to the zombie";
    EXPECT_TRUE(fired) << "the fire button is pressed once aimed";
    EXPECT_FLOAT_EQ(hud->Health, 100) << "a dummy does not strike back and the bot cheats nothing";
}

TEST_F(AutoplayBotTest, WalksOutOfTheFirePit) {
    player->transform().setPosition({8, 1.05f, 14});  // the training ground's fire pit
    seconds(4);
    Vec3 at = playerAt();
    // The player was placed at x 8, z 14, so this distance starts at 0 and height plays no part in
    // it.
    float fromFire = glm::length(Vec3{at.x - 8, 0, at.z - 14});
    EXPECT_GT(fromFire, 1.5f) << "out of the 3 m pit";
    EXPECT_GT(hud->Health, 0);
}

TEST_F(AutoplayBotTest, ConfirmsADialogueOnceItIsTyped) {
    Scene& scene = *engine->activeScene();
    ui::Canvas& canvas = ui::createCanvas(scene, "Dialogue Canvas", 5);
    GameObject& box =
        ui::createPanel(canvas.gameObject(), "Message", {0, 0}, {900, 500}).gameObject();
    box.addComponent<AudioSource>();
    auto& message = box.addComponent<Message>();
    message.vol = &scene.create("Post").addComponent<PostProcessVolume>();
    message.text = &ui::createText(box, "Line", "", {0, 60}, {800, 200}, 36);
    message.Dialogue = {{"Hold the street.", AudioClip::silence("voice", 0.5)}};
    ui::Button& ok = ui::createButton(box, "OK Button", "OK", {0, -160}, {300, 120});
    ok.onClick.add([&message] { message.ok(); });
    box.setActive(true);
    frames(2);
    // The open dialogue stops game time, so the bot has to confirm it while the time scale is 0.
    ASSERT_EQ(Time::timeScale(), 0);
    seconds(0.5);
    EXPECT_TRUE(box.activeSelf()) << "not before the line is typed";
    seconds(3);
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // Dialogue holds a single line, so one confirmation brings the index to 1, past the end of the
    // list.
    EXPECT_EQ(message.curdg, 1);
}

TEST_F(AutoplayBotTest, LetsGoOfTheScreenWhenTheMissionIsOver) {
    Vec3 ahead = playerAt() + player->transform().forward() * 6.0f;
    ahead.y = 0.9f;
    dummyZombie(ahead);
    seconds(1);
    auto* ui = engine->system<ui::UiSystem>();
    // Without a finger down at this point, the zero count after the game over would prove nothing.
    ASSERT_GT(ui->pressCount(), 0) << "walking and aiming hold fingers down";
    hud->gameOver(false);
    frames(3);
    EXPECT_EQ(ui->pressCount(), 0);
    EXPECT_TRUE(outcome->ended());
}

}  // namespace
}  // namespace ob::game::test
