#pragma once
// The training mission (build index 5): a small walled yard in the late
// afternoon sun where the tutorial walks a new player through moving, looking,
// two checkpoints, sprinting down a lane, buying a drink or a spin and hitting
// two practice targets, then back to the menu with the night city unlocked.
#include <string_view>

#include "game/scenes/SceneIndex.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"

namespace ob::game {

class tutorial;

// In-mission gold at the start: one drink or a roulette spin takes it below the
// 2000 the spending stage asks for.
inline constexpr int kTrainingStartGold = 2500;

// Registers the scene (and the "Player" template when it is missing).
void registerTrainingScene(Engine& engine);
void buildTrainingScene(Scene& scene);

// The practice targets' animator: the int "state" picks "down" (0, lying flat),
// "up" (1, rising and standing) or "hit" (2, knocked back).
SharedAnimatorController practiceTargetController();

// The interface half of the scene (TrainingSceneUi.cpp): the hints, panels and
// menu button over the player's own canvases (its on-screen controls and HUD),
// wired into `tut`, and the start cover.
void buildTrainingInterface(Scene& scene, tutorial& tut, GameObject* controls, GameObject* hud);

}  // namespace ob::game
