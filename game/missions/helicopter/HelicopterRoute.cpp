#include "game/missions/helicopter/HelicopterRoute.h"

#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/player/PlayerMovementScript.h"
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
        resupply();
    }
    hovered_ += Time::deltaTime();
    if (crowdDown(h->curpoint)) {
        h->incpoint();
    } else if (hovered_ >= hoverSeconds) {
        // On to the next waypoint; at the last one the hover starts over.
        hovered_ = 0;
        h->incpoint();
        resupply();
    }
}

void HelicopterRoute::resupply() {
    if (gunner) gunner->refillammo();
}

bool HelicopterRoute::crowdDown(int waypoint) const {
    if (waypoint < 0 || waypoint >= static_cast<int>(crowds.size())) return false;
    for (const Ref<zombieRandomwalk>& w : crowds[waypoint])
        if (w && !w->dead()) return false;
    return true;
}

}  // namespace ob::game
