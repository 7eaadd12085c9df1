#pragma once
// The night city's streets, as the mission scene builds them: a plus of two
// streets through the centre where the player starts (the checkpoint at the
// crossing), a ring of streets round it closed off by four barricades, an alley
// in each inner block behind a locked gate, and tall buildings all round the
// edge. Street lamps, parked and crashed cars, barriers and sandbags line it.
#include <vector>

#include "platform/core/Scene.h"

namespace ob::game {

struct NightCityStreets {
    // Spawn areas: 0 the centre's four arms, 1..4 the ring streets north, south,
    // east and west (behind the barricades), 5..8 the alleys NE, NW, SE, SW.
    std::vector<std::vector<Vec3>> spawnAreas;
    // Where the locked obstacles go: the gap each leaves in a barricade or an
    // alley's mouth, facing the centre (the obstacle's front is its +Z).
    struct ObstacleSite {
        Vec3 at{0};
        float yaw = 0;
        int areaCode = 0;
    };
    std::vector<ObstacleSite> obstacles;
};

inline constexpr Vec3 kNightCityPlayerStart{0, 1.05f, -6};
inline constexpr Vec3 kNightCityBossEntry{0, 0.1f, 27};  // where the cutscene brings the boss in
inline constexpr float kNightCityEdge = 70;              // metres from the centre to the city's end
inline constexpr float kNightCityObstacleWidth = 4;      // metres: the gap an obstacle fills

NightCityStreets buildNightCityStreets(Scene& scene);
// Moonlight, ambient, fog and the night sky colour.
void nightCityLighting(Scene& scene);
inline constexpr Vec4 kNightSky{0.012f, 0.018f, 0.04f, 1};

}  // namespace ob::game
