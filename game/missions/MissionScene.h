#pragma once
// What every mission scene sets up the same way around the player: finding the
// player's canvases, handing out the guns, the game-over screen and the start cover.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob {
class PostProcessVolume;
}

namespace ob::game {

class bl_HudDamageManager;

// The scene's root object of that name ("HUD Canvas", "Controls Canvas"), or null.
GameObject* findRootObject(Scene& scene, std::string_view name);

// The HUD the player template put beside the player; logs "Missing HUD." under
// `tag` when it is not there.
bl_HudDamageManager* findMissionHud(Scene& scene, std::string_view tag);

// Bare-hands melee (quiet while a gun is held) and, when this build has the gun
// templates, the mission's arsenal.
void armMissionPlayer(GameObject& player, std::string_view tag);

// The player's summary canvas becomes the game-over screen: the blur sweep over
// the player's post-processing and the interstitial; its Menu, Restart and
// Continue buttons leave through the screen, which takes advertisements down first.
void addGameOverScreen(GameObject& player, bl_HudDamageManager& hud, std::string_view tag);

// The cover that hides the first frames while the mission settles, in `colour`.
void addStartCover(Scene& scene, Vec4 colour, int sortOrder);

// The music player a mission brings when it is started on its own (a development
// run with no menu before it); the menu's player, which survives scene loads, wins.
void addMissionMusicPlayer(Scene& scene);

// The post-processing volume among the player's children, or null.
PostProcessVolume* playerPostVolume(GameObject& player);

// The mission's opening radio message, inactive until the controller shows it:
// `speaker` over `line` typed out, with OK and Replay. It pauses the game while
// open and blurs `volume` behind it.
GameObject& addDialogueMessage(Scene& scene, PostProcessVolume* volume, std::string_view speaker,
                               std::string_view line, int sortOrder);

// True when `point` lies behind `player` (its forward and the direction to the
// point make a negative dot product). Without a player every point will do; a
// point under the player's feet is not behind it.
bool isBehindPlayer(const GameObject* player, Vec3 point);

}  // namespace ob::game
