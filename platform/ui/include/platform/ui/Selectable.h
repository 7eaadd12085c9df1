#pragma once
// Base of the widgets a player operates: interactable switch, state tints, and
// gamepad / keyboard navigation.
//
// The state colour (normal, highlighted under the mouse, pressed, selected by
// navigation, disabled) multiplies the target graphic's colour, so the game's own
// tints survive. Navigation picks the neighbour in a direction automatically
// (nearest widget that way) unless explicit neighbours are set.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace ob::ui {

enum class MoveDirection { left, right, up, down };

class Selectable : public Component {
  public:
    enum class Navigation { none, automatic, explicitly };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // unset: the first Graphic on this object
    Vec4 normalColor{1};
    Vec4 highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Vec4 pressedColor{0.95f, 0.8f, 0.0f, 1};   // the game's amber for held buttons
    Vec4 selectedColor{0.95f, 0.8f, 0.0f, 1};  // and for gamepad selection
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Navigation navigation = Navigation::automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    // The own switch and every enclosing canvas group's.
    bool isInteractable() const;
    // A finger or the mouse is down on this widget.
    bool isPressed() const;
    // The mouse hovers it (desktop).
    bool isHighlighted() const;
    // Navigation has selected it.
    bool isSelected() const;
    // Navigation can land here: active, interactable, on a navigable canvas.
    bool isNavigable() const;

    // The neighbour in `dir`, or nullptr.
    Selectable* findSelectable(MoveDirection dir) const;

    // Navigation: Submit pressed while selected.
    virtual void onSubmit() {}
    // Navigation moved while selected; return true to keep the selection (a
    // slider takes left / right for its value).
    virtual bool onMove(MoveDirection) { return false; }

    void lateUpdate() override;
    void onEnable() override;

  protected:
    Graphic* graphic() const;
    void applyTint();
};

}  // namespace ob::ui
