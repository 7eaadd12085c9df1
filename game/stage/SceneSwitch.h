#pragma once
// The menus' scene switch: load the next scene in the background with its
// activation held, play the screen's "fadeout", and let the scene in 1.1 s of game
// time later, when the fade has covered the screen.
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace ob::game {

inline constexpr float kSceneSwitchFadeSeconds = 1.1f;  // length of the "fadeout" state

// A scene that is not in this build logs one line (tagged `who`) and nothing
// happens, so the player stays on the current screen instead of a black one.
bool sceneAvailable(Engine& engine, int buildIndex, std::string_view who);
bool sceneAvailable(Engine& engine, std::string_view sceneName, std::string_view who);
// What the player is shown when the mission they chose is not in this build.
inline constexpr std::string_view kMissionNotAvailable = "This mission is not available yet.";

// The switch to `buildIndex`; `fade` may be missing (the switch then just waits).
Sequence switchScene(Engine& engine, int buildIndex, Ref<Animator> fade);
Sequence switchScene(Engine& engine, std::string_view sceneName, Ref<Animator> fade);

}  // namespace ob::game
