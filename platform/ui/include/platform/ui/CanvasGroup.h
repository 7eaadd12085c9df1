#pragma once
// Opacity and interaction switches for a whole subtree of the interface.
//
// Groups nest: opacities multiply; the subtree is interactable only when every
// enclosing group is, and receives pointers only when every group blocks raycasts.
// A disabled CanvasGroup component has no effect.
#include "platform/core/Component.h"

namespace ob::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1;             // 0 transparent .. 1 opaque
    bool interactable = true;    // widgets below react to input
    bool blocksRaycasts = true;  // false: pointers pass through everything below

    // The combined state of the groups on `object` and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State combinedAt(const GameObject& object);
};

}  // namespace ob::ui
