// What the renderer gets: quads for filled images, borders, texts, raw images
// and canvas-group opacity, in draw order.
#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ob::test {
namespace {

// Builds one or two widgets, runs a frame and inspects the quads that the UI produced for it.
// Widget properties are set first and take effect in the list at the next call to quads(), which
// runs the frame itself. Positions are in a 1920 x 1080 space with y pointing up, so a widget
// placed at {0, 0} without a corner anchor is centred on (960, 540). Draw order is the order of
// the list, which the tests rely on when they index it.
class DrawListTest : public UiFixture {
  protected:
    // Every call runs another frame, and the reference is to the UI's own list, not a snapshot.
    // Finish with one result before calling again, because a reference taken earlier then shows
    // the new frame.
    const std::vector<Quad2D>& quads() {
        frames(1);
        return ui->drawList().quads;
    }
    // A 200 x 100 image with its lower-left corner at (100, 100).
    ui::Image& image() {
        auto& img = ui::createImage(root(), "bar", {100, 100}, {200, 100}, {1, 0, 0, 1}, {0, 0});
        auto sheet = std::make_shared<Image>();
        sheet->width = sheet->height = 4;
        img.sprite = {sheet, {0.5f, 0}, {1, 0.5f}};  // the lower-right quarter of a sheet
        return img;
    }
};

// Sums the plain min/max boxes: overlapping quads count twice and rotation is ignored, so it gives
// coverage only for pieces that do not overlap.
double area(const std::vector<Quad2D>& qs) {
    double a = 0;
    for (const Quad2D& q : qs) a += double(q.max.x - q.min.x) * double(q.max.y - q.min.y);
    return a;
}

TEST_F(DrawListTest, LinearFillsCutTheQuadAndItsUvFromTheOrigin) {
    ui::Image& img = image();
    img.type = ui::Image::Type::filled;
    img.fillAmount = 0.25f;
    // Origin 0 keeps the left or bottom end and origin 1 the right or top end. A quarter of the
    // 200-wide bar is 50, so from the right it starts at 300 - 50 = 250; the sprite's u range is
    // 0.5 wide, so its cut starts at 1 - 0.125 = 0.875.
    struct Case {
        ui::Image::FillMethod method;
        int origin;
        Vec2 min, max, uvMin, uvMax;
    } cases[] = {
        {ui::Image::FillMethod::horizontal, 0, {100, 100}, {150, 200}, {0.5f, 0}, {0.625f, 0.5f}},
        {ui::Image::FillMethod::horizontal, 1, {250, 100}, {300, 200}, {0.875f, 0}, {1, 0.5f}},
        {ui::Image::FillMethod::vertical, 0, {100, 100}, {300, 125}, {0.5f, 0}, {1, 0.125f}},
        {ui::Image::FillMethod::vertical, 1, {100, 175}, {300, 200}, {0.5f, 0.375f}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        const auto& qs = quads();
        ASSERT_EQ(qs.size(), 1u);
        const Quad2D& q = qs[0];
        EXPECT_EQ(q.min, c.min) << "origin " << c.origin;
        EXPECT_EQ(q.max, c.max) << "origin " << c.origin;
        EXPECT_NEAR(q.uvMin.x, c.uvMin.x, 1e-6f);
        EXPECT_NEAR(q.uvMin.y, c.uvMin.y, 1e-6f);
        EXPECT_NEAR(q.uvMax.x, c.uvMax.x, 1e-6f);
        EXPECT_NEAR(q.uvMax.y, c.uvMax.y, 1e-6f);
        EXPECT_EQ(q.image, img.sprite.image);
        EXPECT_EQ(q.color, Vec4(1, 0, 0, 1));
    }
    img.fillAmount = 0;  // an empty bar draws nothing
    EXPECT_TRUE(quads().empty());
    img.fillAmount = 7;  // over-full clamps to the whole image
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].max, Vec2(300, 200));
}

TEST_F(DrawListTest, RadialFillCoversItsShareOfTheImageFromItsOrigin) {
    ui::Image& img = image();
    img.type = ui::Image::Type::filled;
    img.fillMethod = ui::Image::FillMethod::radial360;
    for (float amount : {0.125f, 0.25f, 0.5f, 0.8f}) {
        img.fillAmount = amount;
        // Equal angles of a rectangle do not hold equal areas, except by symmetry
        // at quarter turns; check the quarters exactly and the rest loosely.
        double share = area(quads()) / (200.0 * 100.0);
        // The tolerance is a share of the whole image: 0.02 allows 400 of its 20,000 square units.
        double tolerance = amount == 0.25f || amount == 0.5f ? 0.02 : 0.15;
        EXPECT_NEAR(share, amount, tolerance) << amount;
    }
    // Origin at the bottom, clockwise, a quarter: the lower-left quarter of the image.
    img.fillAmount = 0.25f;
    // The image's centre is (200, 150), so this quarter may not reach past it in x or y; the extra
    // 0.01 absorbs rounding.
    for (const Quad2D& q : quads()) {
        EXPECT_LE(q.max.x, 200.01f);
        EXPECT_LE(q.max.y, 150.01f);
    }
    // Reversing the direction keeps the origin at the bottom and mirrors the piece across x = 200.
    img.fillClockwise = false;  // counter-clockwise: the lower-right quarter
    for (const Quad2D& q : quads()) EXPECT_GE(q.min.x, 199.99f);
}

