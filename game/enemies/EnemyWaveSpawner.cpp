/*
 * Polls five key and button pairs each frame and turns each fresh press into a ring of enemies
 * facing the player. Both ring methods place their copies through spawnOnRing, one slot at a time.
 */
#include "game/enemies/EnemyWaveSpawner.h"

#include <cmath>

#include "game/enemies/EnemyTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"

namespace ob::game {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Metres searched around a ring point for the navmesh.
constexpr float kSpawnSearch = 3;
}  // namespace

void EnemyWaveSpawner::spawnRing(std::string_view templateName, int count) {
    for (int i = 0; i < count; ++i) spawnOnRing(templateName, i, count);
}

void EnemyWaveSpawner::spawnWalkers() {
    const int count = static_cast<int>(kWalkingZombieTemplates.size());
    for (int i = 0; i < count; ++i) spawnOnRing(kWalkingZombieTemplates[i], i, count);
}

// The random shift is at most half a slot, which keeps neighbours apart: slot 1 of 3 lands between
// 120 and 180 degrees, slot 2 from 240.
void EnemyWaveSpawner::spawnOnRing(std::string_view templateName, int slot, int slots) {
    GameObject* player = engine().findWithTag("Player");
    // Without a player the ring centres on the spawner itself.
    const Vec3 centre = player ? player->transform().position() : transform().position();
    // Evenly round the ring, each a little off its slot so waves never look stamped.
    float angle =
        kTwoPi * (static_cast<float>(slot) + 0.5f * Random::value()) / static_cast<float>(slots);
    Vec3 at = centre + Vec3{std::sin(angle), 0, std::cos(angle)} * ringRadius;
    NavMeshHit ground;
    // With no navmesh in range the unadjusted ring point is used.
    if (NavMesh::samplePosition(at, kSpawnSearch, ground)) at = ground.position;
    engine().instantiate(templateName, at, lookRotation(Vec3{centre.x - at.x, 0, centre.z - at.z}));
}

// Calls are matched to `held_` by their order, so update must make the same calls in the same
// order every frame, at most five.
bool EnemyWaveSpawner::pressed(std::string_view key, std::string_view button) {
    const Input& in = engine().input();
    bool now = in.key(key) || in.virtualButton(button);
    bool& was = held_[heldIndex_++];
    bool edge = now && !was;
    was = now;
    return edge;
}

void EnemyWaveSpawner::update() {
    // Restarts the matching; without it the index would run past `held_` on the next frame.
    heldIndex_ = 0;
    if (pressed("z", "SpawnWalkers")) spawnWalkers();
    if (pressed("x", "SpawnCrawlers")) spawnRing(kZombieCrawler, 3);
    if (pressed("g", "SpawnDogs")) spawnRing(kZombieDogTemplate, 3);
    if (pressed("b", "SpawnBoss")) spawnRing(kZombieBossTemplate, 1);
    if (pressed("h", "SpawnGhoul")) spawnRing(kGhoulTemplate, 1);
}

}  // namespace ob::game
