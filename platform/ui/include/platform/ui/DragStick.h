#pragma once
// A button that is also a stick: held, it holds an axis (and optionally a
// button); dragged, it reports the drag on two more axes, so a control that is
// held down can also steer. Every name is set by whoever builds the control; an
// empty name is not written.
//
// The drag is the finger's movement since it pressed, over `range` canvas units
// per full deflection, each axis clamped to [-1, 1]. With moveWithDrag the
// control follows the finger within that range and returns on release.
// recenter() makes the current anchored position the rest point (after the
// layout moved the control) and writes the released values again.
//
// Sticks may share names (two fire buttons both holding "Shoot"): a stick let go
// while another one that writes the same name is still held leaves that name to
// the held one, so the second finger keeps firing and steering.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob::ui {

class DragStick : public Component {
  public:
    DragStick();
    ~DragStick() override;
    DragStick(const DragStick&) = delete;
    DragStick& operator=(const DragStick&) = delete;

    std::string holdAxis;
    float pressedValue = 1;
    float releasedValue = 0;
    std::string holdButton;
    std::string horizontalAxis;
    std::string verticalAxis;
    float range = 100;  // canvas units of drag for a full deflection
    bool moveWithDrag = true;

    bool pressed() const { return pointerId_.has_value(); }
    Vec2 drag() const { return drag_; }
    void recenter();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    void writeReleased();
    void setDrag(Vec2 d);
    void letGo();  // back to rest, its names released
    // Another held stick of this engine that writes `name`, or null.
    const DragStick* heldSharing(std::string_view name) const;

    std::optional<int> pointerId_;
    Vec2 pressAt_{0};  // screen pixels
    Vec2 rest_{0};     // anchored position at rest
    Vec2 drag_{0};
};

}  // namespace ob::ui
