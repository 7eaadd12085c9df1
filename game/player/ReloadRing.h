#pragma once
// The reload button's progress ring: while the held gun reloads, the ring round
// the button fills clockwise from the top with the reload's progress, and it
// hides again when the magazine is in (or the reload was cut short).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace ob::game {

class ReloadRing : public Component {
  public:
    Ref<ui::Image> ring;     // a radial fill over the button
    Ref<GameObject> player;  // carries the weapon inventory

    void start() override;
    void lateUpdate() override;

  private:
    void show(float progress);
};

}  // namespace ob::game
