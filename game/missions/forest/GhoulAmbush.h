#pragma once
// The forest's ghouls: placed in the woods, switched off, and let loose at set
// moments of the hold. Each one released is counted into the forest's tally of
// the living, so its removal (which raises the zombie-died event like any
// corpse) leaves the count right.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ob::game {

class ForestController;

class GhoulAmbush : public Component {
  public:
    struct Release {
        Ref<GameObject> ghoul;   // inactive until released
        float afterSeconds = 0;  // of the hold, from the end of the opening
        bool released = false;
    };
    Ref<ForestController> forest;
    std::vector<Release> releases;

    float held = 0;  // seconds of the hold so far (game time)

    void fixedUpdate() override;
};

}  // namespace ob::game
