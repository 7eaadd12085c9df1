#pragma once
// The on-screen movement stick, fixed or floating.
//
// Fixed: the ring stays put; a finger pressing it pulls the knob. Floating: the
// component's object is a touch zone (a transparent image, e.g. the left half of
// the screen); the ring appears where the finger lands and hides on release.
// Deflection is the finger's offset from the ring's centre over the ring's
// radius, kept inside the unit circle: dead centre reads 0, the rim ±1, release 0.
// The first finger owns the stick until it lifts; others are ignored.
//
// It writes its deflection to two virtual axes ("Horizontal", "Vertical" unless
// renamed; empty names write nothing) whenever it changes, and reports it directly.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

class Joystick : public Component {
  public:
    enum class Mode { fixed, floating };

    Mode mode = Mode::fixed;
    Ref<RectTransform> background;  // the ring; unset: this object
    Ref<RectTransform> handle;      // the knob, a child of the ring (optional)
    float handleRange = 1;          // how far the knob travels, fraction of the radius
    float deadZone = 0;             // deflections shorter than this (0..1) read 0
    bool hideWhenReleased = true;   // floating: hide the ring while no finger holds it
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    Vec2 value() const { return value_; }
    bool pressed() const { return pointerId_.has_value(); }

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    RectTransform* ring() const;
    void follow(Vec2 screen);
    void setValue(Vec2 v);
    void release();
    void hideRingIfReleased();

    std::optional<int> pointerId_;
    Vec2 centre_{0};  // screen pixels
    Vec2 value_{0};
};

}  // namespace ob::ui
