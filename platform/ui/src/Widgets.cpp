/*
 * Builds ready-made UI widgets as trees of game objects and returns a reference to the main
 * component, so the caller can go on setting it up. The larger builders stand on the smaller ones:
 * a button is a panel, a panel is a bordered image, and an image is a placed rect with a graphic
 * on it. Inner measures such as font sizes, insets and handle width are fractions of the widget's
 * height, so a widget keeps its proportions when it is made larger. Interactive components go on
 * after their child graphics exist, because they are handed pointers to them.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ob::ui {
namespace {

// The new object is created through the parent's own scene, so parent and child belong to the same
// one.
GameObject& child(GameObject& parent, std::string name) {
    return parent.scene().create(std::move(name), &parent);
}

// Takes no position or size because the image starts out filling its parent. Callers then narrow
// it through the anchors or offsets.
Image& stretchedImage(GameObject& parent, std::string name, Vec4 colour) {
    RectTransform& rt = createStretched(parent, std::move(name));
    Image& img = rt.gameObject().addComponent<Image>();
    img.color = colour;
    return img;
}

}  // namespace

// The object is created without a parent, so a canvas starts a tree of its own and the other
// builders hang their objects below it.
Canvas& createCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject& o = scene.create(std::move(name));
    o.addComponent<RectTransform>().stretchToParent();
    Canvas& c = o.addComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

RectTransform& createRect(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                          Vec2 anchor) {
    RectTransform& rt = child(parent, std::move(name)).addComponent<RectTransform>();
    rt.place(anchor, position, size);
    return rt;
}

RectTransform& createStretched(GameObject& parent, std::string name) {
    RectTransform& rt = child(parent, std::move(name)).addComponent<RectTransform>();
    rt.stretchToParent();
    return rt;
}

Image& createImage(GameObject& parent, std::string name, Vec2 position, Vec2 size, Vec4 colour,
                   Vec2 anchor) {
    Image& img = createRect(parent, std::move(name), position, size, anchor)
                     .gameObject()
                     .addComponent<Image>();
    img.color = colour;
    return img;
}

Image& createPanel(GameObject& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor) {
    Image& img = createImage(parent, std::move(name), position, size, theme::kPanel, anchor);
    img.borderWidth = theme::kBorderWidth;
    img.borderColor = theme::kBorder;
    return img;
}

Text& createText(GameObject& parent, std::string name, std::string text, Vec2 position, Vec2 size,
                 float fontSize, TextAnchor alignment, Vec2 anchor) {
    Text& t = createRect(parent, std::move(name), position, size, anchor)
                  .gameObject()
                  .addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = theme::kText;
    return t;
}

Button& createButton(GameObject& parent, std::string name, std::string label, Vec2 position,
                     Vec2 size, Vec2 anchor) {
    Image& bg = createPanel(parent, std::move(name), position, size, anchor);
    GameObject& o = bg.gameObject();
    // The zero position and size are placeholders, since the label is stretched over the button
    // right after. The font takes 45% of the height, so a button 40 high gets size 18.
    Text& t = createText(o, "Text", std::move(label), Vec2(0), Vec2(0), size.y * 0.45f,
                         TextAnchor::middleCenter);
    t.rectTransform()->stretchToParent();
    Button& b = o.addComponent<Button>();
    // The panel image and the Button share one object, and the image is the graphic the button
    // acts on.
    b.targetGraphic = &bg;
    return b;
}

Slider& createSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size, float minValue,
                     float maxValue, float value, Vec2 anchor) {
    GameObject& o = createRect(parent, std::move(name), position, size, anchor).gameObject();
    Image& track = stretchedImage(o, "Background", theme::kTrack);
    // Anchors at 0.35 and 0.65 leave the track the middle 30% of the slider's height: 12 units out
    // of 40.
    track.rectTransform()->anchorMin.y = 0.35f;
    track.rectTransform()->anchorMax.y = 0.65f;

    GameObject& fillArea = createStretched(o, "Fill Area").gameObject();
    // Uses the same band as the track, so the fill lies exactly over it. The fill is a child of
    // this area and its anchors are relative to the area, not to the whole slider.
    fillArea.getComponent<RectTransform>()->anchorMin.y = 0.35f;
    fillArea.getComponent<RectTransform>()->anchorMax.y = 0.65f;
    Image& fill = stretchedImage(fillArea, "Fill", theme::kAccent);

    GameObject& handleArea = createStretched(o, "Handle Slide Area").gameObject();
    Image& handle = stretchedImage(handleArea, "Handle", Vec4(1));
    RectTransform& h = *handle.rectTransform();
    // Both x anchors are equal, so the width comes from sizeDelta alone, 24 for a slider 40 high.
    // The y anchors span 0 to 1, so the height follows the slide area and the zero in sizeDelta
    // adds nothing to it.
    h.anchorMin = {0, 0};
    h.anchorMax = {0, 1};
    h.sizeDelta = {size.y * 0.6f, 0};

    Slider& s = o.addComponent<Slider>();
    s.targetGraphic = &handle;
    s.fillRect = fill.rectTransform();
    s.handleRect = &h;
    // Both limits go in before the value, so the starting value is applied with the final range in
    // place.
    s.setMinValue(minValue);
    s.setMaxValue(maxValue);
    s.setValueWithoutNotify(value);
    return s;
}

Toggle& createToggle(GameObject& parent, std::string name, std::string label, Vec2 position,
                     Vec2 size, bool isOn, Vec2 anchor) {
    GameObject& o = createRect(parent, std::move(name), position, size, anchor).gameObject();
    // The box is a square with the row's height as its side, 40 by 40 in a row of 200 by 40,
    // anchored to the middle of the left edge.
    Image& box = createPanel(o, "Background", {0, 0}, {size.y, size.y}, {0, 0.5f});
    Image& mark = stretchedImage(box.gameObject(), "Checkmark", theme::kAccent);
    RectTransform& m = *mark.rectTransform();
    // Insets the mark by 20% on each side. In a box of 40 that is 8 per side, leaving a mark of
    // 24. The max offset is negative because it is measured inwards from the top right corner.
    m.setOffsetMin(Vec2(size.y * 0.2f));
    m.setOffsetMax(Vec2(-size.y * 0.2f));
    Text& t = createText(o, "Label", std::move(label), Vec2(0), Vec2(0), size.y * 0.5f,
                         TextAnchor::middleLeft);
    RectTransform& tr = *t.rectTransform();
    tr.stretchToParent();
    // Starts the text 1.3 row heights from the left, 52 for a row 40 high, to leave room for the
    // square box.
    tr.setOffsetMin({size.y * 1.3f, 0});
    // The label is part of the switch: tapping it toggles too.
    t.raycastTarget = true;

    Toggle& tg = o.addComponent<Toggle>();
    tg.targetGraphic = &box;
    tg.graphic = &mark;
    // Set after the mark is assigned, so the toggle already holds its graphic when it receives the
    // starting state.
    tg.setIsOnWithoutNotify(isOn);
    return tg;
}

Dropdown& createDropdown(GameObject& parent, std::string name, std::vector<std::string> options,
                         Vec2 position, Vec2 size, Vec2 anchor) {
    Image& bg = createPanel(parent, std::move(name), position, size, anchor);
    GameObject& o = bg.gameObject();
    Text& caption =
        createText(o, "Label", "", Vec2(0), Vec2(0), size.y * 0.45f, TextAnchor::middleLeft);
    RectTransform& cr = *caption.rectTransform();
    cr.stretchToParent();
    // The left inset is 0.3 heights and the right one a full height, kept free for the arrow. A
    // dropdown of 200 by 40 loses 12 and 40, which leaves 148 for the caption.
    cr.setOffsetMin({size.y * 0.3f, 0});
    cr.setOffsetMax({-size.y, 0});
    Image& arrow = createImage(o, "Arrow", {-size.y * 0.5f, 0}, Vec2(size.y * 0.3f), theme::kAccent,
                               {1, 0.5f});
    // The arrow takes no raycasts, so a press on it reaches the panel underneath.
    arrow.raycastTarget = false;

    Dropdown& d = o.addComponent<Dropdown>();
    d.targetGraphic = &bg;
    d.captionText = &caption;
    // The options follow captionText, so the caption is known by the time they arrive.
    d.setOptions(std::move(options));
    return d;
}

ScrollRect& createScrollView(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                             float contentHeight, Vec2 anchor) {
    Image& bg = createPanel(parent, std::move(name), position, size, anchor);
    GameObject& o = bg.gameObject();
    RectTransform& content = createRect(o, "Content", Vec2(0), {0, contentHeight}, {0.5f, 1});
    // Widens the x anchors to the full view, so the zero width given above now means exactly as
    // wide as the view. Both y anchors stay at 1, which pins the content to the top edge and keeps
    // contentHeight as its height.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    ScrollRect& s = o.addComponent<ScrollRect>();
    s.content = &content;
    return s;
}

// Detaches the object and attaches it to the same parent again. This relies on setParent adding
// the child at the end of the list and on later siblings drawing on top. An object without a
// parent is left alone.
void bringToFront(GameObject& object) {
    GameObject* parent = object.parent();
    if (!parent) return;
    object.setParent(nullptr, false);
    object.setParent(parent, false);
}

}  // namespace ob::ui
