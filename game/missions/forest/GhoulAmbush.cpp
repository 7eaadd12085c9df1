#include "game/missions/forest/GhoulAmbush.h"

#include "game/missions/forest/ForestController.h"
#include "platform/core/Time.h"

namespace ob::game {

void GhoulAmbush::fixedUpdate() {
    if (!forest || !forest->holding) return;
    held += Time::deltaTime();
    for (Release& r : releases) {
        if (r.released || held < r.afterSeconds) continue;
        r.released = true;
        // One the scene has already lost (destroyed) is not counted.
        if (!r.ghoul) continue;
        r.ghoul->setActive(true);
        forest->countIn(1);
    }
}

}  // namespace ob::game
