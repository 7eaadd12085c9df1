#include "game/missions/helicopter/HelicopterRoute.h"

#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "platform/core/Time.h"

namespace ob::game {

void HelicopterRoute::update() {
    Helicopter* h = heli.get();
    if (!h || !h->enabled()) return;
    if (!h->turnOn) {
        // The landing waits for the route to pass waypoint 1.
        if (h->count <= 0 && h->curpoint <= 1) h->incpoint();
        return;
    }
    // Hovering: the leg to the current waypoint is flown.
    bool arrived = h->curpoint == h->lastcurpoint && h->timegone >= 1;
    if (!arrived) return;
    if (hoveringAt_ != h->curpoint) {
        hoveringAt_ = h->curpoint;
        hovered_ = 0;
    }
    hovered_ += Time::deltaTime();
    if (crowdDown(h->curpoint) || hovered_ >= hoverSeconds) h->incpoint();
}

bool HelicopterRoute::crowdDown(int waypoint) const {
    if (waypoint < 0 || waypoint >= static_cast<int>(crowds.size())) return false;
    for (const Ref<zombieRandomwalk>& w : crowds[waypoint])
        if (w && !w->dead()) return false;
    return true;
}

}  // namespace ob::game
