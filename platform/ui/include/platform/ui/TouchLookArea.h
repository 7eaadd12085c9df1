#pragma once
// An invisible screen region that measures how far the finger holding it moved
// this frame (the look drag). Put it on an object with a transparent Image.
//
// The latest finger to press takes it over; the lift (anywhere) of any finger
// that pressed it releases it. touchDelta() is this frame's movement in screen pixels, zero on
// frames without movement and while released. Optionally it also writes the
// delta to two virtual axes, `pixelsPerAxisUnit` pixels reading 1 (clamped).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/Math.h"

namespace ob::ui {

class TouchLookArea : public Component {
  public:
    std::string horizontalAxis;  // empty: not written
    std::string verticalAxis;
    float pixelsPerAxisUnit = 100;
    EventHub<> onPressed;
    EventHub<> onReleased;

    bool pressed() const { return pressed_; }
    int pointerId() const { return pointerId_; }
    Vec2 touchDelta() const;

    void update() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    std::uint64_t frame() const;

    bool pressed_ = false;
    int pointerId_ = 0;
    Vec2 delta_{0};
    std::uint64_t deltaFrame_ = 0;
};

}  // namespace ob::ui
