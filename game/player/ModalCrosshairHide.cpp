/*
 * Each late update looks the crosshair up afresh through the player's movement script, scans the
 * canvases for a modal one, and writes the answer as the alpha of the crosshair's canvas group.
 * Nothing is cached between frames.
 */
#include "game/player/ModalCrosshairHide.h"

#include "game/player/CanvasOrder.h"
#include "game/player/PlayerMovementScript.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace ob::game {

bool ModalCrosshairHide::modalOpen(const Engine& engine) {
    for (const ui::Canvas* canvas : ui::Canvas::all()) {
        // Nested canvases are skipped, so only a root's own sort order decides.
        if (&canvas->engine() != &engine || !canvas->isRootCanvas()) continue;
        if (canvas->enabled() && canvas->gameObject().activeInHierarchy() &&
            canvas_order::isModal(canvas->sortOrder))
            return true;
    }
    return false;
}

void ModalCrosshairHide::lateUpdate() {
    auto* mover = player ? player->getComponent<PlayerMovementScript>() : nullptr;
    GameObject* crosshair = mover ? mover->crosshair.get() : nullptr;
    if (!crosshair) return;  // bare hands: no crosshair
    auto* group = crosshair->getComponent<ui::CanvasGroup>();
    if (!group) {
        group = &crosshair->addComponent<ui::CanvasGroup>();
        // Set only on a group created here; an existing one keeps its setting.
        group->blocksRaycasts = false;
    }
    group->alpha = modalOpen(engine()) ? 0.0f : 1.0f;
}

}  // namespace ob::game
