#pragma once
// A development spawner: rings of enemies around the player on a key or a
// virtual button, so every kind can be tried in the yard (and from input scripts).
//   z / "SpawnWalkers"  one of each walking zombie
//   x / "SpawnCrawlers" three crawlers
//   g / "SpawnDogs"     three dogs
//   b / "SpawnBoss"     the boss
//   h / "SpawnGhoul"    a ghoul
#include <string_view>

#include "platform/core/Component.h"

namespace ob::game {

class EnemyWaveSpawner : public Component {
  public:
    float ringRadius = 28;  // metres from the player the wave appears at

    // Spawns `count` copies of `templateName` spread round the ring.
    void spawnRing(std::string_view templateName, int count);
    // One of each walking zombie round the ring.
    void spawnWalkers();

    void update() override;

  private:
    void spawnOnRing(std::string_view templateName, int slot, int slots);
    // True in the frame the key or the virtual button goes down.
    bool pressed(std::string_view key, std::string_view button);
    bool held_[5] = {};
    int heldIndex_ = 0;
};

}  // namespace ob::game
