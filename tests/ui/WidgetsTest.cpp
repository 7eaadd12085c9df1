// Widgets: slider drag and rounding, toggles, dropdowns, scroll areas and
// gamepad navigation.
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ob::test {
namespace {

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, SliderFollowsTheFingerAndReportsChanges) {
    // Track from x 660 to 1260 at y 540 (handle area fills the slider).
    ui::Slider& s = ui::createSlider(root(), "volume", {0, 0}, {600, 60}, 0, 10, 5);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    EXPECT_EQ(s.value(), 5);
    EXPECT_NEAR(s.handleRect->anchorMin.x, 0.5f, 1e-6f);

    down(0, {810, 540});  // a quarter of the way, off the handle: jumps there
    EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
    move(0, {1500, 540});  // dragged past the end: clamps
    EXPECT_EQ(s.value(), 10);
    EXPECT_NEAR(s.fillRect->anchorMax.x, 1, 1e-6f);
    move(0, {660, 900});  // only the track's axis counts
    EXPECT_EQ(s.value(), 0);
    up(0, {660, 900});
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 0}));

    // Whole numbers round, and setting the same value again says nothing.
    s.setWholeNumbers(true);
    down(0, {660 + 600 * 0.46f, 540});
    EXPECT_EQ(s.value(), 5);
    up(0, {660 + 600 * 0.46f, 540});
    seen.clear();
    s.setValue(5.2f);
    EXPECT_TRUE(seen.empty());
    s.setValueWithoutNotify(8);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(s.value(), 8);
}

TEST_F(WidgetsTest, GrabbingTheHandleDoesNotMakeItJump) {
    ui::Slider& s = ui::createSlider(root(), "s", {0, 0}, {600, 60}, 0, 1, 0.5f);
    down(0, {970, 540});  // on the handle, 10 px right of its centre
    EXPECT_NEAR(s.value(), 0.5f, 1e-5f);
    move(0, {1030, 540});  // 60 px of a 600 px track
    EXPECT_NEAR(s.value(), 0.6f, 1e-5f);
    up(0, {1030, 540});
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndItsMarkFollows) {
    ui::Toggle& t = ui::createToggle(root(), "vibration", "Vibration", {0, 0}, {400, 60}, false);
    std::vector<bool> seen;
    t.onValueChanged.add([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(t.graphic->enabled());
    tap(0, {960, 540});  // on the label
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->enabled());
    tap(0, {780, 540});  // on the box
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    t.interactable = false;
    tap(0, {780, 540});
    EXPECT_FALSE(t.isOn());
}

TEST_F(WidgetsTest, DropdownOpensAListPicksAnOptionAndClosesOnAnOutsidePress) {
    ui::Dropdown& d = ui::createDropdown(root(), "quality", {"Low", "Medium", "High", "Ultra"},
                                         {0, 300}, {400, 80});
    std::vector<int> seen;
    d.onValueChanged.add([&](int v) { seen.push_back(v); });
    EXPECT_EQ(d.captionText->text, "Low");

    tap(0, {960, 840});
    ASSERT_TRUE(d.isExpanded());
    ASSERT_EQ(d.optionButtons().size(), 4u);
    // Items hang below the dropdown, 80 px each: "High" is the third.
    tap(0, {960, 800 - 80 * 2 - 40});
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText->text, "High");

    tap(0, {960, 840});
    ASSERT_TRUE(d.isExpanded());
    tap(0, {100, 100});  // outside: closes, value kept
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{2}));
    frames(1);
    EXPECT_EQ(root().findChild("Dropdown List"), nullptr);  // the list is gone
    d.setValue(9);                                          // out of range: clamped
    EXPECT_EQ(d.value(), 3);
}

TEST_F(WidgetsTest, ScrollAreaDragsItsContentClipsItAndStillClicksItsButtons) {
    // A 400 tall viewport at y 340..740 over 1000 units of content.
    ui::ScrollRect& s = ui::createScrollView(root(), "list", {0, 0}, {600, 400}, 1000);
    GameObject& content = s.content->gameObject();
    int clicked = -1;
    for (int i = 0; i < 10; ++i) {
        ui::Button& b =
            ui::createButton(content, "row", "Row", {0, -50 - 100.0f * i}, {500, 90}, {0.5f, 1});
        b.onClick.add([&clicked, i] { clicked = i; });
    }
    EXPECT_EQ(s.verticalNormalizedPosition(), 1);

    tap(0, {960, 650});  // the first row
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(ui->pointerTargetAt({960, 250}), nullptr);  // rows below the viewport are clipped

    // Dragging up from a row scrolls and does not click it.
    clicked = -1;
    down(0, {960, 420});
    move(0, {960, 440});  // past the drag threshold: the scroll area takes over
    move(0, {960, 700});
    up(0, {960, 700});
    EXPECT_EQ(clicked, -1);
    EXPECT_NEAR(s.content->anchoredPosition.y, 280, 1e-3f);
    // Dragged far past the end, it stops with the content's bottom on the viewport's.
    down(0, {960, 420});
    for (float y : {440.0f, 900.0f, 1500.0f}) move(0, {960, y});
    up(0, {960, 1500});
    EXPECT_NEAR(s.content->anchoredPosition.y, 600, 1e-3f);
    EXPECT_NEAR(s.verticalNormalizedPosition(), 0, 1e-5f);

    // The clip rectangle reaches the draw list.
    ui->buildDrawList();
    int clipped = 0;
    for (const Quad2D& q : ui->drawList().quads)
        if (q.clip == Vec4(660, 340, 1260, 740)) ++clipped;
    EXPECT_GT(clipped, 10);
}

class NavigationTest : public UiFixture {
  protected:
    NavigationTest() {
        canvas->navigable = true;
        for (int i = 0; i < 3; ++i) {
            ui::Button& b = ui::createButton(root(), "b", "B", {0, 200.0f - 200 * i}, {300, 100});
            b.onClick.add([this, i] { pressed.push_back(i); });
            buttons.push_back(&b);
        }
    }
    void key(const char* name, bool held) {
        frameWith([=](Input& in) { in.setKey(name, held); });
    }
    std::vector<ui::Button*> buttons;
    std::vector<int> pressed;
};

TEST_F(NavigationTest, StickOrKeysMoveTheSelectionAndSubmitPresses) {
    EXPECT_EQ(ui->selected(), nullptr);
    key("down", true);  // the first move selects the top widget
    EXPECT_EQ(ui->selected(), buttons[0]);
    key("down", false);
    key("down", true);
    EXPECT_EQ(ui->selected(), buttons[1]);
    // Held: repeats after the delay, then at the interval.
    seconds(0.3);
    EXPECT_EQ(ui->selected(), buttons[1]);
    seconds(0.15);
    EXPECT_EQ(ui->selected(), buttons[2]);
    key("down", false);
    key("return", true);
    key("return", false);
    key("space", true);  // the submit button submits too
    key("space", false);
    EXPECT_EQ(pressed, (std::vector<int>{2, 2}));
    // The selection shows in the amber accent.
    EXPECT_EQ(buttons[2]->targetGraphic->tint(), buttons[2]->selectedColor);

    // A touch anywhere drops the gamepad focus.
    tap(0, {10, 10});
    EXPECT_EQ(ui->selected(), nullptr);
}

TEST_F(NavigationTest, CanvasesThatAreNotNavigableIgnoreTheMovementKeys) {
    canvas->navigable = false;
    key("w", true);
    key("space", true);
    EXPECT_EQ(ui->selected(), nullptr);
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace ob::test
