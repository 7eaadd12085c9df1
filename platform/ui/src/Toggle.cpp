/*
 * Flips an on/off state on click or submit, and enables a graphic to match.
 */
#include "platform/ui/Toggle.h"

namespace ob::ui {

void Toggle::setIsOn(bool on) {
    // Setting the same state again raises no event.
    if (on == on_) return;
    on_ = on;
    updateMark();
    onValueChanged.raise(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    updateMark();
}

void Toggle::updateMark() {
    if (Graphic* g = graphic.get()) g->setEnabled(on_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    updateMark();
}

void Toggle::onPointerClick(const PointerEvent&) {
    onSubmit();
}

void Toggle::onSubmit() {
    if (isInteractable()) setIsOn(!on_);
}

}  // namespace ob::ui
