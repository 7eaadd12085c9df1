#pragma once
// The car chase's course: a two-lane road out of the city at night that loops
// through the country and back. The story drives its first part, from the city
// street to the checkpoint gate; survival drives the whole loop, lap after lap.
//
// The road's centre line is a spline through kRoadPoints; the line the car drives
// follows it, weaving across the lanes around the wrecks left on them. Every
// length is metres on flat ground (y = 0).
#include <vector>

#include "platform/core/Scene.h"
#include "platform/vehicle/SplinePath.h"

namespace ob::game {

struct CarChaseCourse {
    SplinePath storyPath;     // open: the start to the checkpoint gate
    SplinePath survivalPath;  // closed: the whole loop
    Vec3 start{0};            // where the car stands at the beginning, facing startHeading
    Vec3 startHeading{0, 0, 1};
    Vec3 finish{0};  // the middle of the checkpoint gate
    Vec3 finishHeading{0, 0, 1};
    std::vector<Vec3> storyZombies;    // where the story's zombies wait
    std::vector<Vec3> survivalPoints;  // survival spawn points, along the whole loop
    float storyLength = 0;             // metres of road from the start to the gate
};

inline constexpr float kRoadHalfWidth = 6;  // metres: two 3.5 m lanes and their shoulders

// Lays the course's ground, road, scenery, wrecks, underpass and checkpoint gate
// into `scene` (static colliders and navmesh sources) and returns its paths and places.
CarChaseCourse buildCarChaseCourse(Scene& scene);

// Moonlight, ambient, fog and sky for a night on the open road.
void carChaseLighting(Scene& scene);

}  // namespace ob::game
