#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Anchors and pivot are fractions of the parent's rectangle (0 = left/bottom,
// 1 = right/top); anchoredPosition, sizeDelta and the offsets are canvas units
// (the reference resolution's pixels, see Canvas). Screen rectangles are window
// pixels, origin bottom left, +Y up. The object's local scale (x, y) scales its
// rectangle about the pivot and everything below it; its local Z Euler angle turns
// its own quads counter-clockwise (degrees) about their centres, without moving
// its children: meant for single-quad images (indicator arrows, icons).
//
// The rectangle of the object that holds the root Canvas is the whole screen
// (its own placement and scale are ignored). An object without a RectTransform
// takes its parent's rectangle and units.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob::ui {

class Canvas;

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The overlap of two rectangles (empty, min > max, when they do not meet).
    Rect intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

// The placement fields of a RectTransform, as a plain value.
struct RectLayout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};
};

// The rectangle `layout` takes inside `parent` (screen pixels), where one canvas
// unit is `pixelsPerUnit` screen pixels.
Rect layoutInParent(const Rect& parent, const RectLayout& layout, float pixelsPerUnit);

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};  // pivot relative to the anchors' reference point, canvas units
    Vec2 sizeDelta{100};       // size minus the anchors' span, canvas units

    RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void setLayout(const RectLayout& l);

    // Lower-left and upper-right corners relative to their anchors, canvas units.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);

    // Fills the parent: anchors 0..1, both offsets zero.
    void stretchToParent();
    // Anchors (and pivot) at one point of the parent, at `position`, `size` big.
    void place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    // The rectangle on screen in pixels, from the current hierarchy and screen size.
    Rect screenRect() const;
    // Width and height in canvas units (what a layout editor shows as "size").
    Vec2 rectSize() const;
    // Screen pixels per canvas unit at this object (canvas scale times the
    // ancestors' local scales).
    float pixelsPerUnit() const;
    // The anchoredPosition that would put the pivot at `screenPoint` (pixels).
    Vec2 anchoredPositionFor(Vec2 screenPoint) const;
    // The root canvas above (or on) this object; nullptr outside any canvas.
    Canvas* canvas() const;

    // The parent's rectangle and units for the layout of this object.
    struct Frame {
        Rect rect;
        float pixelsPerUnit = 1;
    };
    Frame parentFrame() const;
    // This object's own rectangle and the units its children use.
    Frame frame() const;
    Frame childFrame(const Frame& parent) const;
};

// Where `layout` puts its pivot point inside `parent` (screen pixels).
Vec2 pivotPointInParent(const Rect& parent, const RectLayout& layout, float pixelsPerUnit);

}  // namespace ob::ui
