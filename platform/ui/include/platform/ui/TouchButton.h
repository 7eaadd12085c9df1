#pragma once
// An on-screen button that drives the virtual input layer.
//
// While any finger holds it, its axis reads pressedValue and its button is held;
// once the last finger lifts (anywhere), the axis returns to releasedValue (so an
// axis can rest at -1) and the button is released. Enabling it writes the
// released value (and so does its first frame, as scenes name the axis after
// adding the component); disabling it releases it. Empty names write nothing.
//
// A finger that slides off the button lets go of it, as lifting it would: a
// thumb rolling from one button to the look area never leaves the first held.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"

namespace ob::ui {

class TouchButton : public Component {
  public:
    std::string axisName;
    float pressedValue = 1;
    float releasedValue = 0;
    std::string buttonName;
    EventHub<> onPressed;
    EventHub<> onReleased;

    bool pressed() const { return !fingers_.empty(); }

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    void write(bool held);
    void letGo(int pointerId);
    std::vector<int> fingers_;
};

}  // namespace ob::ui
