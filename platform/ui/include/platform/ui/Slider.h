#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along it
// or by navigation left / right.
//
// The fill rectangle's anchors and the handle's anchors follow the value along
// the slider's direction. Dragging measures along the handle's parent rectangle
// (or the fill's parent, or the slider's own rectangle).
#include "platform/core/EventHub.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ob::ui {

class Slider : public Selectable {
  public:
    enum class Direction { leftToRight, rightToLeft, bottomToTop, topToBottom };

    Direction direction = Direction::leftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventHub<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or rounding re-clamps the value (and notifies a change).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped to the range and rounded for whole numbers; notifies when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    bool onMove(MoveDirection dir) override;

  private:
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(Vec2 screen);
    Rect trackRect() const;
    bool horizontal() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vec2 grabOffset_{0};  // pointer minus handle centre when the handle was grabbed
};

}  // namespace ob::ui
