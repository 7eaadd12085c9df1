// The game's keyboard and pad bindings, as installed with the game's services.
#include "game/stage/GameServices.h"
#include "game/vocabulary/GameBindings.h"
#include "support/EngineFixture.h"

namespace ob::game::test {
namespace {

// Installs the game's services on a test engine, then feeds raw key and pad states in and reads
// named axes and buttons back out. Each case goes through frameWith, which lets a poller set
// device state for one frame, after which the test reads the engine's input. Presses are undone by
// a second frame, so one row of a table cannot leak into the next.
class GameBindingsTest : public ob::test::EngineFixture {
  protected:
    GameBindingsTest() { installServices(*engine); }
    // The poller is swapped for an empty one after its frame, since the lambdas capture loop
    // variables by reference and must not outlive the call.
    void frameWith(std::function<void(Input&)> poll) {
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    Input& in() { return engine->input(); }
};

TEST_F(GameBindingsTest, KeysDriveTheGamesAxes) {
    struct Case {
        const char* key;
        const char* axis;
        float expected;
    } cases[] = {{"d", "Horizontal", 1},     {"a", "Horizontal", -1}, {"right", "Horizontal", 1},
                 {"left", "Horizontal", -1}, {"w", "Vertical", 1},    {"down", "Vertical", -1},
                 {"l", "Axis 4", 1},         {"j", "Axis 4", -1},     {"i", "Axis 14", 1},
                 {"k", "Axis 14", -1}};
    for (const Case& c : cases) {
        frameWith([&](Input& i) { i.setKey(c.key, true); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), c.expected) << c.key;
        frameWith([&](Input& i) { i.setKey(c.key, false); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), 0) << c.key;
    }
    // All keys are up by now, so 0.6 can only come from the stick; it must arrive unrounded,
    // unlike the full 1 or -1 of a key.
    frameWith([](Input& i) { i.setPadAxis("lefty", 0.6f); });
    EXPECT_FLOAT_EQ(in().axis("Vertical"), 0.6f);
}

TEST_F(GameBindingsTest, KeysAndPadButtonsPressTheGamesButtons) {
    struct Case {
        const char* button;
        const char* key;
        const char* pad;
    } cases[] = {{"Jump", "space", "a"},
                 {"Crouch", "left ctrl", "b"},
                 {"Action", "e", "rightshoulder"},
                 {"Shoot", "return", "righttrigger"},
                 {"aim", "q", "lefttrigger"},
                 {"run", "left shift", "leftstick"},
                 {"Reload", "r", "x"},
                 {"Melee", "v", "leftshoulder"},
                 {"Change", "1", "y"}};
    for (const Case& c : cases) {
        frameWith([&](Input& i) { i.setKey(c.key, true); });
        EXPECT_TRUE(in().buttonDown(c.button)) << c.key;
        frameWith([&](Input& i) { i.setKey(c.key, false); });
        // The key is released a frame earlier, so the pad has to produce its own fresh press for
        // buttonDown.
        frameWith([&](Input& i) { i.setPadButton(c.pad, true); });
        EXPECT_TRUE(in().buttonDown(c.button)) << c.pad;
        frameWith([&](Input& i) { i.setPadButton(c.pad, false); });
        EXPECT_FALSE(in().button(c.button)) << c.button;
    }
}

}  // namespace
}  // namespace ob::game::test
