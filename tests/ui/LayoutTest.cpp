// Rect transform arithmetic: anchors, pivot, offsets, canvas scaling and nesting.
#include "UiFixture.h"
#include "platform/ui/RowLayout.h"

namespace ob::test {
namespace {

using ui::Rect;
using ui::RectLayout;

// Checks how anchors, pivot, position and size become a rectangle, first through plain functions
// on fixed numbers and then on live objects under a canvas. The table tests share one object or
// parent rectangle and vary only the inputs, and the label passed to expectRect names the failing
// case. The nested tests read screenRect straight after a change, with no frame in between, so the
// result has to follow from the current fields. The row test differs: it reads positions that a
// component writes, so a frame must run first.
void expectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// The anchors pick a span of the parent, sizeDelta is added to that span, and the pivot point of
// the result sits at anchoredPosition from the same fraction of the span. For the top strip, the
// anchor line is y 250, the pivot is the strip's top edge and the position is -5, so the top lands
// at 245 and a height of 30 puts the bottom at 215.
TEST(RectLayoutTest, AnchorsPivotAndSizeGiveTheRectangle) {
    const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
    struct Case {
        const char* name;
        RectLayout layout;
        float pixelsPerUnit;
        Vec2 min, max;
    } cases[] = {
        {"centred point anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
         1,
         {250, 130},
         {350, 170}},
        {"moved by anchoredPosition",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}},
         1,
         {260, 110},
         {360, 150}},
        {"bottom-left anchor, bottom-left pivot",
         {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {50, 60}},
         1,
         {120, 80},
         {170, 140}},
        {"top-right anchor, top-right pivot",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 20}},
         1,
         {410, 220},
         {490, 240}},
        {"stretched fills the parent",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         1,
         {100, 50},
         {500, 250}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         1,
         {110, 70},
         {490, 230}},
        {"stretched horizontally, fixed height at the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}},
         1,
         {100, 215},
         {500, 245}},
        {"canvas units scale by pixelsPerUnit",
         {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {50, 60}},
         0.5f,
         {110, 65},
         {135, 95}},
        {"scale does not touch the anchors' span",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         0.5f,
         {105, 60},
         {495, 240}},
    };
    for (const Case& c : cases) {
        // Only sizeDelta and anchoredPosition are multiplied by pixelsPerUnit. In the last case
        // the 400 pixel span stays whole and -20 becomes -10, which gives a width of 390, from 105
        // to 495.
        Rect r = ui::layoutInParent(parent, c.layout, c.pixelsPerUnit);
        expectRect(r, c.min, c.max, c.name);
    }
}

// The offsets are the corners measured from their anchors: position - size * pivot for the lower
// one, position + size * (1 - pivot) for the upper one. In the third case x gives 4 + 20 * 0.25 =
// 9 and 4 - 20 * 0.75 = -11.
TEST_F(EngineFixture, OffsetsMoveCornersAndKeepTheOtherCornerFixed) {
    loadScene([](Scene&) {});
    GameObject& o = engine->activeScene()->create("r");
    auto& rt = o.addComponent<ui::RectTransform>();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 offsetMin, offsetMax;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {-50, -20}, {50, 20}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
        {{0, 0}, {1, 1}, {0.25f, 0.75f}, {4, -8}, {-20, -40}, {9, 22}, {-11, -18}},
    };
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.offsetMin(), c.offsetMin);
        EXPECT_EQ(rt.offsetMax(), c.offsetMax);

        // Setting one corner leaves the other where it was.
        Vec2 keptMax = rt.offsetMax();
        // Moving one corner changes the size, and with a pivot off the opposite corner the
        // position has to change too; adjusting sizeDelta alone would shift both corners.
        rt.setOffsetMin(c.offsetMin + Vec2(5, -3));
        EXPECT_EQ(rt.offsetMin(), c.offsetMin + Vec2(5, -3));
        EXPECT_EQ(rt.offsetMax(), keptMax);
        Vec2 keptMin = rt.offsetMin();
        rt.setOffsetMax(Vec2(7, 9));
        EXPECT_EQ(rt.offsetMax(), Vec2(7, 9));
        EXPECT_EQ(rt.offsetMin(), keptMin);
    }
}

