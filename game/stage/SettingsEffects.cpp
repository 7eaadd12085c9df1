/*
 * Turns saved settings into engine state. Two pure conversions, for frame rate and volume, sit
 * apart from the functions that apply the results. Each apply function can be called alone and
 * repeatedly, since it sets values outright instead of adjusting them.
 */
#include "game/stage/SettingsEffects.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {

// A step of 2 gives 60; 0 or -3 gives 30.
int targetFrameRateFor(const settings& s) {
    if (s.fps < 1) {
        log::warning("settings",
                     "frame-rate step " + std::to_string(s.fps) + " is below 1; using 1");
        return kFramesPerFpsStep;
    }
    return kFramesPerFpsStep * s.fps;
}

float listenerVolumeFor(const settings& s) {
    if (s.sound != 0) return 0;
    return static_cast<float>(std::clamp(s.volume, 0, 10)) / 10.0f;
}

void applyAudio(const settings& s) {
    AudioListener::setVolume(listenerVolumeFor(s));
}

void applyFrameRate(Engine& engine, const settings& s) {
    RenderSettings::of(engine).setTargetFrameRate(targetFrameRateFor(s));
}

// An unknown level is logged and still applied as the nearest valid one: 5 becomes 3 and -1
// becomes 0.
void applyEngineQuality(Engine& engine, const settings& s) {
    if (s.quality < 0 || s.quality > kHighestQuality)
        log::warning("settings",
                     "no quality level " + std::to_string(s.quality) + "; using the nearest");
    RenderSettings::of(engine).setQualityLevel(std::clamp(s.quality, 0, kHighestQuality));
}

void applyAntiAliasing(const settings& s) {
    if (Camera* main = Camera::main()) main->fxaa = s.notch == 0;
}

void applyQualityProfile(int quality, PostProcessVolume& volume, Camera* camera) {
    Bloom& bloom = volume.profile().bloom;
    // A placeholder: each handled level replaces it, and the default case returns before it could
    // reach the camera.
    float farClip = 0;
    switch (quality) {
        case 0:
            volume.setEnabled(false);
            farClip = kFarClipLow;
            break;
        case 1:
            volume.setEnabled(true);
            bloom.active = false;
            farClip = kFarClipMedium;
            break;
        case 2:
            volume.setEnabled(true);
            bloom.skipIterations = kBloomSkipMedium;
            farClip = kFarClipHigh;
            break;
        case 3:
            volume.setEnabled(true);
            bloom.skipIterations = kBloomSkipHigh;
            farClip = kFarClipHigh;
            break;
        default:
            // Leaves the volume and the camera as they were, unlike applyEngineQuality, which
            // clamps.
            return;
    }
    // The camera is optional; the volume is set up either way.
    if (camera) camera->farClipPlane = farClip;
}

// Touches just these two effects, so bloom and depth of field keep what other code set.
void applyColourEffects(const settings& s, PostProcessVolume& volume) {
    PostProcessProfile& p = volume.profile();
    p.colorLookup.active = s.cinematicColors;
    p.vignette.active = s.cinematicColors;
}

}  // namespace ob::game
