#pragma once
// What moves the helicopter along its route: at each waypoint it hovers until
// the walkers that waypoint was flown to clear are down, or until the hover
// has lasted long enough that the gunner should try from the next one. Once
// every counted walker is down it keeps sending the helicopter on until the
// landing can begin. The crew hands the gunner fresh ammunition at every
// waypoint and again whenever a hover runs out, so the mission can always be
// finished.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob::game {

class Helicopter;
class PlayerMovementScript;
class zombieRandomwalk;

class HelicopterRoute : public Component {
  public:
    Ref<Helicopter> heli;
    Ref<PlayerMovementScript> gunner;
    // Per waypoint, the walkers cleared from there (may be empty).
    std::vector<std::vector<Ref<zombieRandomwalk>>> crowds;
    float hoverSeconds = 35;  // the longest hover at one waypoint

    void update() override;

  private:
    bool crowdDown(int waypoint) const;
    void resupply();

    float hovered_ = 0;  // seconds at the current waypoint
    int hoveringAt_ = -1;
};

}  // namespace ob::game
