#pragma once
// The shared mission base: what every mission scene sets up the same way. A
// mission's scene builder places its purchase points and props, spawns the player
// with its HUD, arms it and gives it the game-over screen, and covers the first
// frames; the mission's own folder keeps only its ground, its controller and its rules.
#include <span>
#include <string_view>

#include "game/player/CanvasOrder.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob {
class PostProcessVolume;
}

namespace ob::game {

class bl_HudDamageManager;

// One template copy a mission places in its scene: a purchase point, a barrel, a
// door. `at` in metres, `yaw` in degrees about the up axis (0 faces +Z).
struct Placement {
    std::string_view templateName;
    Vec3 at;
    float yaw = 0;
};

// Places a copy of each; a template this build lacks is skipped with a log line
// under `tag`, so a mission still runs without its shop.
void placeTemplates(Scene& scene, std::span<const Placement> placements, std::string_view tag);

// The one light a mission's sky gives (the moon, a low sun), casting the shadows,
// and the scene's look that comes in with it: ambient light, exponential-squared
// fog and exposure.
struct SkyLight {
    std::string_view name;
    Vec3 euler;          // degrees
    Vec3 color;          // linear RGB
    float intensity;     // multiplies colour
    Vec3 ambient;        // linear RGB
    Vec3 fogColor;       // linear RGB
    float fogDensity;    // per metre
    float exposure = 0;  // EV stops before the tone curve
};

// The sky light's object; its scene look applies as the scene comes in, not while
// the loading screen still shows.
GameObject& addSkyLight(Scene& scene, const SkyLight& sky);

// The player template and the interactable templates, registered when missing, so
// a mission scene also runs on its own (a development run, a test).
void registerMissionBaseTemplates(Engine& engine);

// The player of a mission and the HUD its template put beside it.
struct MissionPlayer {
    GameObject* player = nullptr;  // null when the template is missing (the engine logged it)
    bl_HudDamageManager* hud = nullptr;
};

// The player template at `start` (metres) facing `yaw` degrees about the up axis,
// and its HUD ("Missing HUD." under `tag` when there is none).
MissionPlayer spawnMissionPlayer(Scene& scene, Vec3 start, std::string_view tag, float yaw = 0);

// Arms the player (armMissionPlayer, with `firstGun` in hand), gives it the
// game-over screen (addGameOverScreen) and the pause button with its settings
// screen (addMissionSettings); a player without a HUD gets only the pause screen.
void equipMissionPlayer(const MissionPlayer& mission, std::string_view tag,
                        std::string_view firstGun = {});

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

// The pause button on the player's controls and the settings screen it opens: it
// starts active to apply the saved settings to the mission, then hides; the
// game-over screen takes its banner down before the mission is left.
void addMissionSettings(Scene& scene, bl_HudDamageManager* hud);

// The cover that hides the first frames while the mission settles, in `colour`,
// with the mission's title card (its name and briefing, in the saved mode) when
// the scene is one of the missions.
void addStartCover(Scene& scene, Vec4 colour, int sortOrder = canvas_order::kStartCover);

// The post-processing volume among the player's children, or null.
PostProcessVolume* playerPostVolume(GameObject& player);

// The mission's opening radio message, inactive until the controller shows it:
// `speaker` over `line` typed out, with OK and Replay. It pauses the game while
// open and blurs `volume` behind it.
GameObject& addDialogueMessage(Scene& scene, PostProcessVolume* volume, std::string_view speaker,
                               std::string_view line, int sortOrder = canvas_order::kDialogue);

}  // namespace ob::game
