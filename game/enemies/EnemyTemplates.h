#pragma once
// The enemy templates in the resource store, for the missions to spawn:
//
//   engine.instantiate(kZombieOffice, spawnPoint);
//
// Eight walking zombies that look and move differently, a legless crawler,
// the dog (hidden for its first 2 s by its doginit), the boss with its trail
// and the ghoul.
// Copies are named template name + "(Clone)". Missions may set `health` and
// `agressive` on the ZombieNormal right after spawning.
#include <array>
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

// Walking zombies (ZombieNormal on the root).
inline constexpr std::string_view kZombieOffice = "ZombieOffice";    // shirt and tie; far model
inline constexpr std::string_view kZombieWorker = "ZombieWorker";    // hi-vis vest; far model
inline constexpr std::string_view kZombieNurse = "ZombieNurse";      // scrubs; far model
inline constexpr std::string_view kZombiePolice = "ZombiePolice";    // uniform; far model
inline constexpr std::string_view kZombieJogger = "ZombieJogger";    // fast and aggressive
inline constexpr std::string_view kZombieBrute = "ZombieBrute";      // broad, slow, tough
inline constexpr std::string_view kZombieLanky = "ZombieLanky";      // tall and thin
inline constexpr std::string_view kZombieRotten = "ZombieRotten";    // lost a forearm
inline constexpr std::string_view kZombieCrawler = "ZombieCrawler";  // legless, crawls at 0.2 m/s
// The other kinds.
inline constexpr std::string_view kZombieDogTemplate = "ZombieDog";
inline constexpr std::string_view kZombieBossTemplate = "ZombieBoss";
// The ghoul (ghoulController): huge, slow, 3000 health, a blow of 100.
inline constexpr std::string_view kGhoulTemplate = "Ghoul";

inline constexpr std::array<std::string_view, 8> kWalkingZombieTemplates = {
    kZombieOffice, kZombieWorker, kZombieNurse, kZombiePolice,
    kZombieJogger, kZombieBrute,  kZombieLanky, kZombieRotten};

// Registers every enemy template (and the development yard, see EnemyYard.h).
// The copies need the physics, navigation, animation and audio services.
void registerEnemyTemplates(Engine& engine);

}  // namespace ob::game
