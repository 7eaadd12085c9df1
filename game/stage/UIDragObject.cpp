/*
 * Hands a press on a layout image to the settings screen found among its parents.
 */
#include "game/stage/UIDragObject.h"

#include "game/stage/settingMenu.h"
#include "game/stage/settingOtherControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob::game {

void UIDragObject::awake() {
    if (!img) img = gameObject().getComponent<ui::Image>();
    findScreens();
}

void UIDragObject::findScreens() {
    if (!sett) sett = gameObject().getComponentInParent<settingMenu>();
    if (!sett2) sett2 = gameObject().getComponentInParent<settingOtherControl>();
}

void UIDragObject::onPointerDown(const PointerEvent&) {
    // Looks again for whatever is still unset, so a screen missed at creation can be found at the
    // press.
    findScreens();
    if (!img) return;
    if (sett)
        sett->selectControl(*img);
    else if (sett2)
        sett2->selectControl(*img);
    else
        log::warning("UIDragObject", "No settings screen above the control.");
}

}  // namespace ob::game
