#pragma once
// The player of every mission scene, as a template in the resource store.
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::string_view kPlayerTemplate = "Player";

// What the template builds (names others find it by):
//   the player object (tag "Player"): Rigidbody, CapsuleCollider, MouseLookScript,
//     PlayerMovementScript; children "Head/Main Camera" (tag "MainCamera": Camera,
//     AudioListener, StressReceiver) with "Scope Camera" below it (tag
//     "SecondCamera", rendering to the target "scope", off), "Melee Origin" under
//     the camera, "Melee Hit", "Step Ray Lower", "Step Ray Upper", "Post
//     Processing" and the audio sources "Walk Sound", "Jump Sound", "Hit Sound",
//     "Freaking Zombies Sound";
//   root canvases beside it: "HUD Canvas" (bl_HudDamageManager; the gun's texts
//     "Ammo Panel/Bullets In Gun", "Ammo Panel/Bullets In Bag", "Ammo Panel/Gun
//     Name"), "Controls Canvas" (every on-screen control: the inventory's `uiall`)
//     and "Mission Summary Canvas" (hidden: the game-over screen's `gamovrui`).
// Builds the whole of it into `root`; areas that add to the player (the weapon
// inventory) can wrap it in their own factory.
void buildPlayerObject(GameObject& root);

// Registers the "Player" template. The player stands on the physics, audio,
// animation and interface services, which the game installs at start.
void registerPlayerTemplates(Engine& engine);

}  // namespace ob::game
