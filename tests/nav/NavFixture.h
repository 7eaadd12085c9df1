#pragma once
// A headless engine with a NavigationWorld and a test level: a 40 m square of
// ground with a wall across the middle (x = 0, z from -7 to 7, 2.5 m tall).
#include <vector>

#include "nav/NavTestGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "support/EngineFixture.h"

namespace ob::test {

inline constexpr float kWallHalfX = 0.5f;
inline constexpr float kWallHalfZ = 7.0f;

class NavFixture : public EngineFixture {
  protected:
    NavFixture() { world = &engine->addSystem<NavigationWorld>(); }

    static void buildOpenGround(Scene& s) {
        addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
    }
    static void buildWallLevel(Scene& s) {
        buildOpenGround(s);
        addNavSource(s, "Wall", boxMesh({kWallHalfX * 2, 2.5f, kWallHalfZ * 2}), {0, 0, 0}, true);
    }

    // Loads a level built by `level` with one agent per start point.
    void loadWithAgents(SceneBuilder level, std::vector<Vec3> starts) {
        agents.clear();
        loadScene([&, level, starts](Scene& s) {
            level(s);
            for (std::size_t i = 0; i < starts.size(); ++i) {
                GameObject& o = s.create("Zombie" + std::to_string(i));
                o.transform().setPosition(starts[i]);
                agents.push_back(&o.addComponent<NavMeshAgent>());
            }
        });
    }
    NavMeshAgent& agent(std::size_t i = 0) { return *agents.at(i); }
    Vec3 position(std::size_t i = 0) { return agents.at(i)->transform().position(); }

    NavigationWorld* world = nullptr;
    std::vector<NavMeshAgent*> agents;
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

}  // namespace ob::test
