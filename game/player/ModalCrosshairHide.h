#pragma once
// Hides the crosshair while a modal box (the dialogue, the game-over summary, the
// pause screen: a canvas in the modal band of CanvasOrder.h) shows, so nothing of
// the aim shows through a box that waits for the player. The gun switches the
// crosshair on and off with aiming; this fades its whole tree out instead, so the
// two never fight.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ob::game {

class ModalCrosshairHide : public Component {
  public:
    Ref<GameObject> player;  // its movement script holds the crosshair

    void lateUpdate() override;

    // True while a root canvas of this engine in the modal band is shown.
    static bool modalOpen(const Engine& engine);
};

}  // namespace ob::game
