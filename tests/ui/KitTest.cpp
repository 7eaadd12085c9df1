// The interface kit: modal dialog, draggable element, damage-direction indicator.
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DamageIndicator.h"
#include "platform/ui/DraggableElement.h"
#include "platform/ui/ModalDialog.h"

namespace ob::test {
namespace {

using KitTest = UiFixture;

TEST_F(KitTest, ModalDialogBlocksWhatIsBelowAndItsButtonsCloseAndAct) {
    int below = 0;
    ui::createButton(root(), "shop", "Shop", {0, 0}, {1920, 1080}).onClick.add([&] { ++below; });
    ui::ModalDialog& d = ui::ModalDialog::create(root());
    EXPECT_FALSE(d.isOpen());
    std::vector<std::string> done;
    d.show("Buy?", "Holographic sight for 500 gold",
           {{"Yes", [&] { done.push_back("yes"); }}, {"No", [&] { done.push_back("no"); }}});
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(d.titleText->text, "Buy?");
    ASSERT_EQ(d.buttons().size(), 2u);

    tap(0, {100, 100});  // on the backdrop: nothing below reacts, the dialog stays
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(d.isOpen());

    ui::Rect yes = d.buttons()[0]->gameObject().getComponent<ui::RectTransform>()->screenRect();
    EXPECT_LT(yes.center().x, 960);  // buttons in a row, centred
    tap(0, yes.center());
    EXPECT_EQ(done, (std::vector<std::string>{"yes"}));
    EXPECT_FALSE(d.isOpen());
    tap(0, {100, 100});  // closed: the screen below works again
    EXPECT_EQ(below, 1);
}

TEST_F(KitTest, ModalDialogKeepsGamepadNavigationInside) {
    canvas->navigable = true;
    ui::Button& outside = ui::createButton(root(), "outside", "Out", {0, 400}, {300, 100});
    ui::ModalDialog& d = ui::ModalDialog::create(root());
    d.show("Paused", "", {{"Resume", {}}, {"Quit", {}}});
    EXPECT_EQ(ui->selected(), d.buttons()[0]);
    frameWith([](Input& in) { in.setKey("up", true); });
    EXPECT_NE(ui->selected(), &outside);
    frameWith([](Input& in) {
        in.setKey("up", false);
        in.setKey("right", true);
    });
    EXPECT_EQ(ui->selected(), d.buttons()[1]);
}

TEST_F(KitTest, DraggableElementFollowsTheFingerAndCanBeKeptInsideTheCanvas) {
    auto& img = ui::createImage(root(), "jump", {1500, 200}, {200, 200}, Vec4(1), {0, 0});
    auto& drag = img.gameObject().addComponent<ui::DraggableElement>();
    auto* rt = img.rectTransform();
    int began = 0, ended = 0;
    drag.onBeginDrag.add([&] { ++began; });
    drag.onEndDrag.add([&] { ++ended; });

    down(0, {1550, 250});  // grabbed 50 units in from its corner
    move(0, {1000, 600});
    EXPECT_EQ(rt->anchoredPosition, Vec2(950, 550));
    move(0, {1900, 1070});  // free: it may leave the screen
    EXPECT_EQ(rt->anchoredPosition, Vec2(1850, 1020));
    up(0, {1900, 1070});

    drag.constrainToCanvas = true;
    down(0, {1900, 1070});
    move(0, {1950, 1100});
    EXPECT_EQ(rt->anchoredPosition, Vec2(1720, 880));  // its top-right corner on the screen's
    move(0, {-300, -300});
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, 0));
    up(0, {-300, -300});
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 2);
}

class DamageIndicatorTest : public UiFixture {
  protected:
    DamageIndicatorTest() {
        player = &scene().create("player");
        auto& area = ui::createStretched(root(), "indicator");
        indicator = &area.gameObject().addComponent<ui::DamageIndicator>();
        indicator->viewer = player;
        indicator->fadeDuration = 1;
    }
    GameObject& zombie(Vec3 at) {
        GameObject& z = scene().create("zombie");
        z.transform().setPosition(at);
        return z;
    }
    ui::IndicatorInfo hit(GameObject& sender) {
        ui::IndicatorInfo info;
        info.direction = sender.transform().position();
        info.sender = &sender;
        info.color = {1, 0, 0, 0};
        return info;
    }
    ui::Rect arrowRect(const GameObject& sender) {
        return indicator->arrowFor(&sender)->image->rectTransform()->screenRect();
    }
    GameObject* player = nullptr;
    ui::DamageIndicator* indicator = nullptr;
};

