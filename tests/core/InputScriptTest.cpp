// Input scripts: every event kind parses and applies on its frame; bad lines name themselves.
#include "support/EngineFixture.h"

#include "platform/core/InputScript.h"

namespace ob::test {
namespace {

TEST(InputScriptTest, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 jump", "line 1: unknown event \"jump\""},
        {"\n# fine\nat x key a down", "line 3: expected \"at <frame>\" or \"at <seconds>s\""},
        {"at 1 touch down 0 1", "line 1: touch needs a phase, an id, x and y"},
        {"at 1 touch sideways 0 1 2", "line 1: touch phase must be down, move or up"},
        {"at 1 button Shoot maybe", "line 1: button needs a name and down or up"},
        {"at 1 axis Horizontal fast", "line 1: axis value must be a number from -1 to 1"},
        {"at 1 axis Horizontal", "line 1: axis needs a name and a number"},
        // Hostile numbers: non-finite or beyond what any script can mean.
        {"at 1 device axis Vertical nan", "line 1: axis value must be a number from -1 to 1"},
        {"at 1 axis Vertical inf", "line 1: axis value must be a number from -1 to 1"},
        {"at 1 axis Vertical 1e30", "line 1: axis value must be a number from -1 to 1"},
        {"at 1 touch down 1e20 1 2", "line 1: touch id must be a whole number from 0 to 1048576"},
        {"at 1 touch down -1 1 2", "line 1: touch id must be a whole number from 0 to 1048576"},
        {"at 1 touch down 1 1e20 2", "line 1: touch x and y must be a number from -1e+06 to 1e+06"},
        {"at 1 touch move 1 5 nan", "line 1: touch x and y must be a number from -1e+06 to 1e+06"},
        {"at nan key a down", "line 1: expected \"at <frame>\" or \"at <seconds>s\""},
        {"at infs key a down", "line 1: expected \"at <frame>\" or \"at <seconds>s\""},
        {"at 1e300 key a down", "line 1: expected \"at <frame>\" or \"at <seconds>s\""},
        {"at 1 key a down extra", "line 1: unexpected \"extra\""},
        {"at -3 key a down", "line 1: expected \"at <frame>\" or \"at <seconds>s\""},
        {"at 1 gyro 0.5 1", "line 1: gyro needs x, y and z, each a number from -50 to 50"},
        {"at 1 gyro 0 nan 0", "line 1: gyro needs x, y and z, each a number from -50 to 50"},
        {"at 1 gyro 0 0 900", "line 1: gyro needs x, y and z, each a number from -50 to 50"},
        {"at 1 pad trigger a down", "line 1: pad needs axis or button"},
        {"at 1 pad axis leftx 2", "line 1: axis value must be a number from -1 to 1"},
    };
    for (const Case& c : cases) {
        // Declared afresh for each row, so a message left by an earlier row can't make a later one
        // pass.
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Feeds a parsed script to a running engine. The script lives in the fixture because the poller
// captures this and goes back to the script on later frames, long after play() has returned.
class InputScriptRun : public EngineFixture {
  protected:
    // A parse failure ends only this function, since a fatal assertion returns from the function
    // it stands in. The calling test then carries on with no poller installed by this call, so
    // read the parse error first when several checks fail together.
    void play(const char* text) {
        std::string error;
        auto parsed = InputScript::parse(text, error);
        ASSERT_TRUE(parsed) << error;
        script = std::move(*parsed);
        // Both clocks are passed in on each poll because a line may name either a frame ("at 2")
        // or a moment in seconds ("at 0.1s").
        engine->setInputPoller([this](Input& in) {
            script.apply(in, engine->time().frameCount, engine->time().realTime);
        });
    }
    InputScript script;
};

// The lines are not in time order: the one for 0.1 s stands third but is due at frame 6, after the
// lines for frames 4 and 5. A line that is still waiting must not hold back those below it.
// Underscores in names stand for spaces, so left_shift reaches the key "left shift" and Dial_2 the
// axis "Dial 2".
TEST_F(InputScriptRun, EventsApplyOnTheirFrameOrSecond) {
    play(
        "at 2 key left_shift down\n"
        "at 3 axis Dial_2 0.5\n"
        "at 0.1s device button Hop down\n"
        "at 4 touch down 7 10 20\n"
        "at 5 touch up 7 12 20\n"
        "at 5 button Fire down\n");
    engine->input().setBindings({{}, {{"Boost", {"left shift"}, ""}}});
    frames(1);
    // This is frame 1 and the key line is for frame 2, so an event applied one frame early would
    // show here.
    EXPECT_FALSE(engine->input().button("Boost"));
    frames(1);
    EXPECT_TRUE(engine->input().buttonDown("Boost"));
    frames(1);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Dial 2"), 0.5f);
    frames(1);
    EXPECT_EQ(engine->input().touches().size(), 1u);
    frames(1);
    // An ended touch stays in the list for the frame in which it ends, which is why index 0 is
    // still valid here.
    EXPECT_EQ(engine->input().touches()[0].phase, TouchPhase::ended);
    // Plain "button" and "axis" lines go to the virtual layer and are read through the virtual
    // calls, while "device button" lines are read through button(), like Hop below.
    EXPECT_TRUE(engine->input().virtualButtonDown("Fire"));
    frames(1);
    EXPECT_TRUE(engine->input().button("Hop"));  // 0.1 s passed at frame 6
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptRun, GyroAndGamepadLinesDriveTheirDevices) {
    play(
        "at 2 gyro 0.5 -1.25 0\n"
        "at 3 pad axis leftx -0.75\n"
        "at 4 touch down 1 10 10\n"
        "at 5 pad button a down\n"
        "at 6 gyro 0 0 0\n");
    // Neither binding has a key, so only the pad lines of the script can move "Sideways" or press
    // "Hop".
    engine->input().setBindings({{{"Sideways", {}, {}, "leftx"}}, {{"Hop", {}, "a"}}});
    const Input& in = engine->input();
    frames(2);
    EXPECT_EQ(in.gyro(), Vec3(0.5f, -1.25f, 0));
    EXPECT_FALSE(in.gamepadInUse()) << "a gyroscope is not a gamepad";
    frames(1);
    EXPECT_FLOAT_EQ(in.axis("Sideways"), -0.75f);
    EXPECT_TRUE(in.gamepadInUse());
    frames(1);
    EXPECT_FALSE(in.gamepadInUse()) << "a finger is back on the screen";
    frames(1);
    EXPECT_TRUE(in.button("Hop"));
    // No line lifts the finger put down at frame 4, so the pad counts as in use again because it
    // was used last, not because the touch has gone.
    EXPECT_TRUE(in.gamepadInUse());
    EXPECT_EQ(in.gyro(), Vec3(0.5f, -1.25f, 0)) << "a reading holds until the next";
    frames(1);
    EXPECT_EQ(in.gyro(), Vec3(0));
}

}  // namespace
}  // namespace ob::test
