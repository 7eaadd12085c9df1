#include "game/scenes/SceneCatalog.h"

#include "game/enemies/EnemyTemplates.h"
#include "game/frontend/FrontendScenes.h"
#include "game/missions/InteractableTemplates.h"
#include "game/missions/NightCityScene.h"
#include "game/missions/TrainingScene.h"
#include "game/missions/forest/ForestScene.h"
#include "game/player/PlayerTrainingGround.h"
#include "game/weapons/WeaponTemplates.h"

namespace ob::game {

void registerScenes(Engine& engine) {
    registerInteractableTemplates(engine);  // mission scenes place them
    registerEnemyTemplates(engine);         // missions spawn them; also the enemy yard (20)
    registerWeaponTemplates(engine);        // the arsenal the players carry, shots and impacts
    registerFrontendScenes(engine);
    registerTrainingScene(engine);
    registerNightCity(engine);
    registerForest(engine);
    registerPlayerTrainingGround(engine, 30);  // a development scene, not a mission
}

}  // namespace ob::game
