#pragma once
// Keeps a freshly spawned dog out of sight for 2 s: it sits inside the dog's
// template, steps out of the hierarchy (so it keeps running while the dog is
// hidden), hides the dog, wakes it 2 s later and removes itself 8 s after it
// was created.
#include "platform/core/Component.h"

namespace ob::game {

class doginit : public Component {
  public:
    Ref<GameObject> dog;  // the root of the hierarchy it was placed in

    // Shows the dog (its chase then starts with its own wake-up pause).
    void wakedog();

    void awake() override;

  private:
    Sequence wakeLater();
};

}  // namespace ob::game