// The width and height ratios against 1920 x 1080 are blended by matchWidthOrHeight, where 0 takes
// the width and 1 the height. At 3840 x 1080 the ratios are 2 and 1, so halfway in log space is
// the square root of 2, about 1.414, where a linear blend would give 1.5.
TEST(CanvasScaleTest, MatchesHeightByDefaultAndBlendsInLogSpace) {
    ui::Canvas c;  // not attached: scaleFactorFor needs no engine
    struct Case {
        Vec2 screen;
        float match, expected;
    } cases[] = {
        {{1920, 1080}, 1, 1},
        {{1280, 720}, 1, 2.0f / 3},
        {{2400, 1080}, 1, 1},
        {{2400, 1080}, 0, 1.25f},
        {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 1, 1},  // a minimised window keeps a usable scale
    };
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactorFor(k.screen), k.expected, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

class ScaledLayoutTest : public UiFixture {
  protected:
    ScaledLayoutTest() : UiFixture({1280, 720}) {}
};

TEST_F(ScaledLayoutTest, NestedRectsFollowCanvasScaleAndLocalScale) {
    // 1280 x 720 is 2/3 of the reference: canvas units shrink by that much.
    auto& panel = ui::createRect(root(), "panel", {0, 0}, {600, 300});
    // The last argument places both anchor and pivot at the panel's lower-left corner. The child
    // therefore starts 30 * 2/3 = 20 pixels right of the panel's edge at 440, and its 60 units
    // cover 40 pixels: 460 to 500.
    auto& child = ui::createRect(panel.gameObject(), "child", {30, 15}, {60, 30}, {0, 0});
    expectRect(panel.screenRect(), {440, 260}, {840, 460}, "panel");
    expectRect(child.screenRect(), {460, 270}, {500, 290}, "child");
    // rectSize and canvasSize are in canvas units, so the 2/3 scale must not show in them: 1280
    // pixels still count as 1920 units.
    EXPECT_NEAR(child.rectSize().x, 60, 1e-3f);
    EXPECT_NEAR(canvas->canvasSize().x, 1920, 1e-3f);

    // Scaling the panel by 2 about its centre doubles it and everything inside.
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(panel.screenRect(), {240, 160}, {1040, 560}, "scaled panel");
    // Offset and size both double along with the panel: 240 + 2 * 20 = 280 on the left, and 2 * 40
    // = 80 pixels of width reach 360.
    expectRect(child.screenRect(), {280, 180}, {360, 220}, "child of scaled panel");
    EXPECT_NEAR(child.pixelsPerUnit(), 4.0f / 3, 1e-5f);

    // The position that puts the pivot under a screen point, and back.
    panel.transform().setLocalScale({1, 1, 1});
    // The local scale is put back first, so the conversion is tried with the canvas scale alone.
    child.anchoredPosition = child.anchoredPositionFor({600, 400});
    Rect r = child.screenRect();
    EXPECT_NEAR(r.min.x, 600, 1e-3f);  // pivot (0, 0) is the lower-left corner
    EXPECT_NEAR(r.min.y, 400, 1e-3f);
}

TEST_F(UiFixture, ObjectsWithoutRectTransformPassTheirParentsRectangleOn) {
    auto& panel = ui::createRect(root(), "panel", {100, 100}, {200, 100});
    GameObject& group = scene().create("group", &panel.gameObject());
    auto& leaf = ui::createRect(group, "leaf", {0, 0}, {0, 0});
    // The leaf was made with zero size, so it can match the panel only if stretching looks through
    // the group, which has no rectangle of its own, to the panel's.
    leaf.stretchToParent();
    Rect a = panel.screenRect(), b = leaf.screenRect();
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
}

}  // namespace
}  // namespace ob::test

namespace ob::test {
namespace {

class RowLayoutTest : public UiFixture {};

// Two shown items take 100 + 20 + 100 = 220 units, so their centres lie at -110 + 50 = -60 and at
// 60. With the third the row is 340 wide and the centres move to -120, 0 and 120. The starting x
// of 500 must be overwritten, and a hidden item must take up no room.
TEST_F(RowLayoutTest, ShownChildrenStayCentredAsOneComesAndGoes) {
    GameObject& row = ui::createRect(root(), "Row", {0, 0}, {800, 100}).gameObject();
    row.addComponent<ui::RowLayout>().spacing = 20;
    ui::RectTransform* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = &ui::createRect(row, "Item " + std::to_string(i), {500, 300}, {100, 50});
    items[2]->gameObject().setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition.x, -60);
    EXPECT_FLOAT_EQ(items[1]->anchoredPosition.x, 60);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition.y, 300);  // only the row's axis moves

    items[2]->gameObject().setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition.x, -120);
    EXPECT_FLOAT_EQ(items[1]->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition.x, 120);
}

}  // namespace
}  // namespace ob::test
