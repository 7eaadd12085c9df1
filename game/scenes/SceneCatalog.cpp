/*
 * Registers the game's scenes with an engine and turns a typed index or name into a build index.
 * findScene checks its answers against the engine, so registerScenes has to run on that engine
 * first. The loose name search and the help text both walk kSceneCatalog, so a scene registered
 * without an entry there is found only by its index or exact name.
 */
#include "game/scenes/SceneCatalog.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/EnemyYard.h"
#include "game/frontend/FrontendScenes.h"
#include "game/missions/carchase/CarChaseScene.h"
#include "game/missions/crabarena/CrabArenaScene.h"
#include "game/missions/forest/ForestScene.h"
#include "game/missions/helicopter/HelicopterScene.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/nightcity/NightCityScene.h"
#include "game/missions/training/TrainingScene.h"
#include "game/player/PlayerTrainingGround.h"
#include "game/scenes/SceneIndex.h"
#include "game/weapons/WeaponTemplates.h"

namespace ob::game {
namespace {

// Lower-case letters and digits only: "Night City", "night-city" and "NIGHTCITY" agree.
std::string looseName(std::string_view name) {
    std::string out;
    // The casts are needed because isalnum and tolower are undefined for negative values, which a
    // non-ASCII byte gives where char is signed.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void registerScenes(Engine& engine) {
    registerInteractableTemplates(engine);  // mission scenes place them
    registerEnemyTemplates(engine);         // missions spawn them; also the enemy yard (20)
    registerWeaponTemplates(engine);        // the arsenal the players carry, shots and impacts
    registerFrontendScenes(engine);
    registerTrainingScene(engine);
    registerNightCity(engine);
    registerForest(engine);
    registerCarChase(engine);
    registerHelicopterScene(engine);
    registerCrabArena(engine);
    // A development scene, not a mission.
    registerPlayerTrainingGround(engine, kPlayerTrainingGroundScene);
}

std::span<const CatalogEntry> sceneCatalog() {
    return kSceneCatalog;
}

int findScene(const Engine& engine, std::string_view wanted) {
    int index = -1;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    // Only text that is a number to its end is settled here: "7" never falls back to names, while
    // "7x" or a value too big for int goes on to the name search.
    if (ec == std::errc{} && end == wanted.data() + wanted.size())
        return engine.hasScene(index) ? index : -1;
    if (int exact = engine.sceneIndexByName(wanted); exact >= 0) return exact;
    const std::string loose = looseName(wanted);
    if (loose.empty()) return -1;
    // "night-city" and "Night City" both reduce to "nightcity"; an entry the engine has not
    // registered is passed over.
    for (const CatalogEntry& e : kSceneCatalog)
        if (looseName(e.name) == loose && engine.hasScene(e.buildIndex)) return e.buildIndex;
    return -1;
}

std::string sceneListText() {
    std::string out =
        "scenes for --scene (the index, or the name in any case, spaces and "
        "dashes optional):\n";
    for (const CatalogEntry& e : kSceneCatalog) {
        // Room for seven characters and the terminator; the padding to four lines up 5 with 20.
        char index[8];
        std::snprintf(index, sizeof index, "%4d", e.buildIndex);
        out += std::string(index) + "  " + std::string(e.name) + "\n";
    }
    return out;
}

}  // namespace ob::game
