#pragma once
// Every scene of the game by build index and name, in the one place both are
// written down. Build indices are what saved progress ("curlvl") and the command
// line's --scene N hold, so a number here never changes once shipped; names are
// what the engine finds scenes by (--scene NAME, loadScene("Loading")).
#include <array>
#include <string_view>

namespace ob::game {

// The front end.
inline constexpr int kBootScene = 0;
inline constexpr std::string_view kBootSceneName = "Boot";
inline constexpr int kMainMenuScene = 1;
inline constexpr std::string_view kMainMenuSceneName = "MainMenu";
inline constexpr int kShopScene = 2;
inline constexpr std::string_view kShopSceneName = "Shop";
inline constexpr int kLoadingScene = 3;
inline constexpr std::string_view kLoadingSceneName = "Loading";
inline constexpr int kDeveloperScene = 4;  // the advertising and rendering test screens
inline constexpr std::string_view kDeveloperSceneName = "Developer";

// The missions, 5 to 10 in the order of the menu's mission list: mission N of the
// command line's --mission and entry N - 1 of the list is scene kFirstMissionScene + N - 1.
inline constexpr int kFirstMissionScene = 5;
inline constexpr int kLastMissionScene = 10;
inline constexpr int kTrainingScene = 5;
inline constexpr std::string_view kTrainingSceneName = "Training";
inline constexpr int kNightCityScene = 6;
inline constexpr std::string_view kNightCitySceneName = "Night City";
inline constexpr int kForestScene = 7;
inline constexpr std::string_view kForestSceneName = "Forest";
inline constexpr int kCarChaseScene = 8;
inline constexpr std::string_view kCarChaseSceneName = "Car Chase";
inline constexpr int kHelicopterScene = 9;
inline constexpr std::string_view kHelicopterSceneName = "Helicopter Extraction";
inline constexpr int kCrabArenaScene = 10;
inline constexpr std::string_view kCrabArenaSceneName = "Crab Arena";

// Development scenes, not reachable from the menu.
inline constexpr int kEnemyYardScene = 20;
inline constexpr std::string_view kEnemyYardSceneName = "EnemyYard";
inline constexpr int kPlayerTrainingGroundScene = 30;
inline constexpr std::string_view kPlayerTrainingGroundSceneName = "Player Training Ground";

// Every scene the game registers, by build index, as registered.
struct CatalogEntry {
    int buildIndex;
    std::string_view name;  // e.g. "Night City"
};

inline constexpr std::array kSceneCatalog{
    CatalogEntry{kBootScene, kBootSceneName},
    CatalogEntry{kMainMenuScene, kMainMenuSceneName},
    CatalogEntry{kShopScene, kShopSceneName},
    CatalogEntry{kLoadingScene, kLoadingSceneName},
    CatalogEntry{kDeveloperScene, kDeveloperSceneName},
    CatalogEntry{kTrainingScene, kTrainingSceneName},
    CatalogEntry{kNightCityScene, kNightCitySceneName},
    CatalogEntry{kForestScene, kForestSceneName},
    CatalogEntry{kCarChaseScene, kCarChaseSceneName},
    CatalogEntry{kHelicopterScene, kHelicopterSceneName},
    CatalogEntry{kCrabArenaScene, kCrabArenaSceneName},
    CatalogEntry{kEnemyYardScene, kEnemyYardSceneName},
    CatalogEntry{kPlayerTrainingGroundScene, kPlayerTrainingGroundSceneName},
};

}  // namespace ob::game
