#pragma once
// What the saved settings do to the running game: the listener's volume, the
// frame-rate target, the engine's quality level, the main camera's anti-aliasing
// and, in a mission, the quality profile and the colour effects on the player's
// post-processing. The main menu and both settings screens apply them the same way.
#include "game/records/settings.h"
#include "platform/core/Engine.h"

namespace ob {
class Camera;
class PostProcessVolume;
}  // namespace ob

namespace ob::game {

inline constexpr int kFramesPerFpsStep = 30;  // target frame rate = 30 x settings.fps
inline constexpr int kHighestQuality = 3;     // the settings' levels run 0 to 3

// 30 x fps; an fps below 1 (a hand-edited file) counts as 1, with a log line.
int targetFrameRateFor(const settings& s);
// 0 while sound is off (sound not 0), else volume / 10 with volume kept to 0..10.
float listenerVolumeFor(const settings& s);

// Listener volume, engine quality level, frame-rate target and anti-aliasing.
void applyAudio(const settings& s);
void applyFrameRate(Engine& engine, const settings& s);
void applyEngineQuality(Engine& engine, const settings& s);
// FXAA on the main camera while notch is 0; nothing when there is no main camera.
void applyAntiAliasing(const settings& s);

// Far clip planes of the quality profile, metres.
inline constexpr float kFarClipLow = 130;     // quality 0
inline constexpr float kFarClipMedium = 150;  // quality 1
inline constexpr float kFarClipHigh = 500;    // quality 2 and 3
// Bloom pyramid levels skipped at quality 2 and 3 (more skipped: cheaper, tighter).
inline constexpr int kBloomSkipMedium = 5;
inline constexpr int kBloomSkipHigh = 3;

// The mission's quality profile: 0 switches post-processing off; 1 switches it on
// and bloom off; 2 and 3 switch it on and set bloom's skipped levels (without
// switching bloom back on). Each level sets `camera`'s far clip plane; other
// values change nothing.
void applyQualityProfile(int quality, PostProcessVolume& volume, Camera* camera);
// Colour lookup and vignette on while cinematic colours are chosen.
void applyColourEffects(const settings& s, PostProcessVolume& volume);

}  // namespace ob::game
