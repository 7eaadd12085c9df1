/*
 * Registers the game's names, sets its input bindings, then gives the engine its systems. Each
 * system is added only when the engine holds none of that type, so one added beforehand is kept
 * and a repeated call adds no duplicates.
 */
#include "game/stage/GameServices.h"

#include "game/vocabulary/GameBindings.h"
#include "game/vocabulary/InputNames.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveFlushSystem.h"
#include "platform/ui/UiSystem.h"

namespace ob::game {

void installServices(Engine& engine) {
    registerWorldNames();
    engine.input().setBindings(gameBindings());
    if (!engine.system<PhysicsWorld>()) engine.addSystem<PhysicsWorld>();
    if (!engine.system<NavigationWorld>()) engine.addSystem<NavigationWorld>();
    if (!engine.system<AnimationSystem>()) engine.addSystem<AnimationSystem>();
    // The statement after this one dereferences the UI system, so it must be present by then.
    if (!engine.system<ui::UiSystem>()) engine.addSystem<ui::UiSystem>(engine);
    // The menus move with the stick or arrows and accept with the jump button.
    engine.system<ui::UiSystem>()->navigation.submitButton = device_input::kJump;
    if (!engine.system<AudioSystem>()) engine.addSystem<AudioSystem>(engine);
    if (!engine.system<save::SaveFlushSystem>()) engine.addSystem<save::SaveFlushSystem>();
}

}  // namespace ob::game
