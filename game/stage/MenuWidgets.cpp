/*
 * Builds the menus' widgets from the interface kit's own and adjusts colours, touch behaviour and
 * click sound. Each builder returns a reference to the component the caller is likely to change
 * later, while the widget itself hangs under the given parent. Buttons made here go through
 * addClick, which shares one sound source on the root object of their hierarchy.
 */
#include "game/stage/MenuWidgets.h"

#include "game/content/SoundBank.h"
#include "platform/audio/AudioSource.h"

namespace ob::game::widgets {
namespace {

constexpr Vec4 kModalDim{0, 0, 0, 0.8f};
constexpr Vec2 kCounterSize{300, 96};

// Looks for a source on the widget's root object and adds one only when there is none, so the
// buttons of a canvas share it. The widget must already hang under its canvas, as the root is
// looked up at this moment.
AudioSource& clickSource(GameObject& widget) {
    GameObject& canvas = widget.root();
    if (auto* source = canvas.getComponent<AudioSource>()) return *source;
    auto& source = canvas.addComponent<AudioSource>(SoundBank::shared().get("ui_click"));
    source.setSpatialBlend(0);  // the interface is 2D
    return source;
}

// Finds the label by the child name "Text". Returns null when there is no such child or it has no
// text component, so callers must check.
ui::Text* labelOf(ui::Button& button) {
    GameObject* child = button.gameObject().findChild("Text");
    return child ? child->getComponent<ui::Text>() : nullptr;
}

}  // namespace

void addClick(ui::Button& button, std::function<void()> onClick) {
    // The source is held as a Ref and tested on each click, so a button whose source is gone still
    // runs its action. The action itself is called untested and must not be empty.
    button.onClick.add(
        [click = Ref<AudioSource>(clickSource(button.gameObject())), onClick = std::move(onClick)] {
            if (click) click->play();
            onClick();
        });
}

ui::Button& button(GameObject& parent, std::string name, std::string label, Vec2 position,
                   std::function<void()> onClick, Vec2 anchor, Vec2 size) {
    ui::Button& b =
        ui::createButton(parent, std::move(name), std::move(label), position, size, anchor);
    // The label takes the held tint: amber on a dark panel reads at a glance, where
    // the tint would barely change the near-black panel itself.
    if (ui::Text* text = labelOf(b)) b.targetGraphic = text;
    addClick(b, std::move(onClick));
    return b;
}

void setLabelSize(ui::Button& button, float fontSize) {
    if (ui::Text* text = labelOf(button)) text->fontSize = fontSize;
}

// Changes only the parts it finds: a button without an image keeps its look but still gets a bold
// label, and the other way round.
void markPrimary(ui::Button& button) {
    if (auto* frame = button.gameObject().getComponent<ui::Image>()) {
        frame->borderColor = ui::theme::kAccent;
        frame->borderWidth = 2 * ui::theme::kBorderWidth;
    }
    if (ui::Text* text = labelOf(button)) text->bold = true;
}

ui::Image& modalBackdrop(GameObject& canvas, std::string name) {
    ui::Image& dim =
        ui::createStretched(canvas, std::move(name)).gameObject().addComponent<ui::Image>();
    dim.color = kModalDim;
    return dim;
}

ui::Image& opaquePanel(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                       Vec2 anchor) {
    ui::Image& panel = ui::createPanel(parent, std::move(name), position, size, anchor);
    panel.color = kOpaquePanel;
    return panel;
}

// With the anchors on the parent's two bottom corners, the offsets are margins from those corners,
// hence the negated right one. Left 20, right 30, bottom 10 and height 90 give offsets (20, 10)
// and (-30, 100).
void spanAcrossBottom(ui::RectTransform& rect, float left, float right, float bottom,
                      float height) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.setOffsetMin({left, bottom});
    rect.setOffsetMax({-right, bottom + height});
}

ui::Image& decoration(GameObject& parent, std::string name, Vec2 position, Vec2 size, Vec4 colour,
                      Vec2 anchor) {
    ui::Image& d = ui::createImage(parent, std::move(name), position, size, colour, anchor);
    // Without this the shape would catch touches meant for the widget beneath it.
    d.raycastTarget = false;
    return d;
}

ui::Image& picture(GameObject& parent, std::string name, SharedImage image, Vec2 position,
                   Vec2 size, Vec2 anchor) {
    // White as the colour, so the picture is not tinted.
    ui::Image& p = decoration(parent, std::move(name), position, size, Vec4{1}, anchor);
    p.sprite.image = std::move(image);
    return p;
}

ui::Text& currencyCounter(GameObject& parent, std::string name, SharedImage icon, Vec2 position,
                          Vec2 anchor) {
    // The name is copied here and moved from only when the text is made below, so this order
    // matters. For "Gold" the pill is "GoldCounter" and the text "Gold".
    ui::Image& pill = ui::createPanel(parent, name + "Counter", position, kCounterSize, anchor);
    pill.raycastTarget = false;
    GameObject& root = pill.gameObject();
    picture(root, "Icon", std::move(icon), {16, 0}, {72, 72}, {0, 0.5f});
    ui::Text& amount = ui::createText(root, std::move(name), "0", {-24, 0}, {190, 80}, 48,
                                      ui::TextAnchor::middleRight, {1, 0.5f});
    amount.bold = true;
    amount.color = ui::theme::kAccent;
    return amount;
}

}  // namespace ob::game::widgets
