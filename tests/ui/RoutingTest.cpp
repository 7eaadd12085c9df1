// Pointer routing: the topmost widget under each finger gets it; canvases,
// canvas groups and labels shape what is on top; lifts release wherever they are.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace ob::test {
namespace {

// Records the pointer callbacks an object receives.
class Recorder : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void onPointerDown(const PointerEvent& e) override { add("down", e); }
    void onPointerUp(const PointerEvent& e) override { add("up", e); }
    void onPointerDrag(const PointerEvent& e) override { add("drag", e); }
    void onPointerClick(const PointerEvent& e) override { add("click", e); }

  private:
    void add(const char* what, const PointerEvent& e) {
        log->push_back(gameObject().name() + " " + what + " " + std::to_string(e.pointerId));
    }
};

class RoutingTest : public UiFixture {
  protected:
    // A recording image widget.
    GameObject& widget(GameObject& parent, std::string name, Vec2 pos, Vec2 size) {
        auto& img = ui::createImage(parent, std::move(name), pos, size);
        img.gameObject().addComponent<Recorder>().log = &log;
        return img.gameObject();
    }
    std::vector<std::string> log;
};

TEST_F(RoutingTest, TheLaterSiblingAndTheHigherCanvasAreOnTop) {
    widget(root(), "back", {0, 0}, {400, 400});
    widget(root(), "front", {100, 0}, {400, 400});
    tap(0, {960, 540});  // inside both: the later sibling wins
    tap(0, {800, 540});  // only the back one
    EXPECT_EQ(log, (std::vector<std::string>{"front down 0", "front up 0", "front click 0",
                                             "back down 0", "back up 0", "back click 0"}));

    // A higher canvas covers both, even though it was created first in no particular order.
    log.clear();
    ui::Canvas& top = ui::createCanvas(scene(), "Top", 5);
    widget(top.gameObject(), "overlay", {0, 0}, {100, 100});
    ui::Canvas& low = ui::createCanvas(scene(), "Low", -1);
    widget(low.gameObject(), "under", {0, 0}, {1920, 1080});
    tap(1, {960, 540});
    tap(1, {100, 100});  // outside the old widgets and the overlay: the low canvas
    EXPECT_EQ(log, (std::vector<std::string>{"overlay down 1", "overlay up 1", "overlay click 1",
                                             "under down 1", "under up 1", "under click 1"}));
}

TEST_F(RoutingTest, PlainPanelsAndLabelsPassThePressToTheirWidgetOrSwallowIt) {
    // A label inside a button: the press goes up to the button.
    ui::Button& b = ui::createButton(root(), "button", "Play", {0, 0}, {300, 100});
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    auto& label = *b.gameObject().findChild("Text")->getComponent<ui::Text>();
    label.raycastTarget = true;
    tap(0, {960, 540});
    EXPECT_EQ(clicks, 1);

    // A plain panel over the button takes the finger; nothing below reacts.
    ui::createPanel(root(), "cover", {0, 0}, {500, 500});
    tap(0, {960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->pointerTargetAt({960, 540}), nullptr);
}

TEST_F(RoutingTest, CanvasGroupsThatDoNotBlockLetPointersThroughAndDisabledCanvasesToo) {
    widget(root(), "below", {0, 0}, {400, 400});
    ui::Canvas& hud = ui::createCanvas(scene(), "Hud", 1);
    GameObject& over = widget(hud.gameObject(), "over", {0, 0}, {400, 400});
    auto& group = over.addComponent<ui::CanvasGroup>();

    tap(0, {960, 540});
    group.blocksRaycasts = false;
    tap(0, {960, 540});
    group.blocksRaycasts = true;
    group.setEnabled(false);  // a disabled group has no effect
    tap(0, {960, 540});
    hud.setEnabled(false);  // the controls canvas switched off by the pause toggle
    tap(0, {960, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"over down 0", "over up 0", "over click 0",
                                             "below down 0", "below up 0", "below click 0",
                                             "over down 0", "over up 0", "over click 0",
                                             "below down 0", "below up 0", "below click 0"}));
}

TEST_F(RoutingTest, NonInteractableGroupsStillBlockButDisableButtons) {
    ui::Button& b = ui::createButton(root(), "button", "Go", {0, 0}, {300, 100});
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    b.gameObject().addComponent<ui::CanvasGroup>().interactable = false;
    tap(0, {960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.isInteractable());
    EXPECT_EQ(ui->pointerTargetAt({960, 540}), &b.gameObject());
}

TEST_F(RoutingTest, ALiftAnywhereReleasesWhatThatFingerPressedAndClicksOnlyOverIt) {
    widget(root(), "a", {-500, 0}, {200, 200});
    widget(root(), "b", {500, 0}, {200, 200});
    down(0, {460, 540});
    down(1, {1460, 540});
    move(0, {1460, 540});  // finger 0 slides over b: it still drives a
    up(0, {1460, 540});    // lifts over b: a is released, no click
    up(1, {1460, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"a down 0", "b down 1", "a drag 0", "a up 0", "b up 1",
                                             "b click 1"}));
    EXPECT_EQ(ui->pressCount(), 0);
}

TEST_F(RoutingTest, AFingerThatVanishesWithoutALiftIsReleased) {
    widget(root(), "a", {0, 0}, {200, 200});
    down(3, {960, 540});
    EXPECT_EQ(ui->pressedBy(3), root().findChild("a"));
    // The touch disappears from the device list without an up event (focus lost).
    engine->input().pointerUp(3, {960, 540});
    engine->input().beginFrame();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a down 3", "a up 3"}));
    EXPECT_EQ(ui->pressCount(), 0);
}

TEST_F(RoutingTest, InactiveObjectsAndDisabledImagesAreNotHit) {
    GameObject& top = widget(root(), "top", {0, 0}, {200, 200});
    widget(root(), "under", {0, 0}, {400, 400});
    ui::bringToFront(top);
    top.getComponent<ui::Image>()->setEnabled(false);
    tap(0, {960, 540});
    top.getComponent<ui::Image>()->setEnabled(true);
    tap(0, {960, 540});
    top.setActive(false);
    tap(0, {960, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"under down 0", "under up 0", "under click 0",
                                             "top down 0", "top up 0", "top click 0",
                                             "under down 0", "under up 0", "under click 0"}));
}

}  // namespace
}  // namespace ob::test
