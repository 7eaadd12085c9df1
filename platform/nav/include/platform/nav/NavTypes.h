#pragma once
// Plain values the navigation service hands out: bake settings, paths, hits.
// Distances are metres, angles degrees, in the game's world space.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ob {

// How the navmesh is baked from the scene's marked geometry. Changing any
// value changes the cache key, so a stale cached mesh is never reused.
struct NavBakeSettings {
    float agentRadius = 0.5f;  // walls are kept this far from the walkable area
    float agentHeight = 2.0f;  // clearance needed under ceilings
    float maxClimb = 0.4f;     // highest step an agent walks up
    float maxSlope = 45.0f;    // steepest walkable slope, degrees
    float cellSize = 0.2f;     // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;   // vertical voxel size
    int tileSize = 128;        // cells per tile side
    int maxAgents = 1024;      // crowd capacity; agents beyond it log and stand still
    // Box searched around a spawn or warp point for the mesh (half sizes).
    Vec3 placementHalfExtents{1.0f, 2.0f, 1.0f};
};

enum class NavPathStatus {
    complete,  // reaches the requested end
    partial,   // ends at the reachable point nearest to the requested end
    invalid,   // no path: start or end is off the navmesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::invalid;
    // Start, every turn, then the end of the path (the reachable end when partial).
    std::vector<Vec3> corners;
    // Sum of the corner-to-corner segments; 0 when invalid.
    float length() const;
    void clear() {
        status = NavPathStatus::invalid;
        corners.clear();
    }
};

// Result of a nearest-point query.
struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;  // from the query point to `position`
    bool hit = false;
};

// Where the navmesh in use came from at the last scene activation.
enum class NavMeshOrigin { none, baked, memoryCache, diskCache };

// How hard agents work at steering around one another. Higher costs more per step.
enum class AvoidanceQuality { none, low, medium, good, high };

// How much steering each agent gets by its distance from a focus point (where the
// scene is watched from). Near the focus an agent steers with its own avoidance
// quality and looks for neighbours in its full range; farther away, and behind the
// focus's forward direction, it steers more cheaply, so a large crowd costs about
// the same per agent as a small one. Metres.
struct CrowdDetailSettings {
    float fullDistance = 16;  // own quality and full neighbour range within this
    // Ahead of the focus within this: low quality, half range, no visibility shortcuts.
    float reducedDistance = 28;
    // Beyond these (or behind and past fullDistance): no avoidance sampling,
    // neighbours only close enough to touch (kept apart, not steered round), no path
    // shortcuts.
    float hysteresis = 1;  // an agent changes level only this far past a limit
    // A smaller crowd steers in full everywhere: its cost is small, and cheap steering
    // changes how a group closes in (fewer detours round one another).
    int minimumCrowd = 64;
    // In a larger crowd at most about this many agents steer in full: the nearest,
    // when more than these stand within fullDistance (the limit moves in to the
    // farthest of them, a step behind). So the full steering round the focus costs
    // what a crowd of minimumCrowd costs, however dense the crowd.
    int mostInFull = 64;
};

// The steering an agent gets; see CrowdDetailSettings.
enum class CrowdDetail { full, reduced, minimal };

}  // namespace ob