TEST_F(DrawListTest, BordersDrawInsideAndGroupsFadeEverything) {
    ui::Image& panel = ui::createPanel(root(), "panel", {0, 0}, {400, 200});
    auto& group = panel.gameObject().addComponent<ui::CanvasGroup>();
    group.alpha = 0.5f;
    const auto& qs = quads();
    ASSERT_EQ(qs.size(), 5u);  // fill + four border strips
    // The group's alpha multiplies the colour's own alpha instead of replacing it. The fill comes
    // first in the list, so the border strips are drawn over it.
    EXPECT_NEAR(qs[0].color.a, ui::theme::kPanel.a * 0.5f, 1e-6f);
    for (std::size_t i = 1; i < 5; ++i) {
        // The panel is 400 wide around x = 960, so strips between 760 and 1160 do not widen it.
        EXPECT_GE(qs[i].min.x, 760);
        EXPECT_LE(qs[i].max.x, 1160);
        EXPECT_NEAR(qs[i].color.a, ui::theme::kBorder.a * 0.5f, 1e-6f);
    }
    group.alpha = 0;  // fully faded: nothing for the renderer, still blocks the finger
    // This call refills the list that qs refers to, so the indexed reads above must come before
    // it.
    EXPECT_TRUE(quads().empty());
    EXPECT_NE(ui->raycastAt({960, 540}), nullptr);
}

TEST_F(DrawListTest, TextsDrawGlyphsFromTheAtlasAligned) {
    ui::Text& t = ui::createText(root(), "title", "Outbreak", {0, 0}, {800, 100}, 60,
                                 ui::TextAnchor::middleCenter);
    t.bold = true;
    const auto& qs = quads();
    // One quad for each of the eight letters.
    ASSERT_EQ(qs.size(), 8u);
    // Takes the outer edges from the first and last quads, which relies on glyphs being emitted
    // left to right. The 8 units of slack below are needed because a glyph's ink does not fill its
    // advance width evenly.
    float left = qs.front().min.x, right = qs.back().max.x;
    EXPECT_NEAR((left + right) / 2, 960, 8);  // centred
    for (const Quad2D& q : qs) {
        ASSERT_TRUE(q.image);
        EXPECT_EQ(q.image->channels, 1);
        EXPECT_GT(q.uvMax.x, q.uvMin.x);
        // The text box is 100 high around y = 540, so glyphs must stay between 490 and 590.
        EXPECT_GT(q.min.y, 490);
        EXPECT_LT(q.max.y, 590);
    }
    // Wrapping at the width puts words on more lines.
    t.text = "one two three four five six seven eight";
    t.rectTransform()->sizeDelta.x = 300;
    // Calls the wrapping directly instead of counting lines from quads, so the font size and width
    // are repeated here and must match those of the text.
    std::vector<ui::TextLine> lines = ui::wrapText(t.font(), ui::decodeUtf8(t.text), 60, 300);
    EXPECT_GT(lines.size(), 2u);
    for (const ui::TextLine& l : lines) EXPECT_LE(l.width, 300);
}

// A label keeps its laid-out lines between frames; every change that moves a
// glyph draws exactly what a new label with the same settings draws.
TEST_F(DrawListTest, AKeptTextLayoutFollowsEveryChange) {
    auto make = [&](const char* name) -> ui::Text& {
        return ui::createText(root(), name, "Wave 1", {0, 0}, {700, 300}, 60,
                              ui::TextAnchor::middleCenter);
    };
    ui::Text& kept = make("kept");
    const struct {
        const char* change;
        std::function<void(ui::Text&)> apply;
    } steps[] = {
        {"unchanged", [](ui::Text&) {}},
        {"new words", [](ui::Text& t) { t.text = "Wave 12 of the night"; }},
        {"larger", [](ui::Text& t) { t.fontSize = 90; }},
        {"narrower", [](ui::Text& t) { t.rectTransform()->sizeDelta.x = 260; }},
        {"bold", [](ui::Text& t) { t.bold = true; }},
        {"no wrapping", [](ui::Text& t) { t.wrap = false; }},
    };
    // One label shows at a time, so the frame's quads are its glyphs.
    std::vector<std::function<void(ui::Text&)>> applied;
    for (const auto& step : steps) {
        step.apply(kept);
        applied.push_back(step.apply);
        const std::vector<Quad2D> drawn = quads();
        kept.gameObject().setActive(false);
        ui::Text& fresh = make("fresh");
        for (const auto& a : applied) a(fresh);
        const std::vector<Quad2D> expected = quads();
        engine->destroyImmediate(fresh.gameObject());
        kept.gameObject().setActive(true);
        ASSERT_EQ(drawn.size(), expected.size()) << step.change;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].min, expected[i].min) << step.change << " glyph " << i;
            EXPECT_EQ(drawn[i].max, expected[i].max) << step.change << " glyph " << i;
        }
    }
}

