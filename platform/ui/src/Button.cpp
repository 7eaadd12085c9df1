/*
 * Raises onClick for pointer clicks and direct press() calls, but only while active and
 * interactable.
 */
#include "platform/ui/Button.h"

namespace ob::ui {

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.raise();
}

void Button::onPointerClick(const PointerEvent&) {
    press();
}

}  // namespace ob::ui
