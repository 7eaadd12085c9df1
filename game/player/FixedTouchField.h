#pragma once
// An invisible screen area that measures how far the finger pressing it moved
// since the last frame (the look drag). Sits on a UI element that receives the
// pointer events of its rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob::game {

class FixedTouchField : public Component {
  public:
    // Screen pixels the pressing finger moved since the last frame; zero while not pressed.
    Vec2 TouchDist{0};
    // That finger's screen position of the last frame, pixels.
    Vec2 PointerOld{0};
    // The pointer that pressed the area (negative: the mouse).
    int PointerId = 0;
    bool Pressed = false;

    // Screen pixels per canvas unit of the area's canvas (1 off a canvas).
    float pixelsPerUnit() const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;

  private:
    // Where the pressing pointer is now; false when that finger is gone.
    bool pointerPosition(Vec2& out) const;
};

}  // namespace ob::game