TEST_F(DamageIndicatorTest, OneArrowPerSenderPointingTowardItFromTheViewersFacing) {
    GameObject& ahead = zombie({0, 0, 10});
    GameObject& right = zombie({5, 0, 0});
    indicator->show(hit(ahead));
    indicator->show(hit(right));
    indicator->show(hit(right));  // a second hit refreshes, no new arrow
    frames(1);
    ASSERT_EQ(indicator->arrows().size(), 2u);

    // Ahead: above the centre, unturned. Right: right of the centre, turned clockwise.
    // The arrow's centre is pivotSize (20) plus half its length (45) out.
    EXPECT_NEAR(arrowRect(ahead).center().x, 960, 1e-3f);
    EXPECT_NEAR(arrowRect(ahead).center().y, 540 + 65, 1e-3f);
    EXPECT_NEAR(arrowRect(right).center().x, 960 + 65, 1e-3f);
    EXPECT_NEAR(arrowRect(right).center().y, 540, 1e-3f);
    EXPECT_NEAR(indicator->arrowFor(&right)->angle, 90, 1e-3f);
    const Quad2D* rightQuad = nullptr;
    for (const Quad2D& q : ui->drawList().quads)
        if (std::abs(q.min.x + q.max.x - 2 * (960 + 65)) < 1) rightQuad = &q;
    ASSERT_NE(rightQuad, nullptr);
    EXPECT_NEAR(std::fmod(rightQuad->rotationDegrees + 360, 360), 270, 1e-3f);
    EXPECT_EQ(rightQuad->color, Vec4(1, 0, 0, 1));  // the record's zero alpha is not used

    // The player turns right by 90°: the zombie that was ahead is now on the left.
    player->transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_NEAR(arrowRect(ahead).center().x, 960 - 65, 1e-3f);
    EXPECT_NEAR(indicator->arrowFor(&ahead)->angle, -90, 1e-3f);
}

TEST_F(DamageIndicatorTest, ArrowsStayForTheirDisplayTimeThenFadeAndAreRefreshedByHits) {
    GameObject& z = zombie({0, 0, 10});
    ui::IndicatorInfo info = hit(z);
    info.timeToShow = 2;
    indicator->show(info);
    seconds(1.5);
    ASSERT_NE(indicator->arrowFor(&z), nullptr);
    indicator->show(info);  // hit again: a full display time from now
    seconds(1.9);
    EXPECT_EQ(indicator->arrowFor(&z)->image->color.a, 1);
    seconds(0.6);  // half way through the fade
    EXPECT_NEAR(indicator->arrowFor(&z)->image->color.a, 0.5f, 0.05f);
    seconds(0.6);
    EXPECT_EQ(indicator->arrowFor(&z), nullptr);
    frames(1);
    EXPECT_EQ(root().findChild("indicator")->transform().childCount(), 0u);
}

TEST_F(DamageIndicatorTest, AGoneSenderKeepsItsArrowAtTheLastHitAndRealTimeDrivesIt) {
    GameObject& z = zombie({-10, 0, 0});
    ui::IndicatorInfo info = hit(z);
    info.showDistance = true;
    indicator->show(info);
    engine->destroy(z);
    Time::setTimeScale(0);  // paused: the arrow still fades in real time
    frames(1);
    ASSERT_EQ(indicator->arrows().size(), 1u);
    const auto& a = indicator->arrows()[0];
    EXPECT_NEAR(a.angle, -90, 1e-3f);
    EXPECT_EQ(a.distance->text, "10 m");
    seconds(8.1);
    EXPECT_TRUE(indicator->arrows().empty());
}

}  // namespace
}  // namespace ob::test
