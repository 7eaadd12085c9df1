#pragma once
// Draws the engine's world into the current GL context each frame (onRender):
// cameras by depth, off-screen targets first, then the screen cameras with
// lights, fog, the directional shadow map, instanced meshes, particles and
// lines; then the post-processing volume's effects and the 2D overlays.
//
// Only windowed runs add it (the window's GL context must be current when it is
// constructed and whenever the engine runs a frame); headless engines never do.
// The window host shows the frame after onRender.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/DrawList2D.h"
#include "platform/core/Engine.h"

namespace ob {

class Renderer : public EngineSystem {
  public:
    // GL entry points by name (the window's SDL_GL_GetProcAddress).
    using GlLoader = void* (*)(const char* name);
    // `gles`: the context is OpenGL ES 3.0 (shaders get the ES header).
    Renderer(Engine& engine, GlLoader loader, bool gles = false);
    ~Renderer() override;

    // False when GL could not be loaded or a shader failed (logged once); the
    // renderer then draws nothing.
    bool ready() const;

    // 2D lists drawn over the 3D image each frame, in the order added. The
    // caller owns them and fills them before onRender (the UI canvas does it in
    // onAfterAnimate). Quads naming a camera's render target show that image.
    void addOverlay(const DrawList2D* list);
    void removeOverlay(const DrawList2D* list);

    struct Stats {
        int drawCalls = 0;       // every draw this frame (scene, shadow, post, overlay)
        int sceneDrawCalls = 0;  // meshes, particles and lines in camera passes
        int shadowDrawCalls = 0;
        std::size_t triangles = 0;  // in camera passes
        std::size_t shadowTriangles = 0;
        int renderers = 0;       // enabled mesh renderers with a mesh, looked at this frame
        int renderersDrawn = 0;  // mesh renderers that passed culling, all cameras
        int particles = 0;
        int cameras = 0;
        double submitMs = 0;     // wall time of onRender (includes waits on the GPU)
        double submitCpuMs = 0;  // CPU time of the calling thread in onRender
        double cullCpuMs = 0;    // of which gathering, culling and batching (no GL calls)

        // Filled only while passes are measured (setMeasurePasses): each pass of
        // the frame by FramePlan's names, in order, with the fragments it shaded
        // and the wall time it took to finish.
        struct Pass {
            std::string_view name;
            double fragments = 0;
            double ms = 0;
        };
        std::vector<Pass> passes;
        bool fragmentsCounted = false;  // whether this GL counts fragments (ES 3.0 cannot)
        // Colour fragments shaded in all passes over the window's pixels; the
        // shadow map's depth-only fragments are in its own entry.
        double fragmentsPerPixel = 0;
    };
    const Stats& stats() const;

    // Waits for every pass to finish and counts its fragments with an occlusion
    // query: for benchmarks and tests, as it stalls the pipeline between passes.
    void setMeasurePasses(bool on);

    // Reads back a camera's render target (RGBA, rows bottom to top); false when
    // no camera has drawn into one of that name.
    bool readRenderTarget(std::string_view name, Image& out) const;

    void onRender() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ob
