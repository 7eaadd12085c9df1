// On-screen controls: joysticks, touch buttons, the fire drag stick and the look
// area, alone and with several fingers at once.
#include "UiFixture.h"
#include "platform/ui/DragStick.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchLookArea.h"

namespace ob::test {
namespace {

class ControlsTest : public UiFixture {
  protected:
    // A fixed joystick ring of radius 100 centred at (300, 300) with a knob.
    ui::Joystick& fixedStick() {
        auto& ring = ui::createImage(root(), "stick", {300, 300}, {200, 200}, Vec4(1), {0, 0});
        ring.rectTransform()->pivot = kCentre;
        auto& knob = ui::createImage(ring.gameObject(), "knob", {0, 0}, {80, 80});
        auto& j = ring.gameObject().addComponent<ui::Joystick>();
        j.handle = knob.rectTransform();
        return j;
    }
    ui::TouchButton& button(const char* name, Vec2 pos, const char* axisName, float pressed,
                            float released) {
        auto& img = ui::createImage(root(), name, pos, {160, 160}, Vec4(1), {0, 0});
        auto& b = img.gameObject().addComponent<ui::TouchButton>();
        b.axisName = axisName;
        b.pressedValue = pressed;
        b.releasedValue = released;
        return b;
    }
    // A drag stick on `img` that holds "Press" and reports its drag on "DragX" / "DragY".
    static ui::DragStick& dragStick(ui::Image& img) {
        auto& stick = img.gameObject().addComponent<ui::DragStick>();
        stick.holdAxis = "Press";
        stick.horizontalAxis = "DragX";
        stick.verticalAxis = "DragY";
        return stick;
    }
    static constexpr Vec2 kCentre{0.5f, 0.5f};
};

TEST_F(ControlsTest, FixedJoystickReadsZeroAtDeadCentreAndOneAtTheRim) {
    ui::Joystick& j = fixedStick();
    struct Case {
        Vec2 finger;
        float h, v;
    } cases[] = {
        {{300, 300}, 0, 0},                       // dead centre
        {{400, 300}, 1, 0},                       // right rim
        {{300, 200}, 0, -1},                      // bottom rim
        {{350, 300}, 0.5f, 0},                    // half way
        {{600, 300}, 1, 0},                       // beyond the rim stays at 1
        {{200, 400}, -0.70710678f, 0.70710678f},  // diagonal rim: inside the circle
    };
    down(0, {300, 300});
    for (const Case& c : cases) {
        move(0, c.finger);
        EXPECT_NEAR(j.horizontal(), c.h, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(j.vertical(), c.v, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(axis("Horizontal"), c.h, 1e-4f);
        EXPECT_NEAR(axis("Vertical"), c.v, 1e-4f);
    }
    // The knob follows, at most one radius out (canvas units).
    auto* knob = j.handle.get();
    EXPECT_NEAR(knob->anchoredPosition.x, -70.710678f, 1e-3f);
    up(0, {200, 400});
    EXPECT_EQ(j.value(), Vec2(0));
    EXPECT_EQ(axis("Horizontal"), 0);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0));
}

TEST_F(ControlsTest, FloatingJoystickAppearsWhereTheFingerLands) {
    auto& zone = ui::createImage(root(), "zone", {0, 0}, {960, 1080}, Vec4(0), {0, 0});
    auto& ring = ui::createImage(zone.gameObject(), "ring", {0, 0}, {200, 200}, Vec4(1), {0, 0});
    ring.rectTransform()->pivot = {0.5f, 0.5f};
    auto& j = zone.gameObject().addComponent<ui::Joystick>();
    j.mode = ui::Joystick::Mode::floating;
    j.background = ring.rectTransform();
    frames(1);
    EXPECT_FALSE(ring.gameObject().activeSelf());

    down(2, {500, 400});
    EXPECT_TRUE(ring.gameObject().activeSelf());
    ui::Rect r = ring.rectTransform()->screenRect();
    EXPECT_NEAR(r.center().x, 500, 1e-3f);
    EXPECT_NEAR(r.center().y, 400, 1e-3f);
    EXPECT_EQ(j.value(), Vec2(0));  // landing is dead centre
    move(2, {500, 500});
    EXPECT_NEAR(axis("Vertical"), 1, 1e-5f);
    up(2, {500, 500});
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_EQ(axis("Vertical"), 0);
}

TEST_F(ControlsTest, TouchButtonsRestAtTheirReleasedValueAndDriveVirtualButtons) {
    ui::TouchButton& aim = button("aim", {1500, 100}, "Aim", 1, -1);
    frames(1);
    EXPECT_EQ(axis("Aim"), -1);  // the aim axis rests at -1, so sprint is allowed
    auto& jumpImg = ui::createImage(root(), "jump", {1700, 100}, {160, 160}, Vec4(1), {0, 0});
    auto& jump = jumpImg.gameObject().addComponent<ui::TouchButton>();
    jump.buttonName = "jump";

    down(0, {1580, 180});
    EXPECT_EQ(axis("Aim"), 1);
    EXPECT_TRUE(aim.pressed());
    down(1, {1780, 180});
    EXPECT_TRUE(engine->input().virtualButtonDown("jump"));
    frames(1);
    EXPECT_TRUE(engine->input().virtualButton("jump"));
    EXPECT_FALSE(engine->input().virtualButtonDown("jump"));
    up(1, {10, 10});  // lifted far away: still released
    EXPECT_FALSE(engine->input().virtualButton("jump"));
    EXPECT_TRUE(engine->input().virtualButtonUp("jump"));

    // Hiding a held control lets go of it.
    aim.gameObject().setActive(false);
    EXPECT_EQ(axis("Aim"), -1);
    up(0, {1580, 180});
    EXPECT_EQ(axis("Aim"), -1);
}

TEST_F(ControlsTest, SeveralFingersOnSeveralControlsReleaseInAnyOrder) {
    ui::Joystick& stick = fixedStick();
    ui::TouchButton& run = button("run", {1300, 100}, "Run", 1, 0);
    ui::TouchButton& aim = button("aim", {1500, 100}, "Aim", 1, -1);
    auto& fireImg = ui::createImage(root(), "fire", {1700, 400}, {160, 160}, Vec4(1), {0, 0});
    auto& fire = dragStick(fireImg);

    // Four fingers land in one frame, in this order.
    frameWith([](Input& in) {
        in.pointerDown(0, {300, 300});
        in.pointerDown(1, {1380, 180});
        in.pointerDown(2, {1580, 180});
        in.pointerDown(3, {1780, 480});
    });
    frameWith([](Input& in) {
        in.pointerMove(0, {400, 300});
        in.pointerMove(3, {1830, 480});
    });
    EXPECT_EQ(axis("Horizontal"), 1);
    EXPECT_EQ(axis("Run"), 1);
    EXPECT_EQ(axis("Aim"), 1);
    EXPECT_EQ(axis("Press"), 1);
    EXPECT_NEAR(axis("DragX"), 0.5f, 1e-5f);
    EXPECT_EQ(ui->pressCount(), 4);

    // Lifts out of order; each lift frees only its own control.
    up(2, {1580, 180});
    EXPECT_EQ(axis("Aim"), -1);
    EXPECT_EQ(axis("Run"), 1);
    EXPECT_EQ(axis("Horizontal"), 1);
    EXPECT_EQ(axis("Press"), 1);
    up(0, {900, 900});
    EXPECT_EQ(axis("Horizontal"), 0);
    EXPECT_EQ(axis("Press"), 1);
    EXPECT_EQ(axis("Run"), 1);
    // A new finger on the joystick while others still hold.
    down(4, {300, 200});
    EXPECT_EQ(axis("Vertical"), -1);  // landed on the bottom rim
    frameWith([](Input& in) {
        in.pointerUp(3, {1830, 480});
        in.pointerUp(1, {1380, 180});
    });
    EXPECT_EQ(axis("Press"), 0);
    EXPECT_EQ(axis("DragX"), 0);
    EXPECT_EQ(axis("Run"), 0);
    up(4, {300, 200});
    EXPECT_FALSE(stick.pressed() || run.pressed() || aim.pressed() || fire.pressed());
    EXPECT_EQ(ui->pressCount(), 0);
    EXPECT_EQ(axis("Vertical"), 0);
}

TEST_F(ControlsTest, DragStickClampsEachAxisAndReturnsToItsRestPoint) {
    auto& img = ui::createImage(root(), "fire", {1600, 400}, {160, 160}, Vec4(1), {0, 0});
    auto& fire = dragStick(img);
    auto* rt = img.rectTransform();
    down(0, {1680, 480});
    move(0, {1680 + 400, 480 - 50});
    EXPECT_EQ(axis("DragX"), 1);  // at the edge: the look keeps turning
    EXPECT_NEAR(axis("DragY"), -0.5f, 1e-5f);
    EXPECT_NEAR(rt->anchoredPosition.x, 1700, 1e-3f);  // followed the finger within range
    up(0, {1680, 480});
    EXPECT_EQ(rt->anchoredPosition, Vec2(1600, 400));
    EXPECT_EQ(axis("DragX"), 0);

    // Moved by the layout, then re-centred: the new place is its rest point.
    rt->anchoredPosition = {1200, 300};
    fire.recenter();
    down(0, {1280, 380});
    move(0, {1300, 380});
    up(0, {1300, 380});
    EXPECT_EQ(rt->anchoredPosition, Vec2(1200, 300));
}

TEST_F(ControlsTest, LookAreaMeasuresThisFramesMovementAndTheLatestFingerTakesItOver) {
    auto& img = ui::createImage(root(), "look", {960, 0}, {960, 1080}, Vec4(0), {0, 0});
    auto& look = img.gameObject().addComponent<ui::TouchLookArea>();
    down(0, {1200, 500});
    EXPECT_TRUE(look.pressed());
    EXPECT_EQ(look.touchDelta(), Vec2(0));
    frameWith([](Input& in) {
        in.pointerMove(0, {1210, 495});
        in.pointerMove(0, {1215, 490});
    });
    EXPECT_EQ(look.touchDelta(), Vec2(15, -10));  // both moves of the frame
    frames(1);
    EXPECT_EQ(look.touchDelta(), Vec2(0));  // no movement this frame

    down(1, {1500, 500});  // a second finger takes over
    EXPECT_EQ(look.pointerId(), 1);
    move(0, {1300, 490});
    EXPECT_EQ(look.touchDelta(), Vec2(0));  // the old finger no longer looks
    move(1, {1520, 500});
    EXPECT_EQ(look.touchDelta(), Vec2(20, 0));
    int released = 0;
    look.onReleased.add([&] { ++released; });
    up(0, {1300, 490});  // any finger that pressed it releases it
    EXPECT_FALSE(look.pressed());
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace ob::test
