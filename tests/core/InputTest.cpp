// Input: button edges last one frame, device names map keys and pad, touches go through phases.
#include <cmath>
#include <functional>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Device state outlives the poll that set it: a key pressed in one frameWith() stays held through
// later frames until another poll releases it. Tests that press several keys in turn have to
// release them.
class InputTest : public EngineFixture {
  protected:
    InputTest() { in().setBindings(bindings()); }
    // A small table of this test's own: one axis on two key pairs and a stick,
    // one button on a key and a pad button.
    static InputBindings bindings() {
        InputBindings b;
        // An axis lists its negative keys, then its positive keys, then its stick: "a" or "left"
        // gives -1 on Steer, "d" or "right" gives 1.
        b.axes = {{"Steer", {"a", "left"}, {"d", "right"}, "leftx"},
                  {"Lift", {"k"}, {"i"}, "righty"}};
        b.buttons = {{"Hop", {"space", "h"}, "a"}, {"Fire", {"f"}, "righttrigger"}};
        return b;
    }
    // Runs one frame whose input poll does `poll`.
    void frameWith(std::function<void(Input&)> poll) {
        // The poller is removed again after its single frame, so later frames don't repeat the
        // change. It also lets callers capture locals by reference, as the poll is never run after
        // this function returns.
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    Input& in() { return engine->input(); }
};

// Four frames are traced: pressed (held and down), still held (held only), released (up), and idle
// (no edge). The second and fourth run without a poller, which shows that the edges expire by
// themselves.
TEST_F(InputTest, DeviceButtonEdgesLastOneFrame) {
    frameWith([](Input& i) { i.setKey("space", true); });
    EXPECT_TRUE(in().button("Hop"));
    EXPECT_TRUE(in().buttonDown("Hop"));
    frames(1);
    EXPECT_TRUE(in().button("Hop"));
    EXPECT_FALSE(in().buttonDown("Hop"));
    frameWith([](Input& i) { i.setKey("space", false); });
    EXPECT_TRUE(in().buttonUp("Hop"));
    frames(1);
    EXPECT_FALSE(in().buttonUp("Hop"));
}

TEST_F(InputTest, AxesCombineKeysAndPadSticks) {
    struct Case {
        const char* key;
        const char* axis;
        float expected;
    } cases[] = {{"d", "Steer", 1},     {"a", "Steer", -1}, {"right", "Steer", 1},
                 {"left", "Steer", -1}, {"i", "Lift", 1},   {"k", "Lift", -1}};
    for (const Case& c : cases) {
        frameWith([&](Input& i) { i.setKey(c.key, true); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), c.expected) << c.key;
        // Without this release the next row would fail: "d" still held at 1 and "a" at -1 would
        // cancel to 0.
        frameWith([&](Input& i) { i.setKey(c.key, false); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), 0) << c.key;
    }
    // Both keys of a pair cancel; the stick wins when it is deflected further.
    frameWith([](Input& i) {
        // The two keys come from different pairs on purpose, -1 from "a" and 1 from "right", so
        // cancelling has to work across the whole axis.
        i.setKey("a", true);
        i.setKey("right", true);
    });
    EXPECT_FLOAT_EQ(in().axis("Steer"), 0);
    // Both keys are still held and sum to 0, so a stick at -0.4 is deflected further and decides
    // the value.
    frameWith([](Input& i) { i.setPadAxis("leftx", -0.4f); });
    EXPECT_FLOAT_EQ(in().axis("Steer"), -0.4f);
    frameWith([](Input& i) { i.setPadButton("righttrigger", true); });
    EXPECT_TRUE(in().buttonDown("Fire"));
}

TEST_F(InputTest, OnlyTheGivenBindingsReadTheDevices) {
    frameWith([](Input& i) {
        i.setKey("w", true);
        i.setKey("f", true);
    });
    EXPECT_FLOAT_EQ(in().axis("Vertical"), 0) << "no table names it";
    EXPECT_TRUE(in().button("Fire"));
    // The "f" key is still down at this point. Fire has to read as released because its binding is
    // gone, not because the key went up.
    in().setBindings({});
    frames(1);
    EXPECT_FALSE(in().button("Fire"));
    EXPECT_FLOAT_EQ(in().axis("Steer"), 0);
}

// "Pause" is in no binding of this table, so a device button set by name works without one. It is
// set once and stays held until it is set to false, with the down edge lasting a single frame.
TEST_F(InputTest, ScriptedDeviceOverridesGetEdgesToo) {
    frameWith([](Input& i) { i.setDeviceButton("Pause", true); });
    EXPECT_TRUE(in().buttonDown("Pause"));
    frames(1);
    EXPECT_FALSE(in().buttonDown("Pause"));
    EXPECT_TRUE(in().button("Pause"));
}

// A NaN axis would make every position computed from it NaN for good.
TEST_F(InputTest, NonFiniteAxisValuesReadAsZero) {
    const float hostile[] = {std::nanf(""), -std::nanf(""), INFINITY, -INFINITY};
    for (float v : hostile) {
        in().setVirtualAxis("Run", v);
        // NaN equals nothing, not even itself, so comparing with 0 also fails if a NaN slips
        // through.
        EXPECT_EQ(in().virtualAxis("Run"), 0) << v;
        frameWith([&](Input& i) {
            i.setDeviceAxis("Vertical", v);
            i.setPadAxis("leftx", v);
        });
        EXPECT_EQ(in().axis("Vertical"), 0) << v;
        EXPECT_EQ(in().axis("Horizontal"), 0) << v;
    }
}

// The virtual layer is written here outside any poll, and its values can be read at once: 3 is
// clamped to 1, and the button's down edge shows before a frame has run. The next frame ends the
// edge but keeps the button held.
TEST_F(InputTest, VirtualLayerClampsAndReportsEdges) {
    in().setVirtualAxis("Steer", 3);
    EXPECT_FLOAT_EQ(in().virtualAxis("Steer"), 1);
    EXPECT_FLOAT_EQ(in().virtualAxis("unknown"), 0);
    in().setVirtualButton("Fire", true);
    EXPECT_TRUE(in().virtualButtonDown("Fire"));
    frames(1);
    EXPECT_FALSE(in().virtualButtonDown("Fire"));
    EXPECT_TRUE(in().virtualButton("Fire"));
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesAndEndAfterOneFrame) {
    frameWith([](Input& i) { i.pointerDown(3, {100, 100}); });
    ASSERT_EQ(in().touches().size(), 1u);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::began);
    frameWith([](Input& i) { i.pointerMove(3, {110, 95}); });
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::moved);
    // The delta is the new position minus the last one: 110 - 100 = 10 and 95 - 100 = -5.
    EXPECT_EQ(in().touches()[0].deltaPosition, Vec2(10, -5));
    frames(1);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::stationary);
    frameWith([](Input& i) { i.pointerUp(3, {110, 95}); });
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::ended);
    // Three pointer calls have been made by now but one event is listed, so the list holds the
    // current frame's events and not the whole history.
    ASSERT_EQ(in().pointerEvents().size(), 1u);
    EXPECT_EQ(in().pointerEvents()[0].type, PointerEvent::Type::up);
    frames(1);
    EXPECT_TRUE(in().touches().empty());
}

}  // namespace
}  // namespace ob::test
