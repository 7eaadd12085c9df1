#pragma once
// A scroll area: dragging moves the content inside the viewport, and everything
// below it is clipped to the viewport. Buttons inside still click; a drag that
// starts on one scrolls instead (and cancels that click).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // unset: this object's rectangle
    bool vertical = true;
    bool horizontal = false;

    // 0 shows the content's bottom, 1 its top (1 when it fits the viewport).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);
    // Scrolls the least needed so `target` (inside the content) is in view.
    void scrollIntoView(const RectTransform& target);
    Rect viewportRect() const;

    void onPointerDrag(const PointerEvent& e) override;

  private:
    void clampContent();
};

}  // namespace ob::ui
