#pragma once
// A push button: a click (down and up on it) or Submit runs its listeners.
#include "platform/core/EventHub.h"
#include "platform/ui/Selectable.h"

namespace ob::ui {

class Button : public Selectable {
  public:
    EventHub<> onClick;

    // Runs the listeners as a click would (when interactable).
    void press();

    void onPointerClick(const PointerEvent&) override;
    void onSubmit() override { press(); }
};

}  // namespace ob::ui
