#pragma once
// The root of an on-screen interface: scales canvas units to screen pixels.
//
// A canvas is laid out for a reference resolution (1920 x 1080 canvas units) and
// scaled to the window by matching its height (matchWidthOrHeight = 1) or width
// (0), or a blend in between. Canvases draw in ascending sortOrder (equal orders
// in creation order); the pointer goes to the highest first. A disabled Canvas
// component hides its whole tree and lets pointers through, while the objects
// below stay active (on-screen controls keep their state).
//
// Only root canvases count: a Canvas below another is part of its parent's tree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas that exists, in creation order, so the interface finds its
    // roots without scanning every object each frame. One engine runs at a time,
    // but tests create several in turn: readers filter by engine.
    static const std::vector<Canvas*>& all();

    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1;  // 0 width, 1 height
    int sortOrder = 0;
    // Gamepad / keyboard navigation may select widgets here. Off by default so an
    // in-play canvas never steals the movement keys or turns the submit button into a click.
    bool navigable = false;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float scaleFactorFor(Vec2 screen) const;
    // The same for the engine's current screen size.
    float scaleFactor() const;
    // The whole screen in pixels.
    Rect screenRect() const;
    // The screen's size in canvas units (1920 x 1080 on a 16:9 screen).
    Vec2 canvasSize() const;
    // True when this canvas is not below another one.
    bool isRootCanvas() const;
};

}  // namespace ob::ui