TEST_F(DrawListTest, AMissingFontLogsOnceAndDrawsBoxes) {
    // The capture has to exist before the load, since loading is what logs the failure.
    log::Capture capture;
    auto font = ui::Font::load("/nonexistent/font.ttf");
    EXPECT_FALSE(font->ok());
    ASSERT_EQ(capture.lines().size(), 1u);
    ui::Text& t = ui::createText(root(), "t", "ab c", {0, 0}, {800, 100});
    t.customFont = font;
    const auto& qs = quads();
    // The space in "ab c" takes no box, which leaves three; with no atlas to sample, the boxes
    // carry no image.
    ASSERT_EQ(qs.size(), 3u);  // a box per visible character
    for (const Quad2D& q : qs) EXPECT_FALSE(q.image);
}

TEST_F(DrawListTest, RawImagesNameTheCameraTargetAndDrawOverEarlierSiblings) {
    auto& back = ui::createImage(root(), "back", {0, 0}, {300, 300});
    auto& lens = ui::createRect(root(), "lens", {0, 0}, {200, 200})
                     .gameObject()
                     .addComponent<ui::RawImage>();
    // The quad carries the target only by name, so the test needs no camera called that.
    lens.renderTarget = "ScopeCamera";
    const auto& qs = quads();
    ASSERT_EQ(qs.size(), 2u);
    EXPECT_EQ(qs[0].max, back.rectTransform()->screenRect().max);
    EXPECT_EQ(qs[1].renderTarget, "ScopeCamera");
    // Half of 200 back from the centre: 960 - 100 and 540 - 100.
    EXPECT_EQ(qs[1].min, Vec2(860, 440));
}

TEST_F(DrawListTest, QuadsTurnWithTheObjectsZAngle) {
    auto& arrow = ui::createImage(root(), "arrow", {0, 0}, {40, 80});
    arrow.transform().setLocalEulerAngles({0, 0, 90});
    const auto& qs = quads();
    ASSERT_EQ(qs.size(), 1u);
    // The turn travels as an angle on the quad. Positive is counter-clockwise: the damage arrow
    // that points right, a clockwise quarter turn, is drawn at 270.
    EXPECT_NEAR(qs[0].rotationDegrees, 90, 1e-3f);
}

// Canvases are found through their registry, not a scan: the order and the
// canvases left out must be what the objects say.
TEST_F(DrawListTest, CanvasesDrawBySortOrderThenCreationWithThePersistentSceneOnTop) {
    auto mark = [](ui::Canvas& c, float red) {
        ui::createImage(c.gameObject(), "mark", {0, 0}, {10, 10}, {red, 0, 0, 1});
    };
    mark(*canvas, 0.1f);                                                 // order 0, first
    mark(ui::createCanvas(engine->persistentScene(), "Over", 0), 0.2f);  // order 0, persistent
    mark(ui::createCanvas(scene(), "Late", 0), 0.3f);                    // order 0, later
    mark(ui::createCanvas(scene(), "Top", 5), 0.4f);
    mark(ui::createCanvas(scene(), "Bottom", -5), 0.5f);
    ui::Canvas& off = ui::createCanvas(scene(), "Off", 1);
    mark(off, 0.6f);
    off.setEnabled(false);
    ui::Canvas& hidden = ui::createCanvas(scene(), "Hidden", 1);
    mark(hidden, 0.7f);
    hidden.gameObject().setActive(false);
    ui::Canvas& gone = ui::createCanvas(scene(), "Gone", 1);
    mark(gone, 0.8f);
    engine->destroy(gone.gameObject());
    ui::Canvas& nested = ui::createCanvas(scene(), "Nested", 9);
    nested.gameObject().setParent(&root());

    std::vector<float> reds;
    for (const Quad2D& q : quads()) reds.push_back(q.color.r);
    EXPECT_EQ(reds, (std::vector<float>{0.5f, 0.1f, 0.3f, 0.2f, 0.4f}));
}

}  // namespace
}  // namespace ob::test
