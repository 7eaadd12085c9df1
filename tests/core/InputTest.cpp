// Input: button edges last one frame, device names map keys and pad, touches go through phases.
#include <cmath>
#include <functional>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

class InputTest : public EngineFixture {
  protected:
    // Runs one frame whose input poll does `poll`.
    void frameWith(std::function<void(Input&)> poll) {
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    Input& in() { return engine->input(); }
};

TEST_F(InputTest, DeviceButtonEdgesLastOneFrame) {
    frameWith([](Input& i) { i.setKey("space", true); });
    EXPECT_TRUE(in().button("Jump"));
    EXPECT_TRUE(in().buttonDown("Jump"));
    frames(1);
    EXPECT_TRUE(in().button("Jump"));
    EXPECT_FALSE(in().buttonDown("Jump"));
    frameWith([](Input& i) { i.setKey("space", false); });
    EXPECT_TRUE(in().buttonUp("Jump"));
    frames(1);
    EXPECT_FALSE(in().buttonUp("Jump"));
}

TEST_F(InputTest, AxesCombineKeysAndPadSticks) {
    struct Case {
        const char* key;
        const char* axis;
        float expected;
    } cases[] = {{"d", "Horizontal", 1},   {"a", "Horizontal", -1}, {"w", "Vertical", 1},
                 {"down", "Vertical", -1}, {"l", "Axis 4", 1},      {"k", "Axis 14", -1}};
    for (const Case& c : cases) {
        frameWith([&](Input& i) { i.setKey(c.key, true); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), c.expected) << c.key;
        frameWith([&](Input& i) { i.setKey(c.key, false); });
        EXPECT_FLOAT_EQ(in().axis(c.axis), 0) << c.key;
    }
    frameWith([](Input& i) { i.setPadAxis("leftx", -0.4f); });
    EXPECT_FLOAT_EQ(in().axis("Horizontal"), -0.4f);
    frameWith([](Input& i) { i.setPadButton("righttrigger", true); });
    EXPECT_TRUE(in().buttonDown("Shoot"));
}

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
        EXPECT_EQ(in().virtualAxis("Run"), 0) << v;
        frameWith([&](Input& i) {
            i.setDeviceAxis("Vertical", v);
            i.setPadAxis("leftx", v);
        });
        EXPECT_EQ(in().axis("Vertical"), 0) << v;
        EXPECT_EQ(in().axis("Horizontal"), 0) << v;
    }
}

TEST_F(InputTest, VirtualLayerClampsAndReportsEdges) {
    in().setVirtualAxis("Horizontal", 3);
    EXPECT_FLOAT_EQ(in().virtualAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(in().virtualAxis("unknown"), 0);
    in().setVirtualButton("Shoot", true);
    EXPECT_TRUE(in().virtualButtonDown("Shoot"));
    frames(1);
    EXPECT_FALSE(in().virtualButtonDown("Shoot"));
    EXPECT_TRUE(in().virtualButton("Shoot"));
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesAndEndAfterOneFrame) {
    frameWith([](Input& i) { i.pointerDown(3, {100, 100}); });
    ASSERT_EQ(in().touches().size(), 1u);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::began);
    frameWith([](Input& i) { i.pointerMove(3, {110, 95}); });
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::moved);
    EXPECT_EQ(in().touches()[0].deltaPosition, Vec2(10, -5));
    frames(1);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::stationary);
    frameWith([](Input& i) { i.pointerUp(3, {110, 95}); });
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::ended);
    ASSERT_EQ(in().pointerEvents().size(), 1u);
    EXPECT_EQ(in().pointerEvents()[0].type, PointerEvent::Type::up);
    frames(1);
    EXPECT_TRUE(in().touches().empty());
}

}  // namespace
}  // namespace ob::test
