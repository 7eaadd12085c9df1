#pragma once
// Builders for the game's standard widgets in the interface's look: dark
// translucent panels with thin light borders, white DejaVu text, amber accents.
//
// Each builder creates the object tree under `parent` and returns the main
// component. Positions and sizes are canvas units; `anchor` is both the anchor
// point in the parent and the pivot (0.5, 0.5 = centred).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace ob::ui {

class Canvas;
class Image;
class Button;
class Slider;
class Toggle;
class Dropdown;
class ScrollRect;
class RectTransform;

namespace theme {
inline constexpr Vec4 kPanel{0, 0, 0, 0.7f};
inline constexpr Vec4 kBorder{1, 1, 1, 0.35f};
inline constexpr Vec4 kText{1, 1, 1, 1};
inline constexpr Vec4 kAccent{0.95f, 0.8f, 0, 1};
inline constexpr Vec4 kTrack{1, 1, 1, 0.2f};
inline constexpr float kBorderWidth = 2;
}  // namespace theme

inline constexpr Vec2 kCentre{0.5f, 0.5f};

// A root object with a Canvas (and the RectTransform that fills the screen).
Canvas& createCanvas(Scene& scene, std::string name, int sortOrder = 0);
// An empty rectangle.
RectTransform& createRect(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                          Vec2 anchor = kCentre);
// A rectangle that fills its parent.
RectTransform& createStretched(GameObject& parent, std::string name);
Image& createImage(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   Vec4 colour = Vec4(1), Vec2 anchor = kCentre);
// A dark bordered panel.
Image& createPanel(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   Vec2 anchor = kCentre);
Text& createText(GameObject& parent, std::string name, std::string text, Vec2 position, Vec2 size,
                 float fontSize = 36, TextAnchor alignment = TextAnchor::middleCenter,
                 Vec2 anchor = kCentre);
// A panel button with a centred label (child "Text").
Button& createButton(GameObject& parent, std::string name, std::string label, Vec2 position,
                     Vec2 size, Vec2 anchor = kCentre);
// Track, fill ("Fill Area/Fill") and handle ("Handle Slide Area/Handle"), left to right.
Slider& createSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size, float minValue,
                     float maxValue, float value, Vec2 anchor = kCentre);
// A box with a check mark and a label to its right.
Toggle& createToggle(GameObject& parent, std::string name, std::string label, Vec2 position,
                     Vec2 size, bool isOn, Vec2 anchor = kCentre);
Dropdown& createDropdown(GameObject& parent, std::string name, std::vector<std::string> options,
                         Vec2 position, Vec2 size, Vec2 anchor = kCentre);
// A clipped viewport with a "Content" child anchored at its top, contentHeight tall.
ScrollRect& createScrollView(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                             float contentHeight, Vec2 anchor = kCentre);

// Moves an object to the end of its parent's children, so it draws over its siblings.
void bringToFront(GameObject& object);

}  // namespace ob::ui
