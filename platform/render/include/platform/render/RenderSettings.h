#pragma once
// Scene-wide look and the quality the game chooses at run time: fog, ambient
// light, exposure, render scale, quality level, target frame rate, shadow
// distance and instanced batching. Held per engine, also headless (the settings screen
// writes them in tests); the renderer reads them every frame.
#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace ob {

struct Fog {
    enum class Mode { linear, exponential, exponentialSquared };
    bool enabled = false;
    Mode mode = Mode::exponentialSquared;
    Vec3 color{0.5f, 0.55f, 0.6f};  // linear RGB
    float density = 0.01f;          // per metre (exponential modes)
    float start = 10;               // metres (linear)
    float end = 200;
};

// What one quality level allows.
struct QualityLevel {
    std::string_view name;
    bool shadows;          // directional shadow map
    int shadowResolution;  // texels per side
    bool softShadows;      // four filtered looks into the map per fragment instead of one
    float shadowDistance;  // metres; applied when the level is chosen
    int pixelLights;       // point lights lit per frame
    float lodBias;         // > 1 keeps detailed meshes farther away
    float renderScale;     // of the window's pixels the 3D image is drawn at; applied when chosen
    // Full-screen effects the level pays for; a post-processing profile that asks
    // for more gets only these (each costs whole-screen passes of fill).
    bool bloom;
    bool depthOfField;
};

class RenderSettings : public EngineSystem {
  public:
    static constexpr int kQualityLevels = 6;
    static const std::array<QualityLevel, kQualityLevels>& qualityLevels();

    // The engine's settings, created on first use.
    static RenderSettings& of(Engine& engine);

    Fog fog;
    Vec3 ambientLight{0.25f, 0.27f, 0.32f};  // linear RGB added to every lit surface
    // Linear light every lit surface gets at least, so what stands in deep shadow
    // still reads as a shape instead of pitch black.
    float ambientFloor = 0.03f;
    // EV stops the scene's light is scaled by before the filmic tone curve (a
    // post-processing volume's own exposure adds to it).
    float exposure = 0;

    // Fraction of the window the 3D image is drawn at (0.25..2), then scaled to fit.
    float renderScale() const { return renderScale_; }
    void setRenderScale(float scale);

    // 0 (fastest) .. 5 (best). Choosing a level also sets its shadow distance and
    // render scale.
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);
    const QualityLevel& quality() const { return qualityLevels()[quality_]; }

    // Frames per second the window host holds; 0 or less: the display's rate.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Metres from the camera that receive directional shadows; 0 turns them off.
    float shadowDistance() const { return shadowDistance_; }
    void setShadowDistance(float metres);

    // Draws renderers sharing a mesh in one instanced call (on by default).
    bool batching = true;

  private:
    float renderScale_ = 1;
    int quality_ = 3;
    int targetFrameRate_ = -1;
    float shadowDistance_ = 40;
};

}  // namespace ob
