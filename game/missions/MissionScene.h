#pragma once
// What every mission scene sets up the same way around the player: finding the
// player's canvases, handing out the guns, the game-over screen and the start cover.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game {

class bl_HudDamageManager;

// The scene's root object of that name ("HUD Canvas", "Controls Canvas"), or null.
GameObject* findRootObject(Scene& scene, std::string_view name);

// The HUD the player template put beside the player; logs "Missing HUD." under
// `tag` when it is not there.
bl_HudDamageManager* findMissionHud(Scene& scene, std::string_view tag);

// Bare-hands melee (quiet while a gun is held) and, when this build has the gun
// templates, the mission's arsenal; `firstGun` (a gun name such as "AK47") is
// the one in hand at the start, else the arsenal's first.
void armMissionPlayer(GameObject& player, std::string_view tag, std::string_view firstGun = {});

// The player's summary canvas becomes the game-over screen: the blur sweep over
// the player's post-processing and the interstitial; its Menu, Restart and
// Continue buttons leave through the screen, which takes advertisements down first.
void addGameOverScreen(GameObject& player, bl_HudDamageManager& hud, std::string_view tag);

// The cover that hides the first frames while the mission settles, in `colour`.
void addStartCover(Scene& scene, Vec4 colour, int sortOrder);

}  // namespace ob::game
