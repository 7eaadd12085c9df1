#pragma once
// The extraction's ground: a ruined city block at dusk, streets round a central
// hospital whose roof carries the landing pad, a walled lot in the south-west block
// where the helicopter waits, burnt cars and barricades, street trees,
// and the three crossings where the dead gather. Metres; +Z is north.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game {

struct HelicopterCity {
    Vec3 startPad{0};             // where the helicopter waits, under its skids
    Vec3 landingPad{0};           // the hospital roof's pad
    std::vector<Vec3> waypoints;  // the route, in order
    // Per waypoint, the wander places of the walkers the gunner clears from
    // there (empty for a waypoint that overlooks the others).
    std::vector<std::vector<Vec3>> crowds;
    std::vector<Vec3> strays;        // uncounted walkers' places, between the crossings
    std::vector<GameObject*> trees;  // swayed by the rotor wash
    Vec3 endingCamera{0};            // where the camera stands that shows the landed helicopter
};

inline constexpr Vec3 kDuskSky{0.48f, 0.36f, 0.38f};

HelicopterCity buildHelicopterCity(Scene& scene);

}  // namespace ob::game
