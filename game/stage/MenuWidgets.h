#pragma once
// The front end's own widgets on top of the interface kit: buttons that click,
// modal backdrops that hide and block the screen behind a panel, pictures that
// let touches through, and the gold and diamond counters with their icons.
#include <functional>
#include <string>

#include "platform/core/DrawList2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game::widgets {

inline constexpr Vec2 kButton{360, 120};  // canvas units: a generous touch target
inline constexpr Vec4 kOpaquePanel{0.004f, 0.005f, 0.01f, 0.97f};  // linear: near black

// Plays the menu click (one source per canvas), then runs `onClick`.
void addClick(ui::Button& button, std::function<void()> onClick);

ui::Button& button(GameObject& parent, std::string name, std::string label, Vec2 position,
                   std::function<void()> onClick, Vec2 anchor = ui::kCentre, Vec2 size = kButton);
void setLabelSize(ui::Button& button, float fontSize);
// An accent frame and a bold label for the button that moves the player on.
void markPrimary(ui::Button& button);

// A full-screen dim layer that takes every touch, so nothing behind a panel
// shows through or reacts. Build the panel as its child.
ui::Image& modalBackdrop(GameObject& canvas, std::string name);
// A dark panel that hides what is behind it.
ui::Image& opaquePanel(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                       Vec2 anchor = ui::kCentre);

// Spans the parent's width less `left` and `right` margins, `height` tall with
// its foot `bottom` above the parent's: bars and bands that fit any screen shape.
void spanAcrossBottom(ui::RectTransform& rect, float left, float right, float bottom, float height);

// A flat shape (highlight, marker, rule) that lets touches through to the widget
// under it.
ui::Image& decoration(GameObject& parent, std::string name, Vec2 position, Vec2 size, Vec4 colour,
                      Vec2 anchor = ui::kCentre);
// A picture that lets touches through to the widget under it.
ui::Image& picture(GameObject& parent, std::string name, SharedImage image, Vec2 position,
                   Vec2 size, Vec2 anchor = ui::kCentre);

// A rounded counter pill: the currency's icon and its amount, in the accent colour.
// Returns the amount's text.
ui::Text& currencyCounter(GameObject& parent, std::string name, SharedImage icon, Vec2 position,
                          Vec2 anchor);

}  // namespace ob::game::widgets
