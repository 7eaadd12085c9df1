/*
 * Folds the enabled groups on an object and its ancestors into one state: alphas multiply, so 0.5
 * under 0.5 gives 0.25, and one false flag wins over the rest.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace ob::ui {

CanvasGroup::State CanvasGroup::combinedAt(const GameObject& object) {
    State s;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
    return s;
}

}  // namespace ob::ui
