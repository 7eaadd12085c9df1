#pragma once
// Lets a finger drag a rectangle around: its anchored position follows the
// pointer, keeping the offset where it was grabbed; optionally it stays inside
// the canvas. With a snap step the anchored position lands on multiples of it
// (counted from the anchor) while it moves. The control-layout editor moves the
// on-screen controls with it.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

class DraggableElement : public Component {
  public:
    Ref<RectTransform> target;  // unset: this object
    bool constrainToCanvas = false;
    float snapStep = 0;  // canvas units; 0 moves freely
    EventHub<> onBeginDrag;
    EventHub<> onEndDrag;

    bool dragging() const { return pointerId_.has_value(); }

    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    RectTransform* rect() const;
    void keepInsideCanvas(RectTransform& rt);
    void snap(RectTransform& rt) const;

    std::optional<int> pointerId_;
    Vec2 grabOffset_{0};  // anchored position minus the pointer's, canvas units
};

}  // namespace ob::ui
