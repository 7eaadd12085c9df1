#pragma once
// What a whole mission scene stands on in a test: the game's shared statics
// cleared (the save store's set-up, the damage hub, the zombie register, the
// music player) and the engine systems its objects use.
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiSystem.h"

namespace ob::test {

// Statics that outlive a scene: a test starts from none of an earlier test's.
inline void clearMissionGlobals() {
    save::configure(save::defaultConfig());
    game::bl_DamageDelegate::clearAll();
    game::ZombieRecord::clearAll();
    game::BGMPlayer::thisone.reset();
    game::BGMPlayer::no = 0;
}

inline void addMissionSystems(Engine& engine) {
    engine.addSystem<PhysicsWorld>();
    engine.addSystem<NavigationWorld>();
    engine.addSystem<AnimationSystem>();
    engine.addSystem<ui::UiSystem>(engine);
    engine.addSystem<AudioSystem>(engine);
}

}  // namespace ob::test
