#pragma once
// The settings screen's widgets: the settings page (graphics on the left, sound and
// feel on the right, the buttons along the foot), the "Saved" confirmation and the
// controls page. The main menu builds it as a panel; every mission scene builds
// it on a canvas of its own as the pause screen.
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace ob::game {

class SettingsScreen;

enum class SettingsVariant { full, reduced };

// Builds the screen under `root` (a modal backdrop or a canvas root) and puts the
// variant's component on `root`. The component's creation runs when `root`'s
// scene activates; `ingame` must be set before (it is, here).
SettingsScreen& buildSettingsScreen(GameObject& root, SettingsVariant variant, bool ingame,
                                    Ref<Animator> fade);

}  // namespace ob::game
