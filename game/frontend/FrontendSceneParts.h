#pragma once
// What the front end's scenes (boot, main menu, loading, developer) build the same
// way: their camera and their own look. (The music player every scene holds is
// addMusicPlayer, game/stage/BGMPlayer.h.)
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace ob::game::frontend_parts {

// Anchors on a canvas, as fractions of its width and height.
inline const Vec2 kBottomLeft{0, 0};
inline const Vec2 kLeft{0, 0.5f};
inline const Vec2 kTopLeft{0, 1};
inline const Vec2 kTopRight{1, 1};
inline const Vec2 kBottomRight{1, 0};

// The scene's "Main Camera" at `position` (m) turned by `euler` (degrees).
GameObject& createCamera(Scene& scene, Vec3 position, Vec3 euler, Vec4 background);

// Every front-end scene brings its own look, so the menu's fog does not follow the
// player into the loading screen.
void sceneLook(Scene& scene, Vec3 ambient);

}  // namespace ob::game::frontend_parts
