#pragma once
// The navigation service: bakes the navmesh of each scene as it activates,
// keeps baked meshes cached, steers every NavMeshAgent as one crowd, and
// answers nearest-point and path queries.
//
//   engine.addSystem<NavigationWorld>(settings);
//
// Baking reads every enabled NavMeshSource on active objects of the scene.
// A bake is cached in memory by a hash of the geometry and settings, and on
// disk in DataDir::path()/"navcache", so a later launch loads instead of
// baking. A cache file that does not read back logs one line and is re-baked.
// The crowd steps in the physics step (0.02 s of game time), after the
// components' fixedUpdate, so destinations set there are planned in the same step.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/nav/NavTypes.h"

namespace ob {

class NavMeshAgent;

class NavigationWorld : public EngineSystem {
  public:
    explicit NavigationWorld(NavBakeSettings settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    const NavBakeSettings& settings() const;
    // Used from the next bake on.
    void setSettings(const NavBakeSettings& settings);

    // Builds (or loads from a cache) the navmesh of `scene`'s marked geometry
    // and puts every registered agent back on it. Scene activation calls it;
    // call it again after adding geometry at run time.
    void bake(Scene& scene);
    bool hasNavMesh() const;
    NavMeshOrigin lastOrigin() const;
    // Forgets the in-memory cache (the disk cache stays).
    void clearMemoryCache();

    // Nearest navmesh point within `maxDistance` metres of `point`.
    bool samplePosition(Vec3 point, float maxDistance, NavMeshHit& out) const;
    // Path between two points; false (status invalid) when either is off the mesh.
    bool calculatePath(Vec3 from, Vec3 to, NavPath& out) const;

    // Steering detail by distance to a focus point (CrowdDetailSettings). Without a
    // focus every agent steers in full. `forward` (horizontal; zero: every direction
    // alike) marks what lies ahead: agents behind it steer cheaply past fullDistance.
    void setDetailFocus(Vec3 point, Vec3 forward);
    void clearDetailFocus();
    const CrowdDetailSettings& detailSettings() const;
    void setDetailSettings(const CrowdDetailSettings& settings);
    // The level `agent` steered with in the last step (full when not in the crowd).
    CrowdDetail detailOf(const NavMeshAgent& agent) const;

    // Steps the crowd by `dt` seconds and moves the agents' objects.
    void step(float dt);
    int agentCount() const;
    // Velocities the agents' avoidance tried in the last step, all agents together
    // (for tests and tools: the steering's work, by detail level).
    int velocitySamples() const;

    void onSceneActivated(Scene& scene) override;
    void onPhysicsStep(float dt) override;

  private:
    friend class NavMeshAgent;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ob
