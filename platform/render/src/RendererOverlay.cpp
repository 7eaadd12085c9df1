// The 2D overlay: the UI kit's quads over the finished 3D image, in order.
#include <algorithm>
#include <cmath>

#include "RendererImpl.h"
#include "platform/core/Log.h"

namespace ob {

using namespace detail;

namespace {

// Flattens the queued quads into one vertex stream and draws it over the window in submission
// order. Neighbouring quads that share a texture and a clip rectangle form one run, a range of
// vertices drawn with a single call. The runs are built before the buffer is uploaded, so their
// ranges index one shared upload. Drawing goes straight to the default framebuffer, so it has to
// come after the 3D image has been copied there.
struct Run {
    GLuint texture;
    Vec4 clip;
    GLint first;
    GLsizei count;
};

}  // namespace

void Renderer::Impl::drawOverlays(int w, int h) {
    if (overlays.empty()) return;
    std::vector<float>& v = overlayScratch;
    v.clear();
    std::vector<Run> runs;
    for (const DrawList2D* list : overlays) {
        for (const Quad2D& q : list->quads) {
            GLuint tex = whiteTexture;
            if (!q.renderTarget.empty()) {
                auto it = cameraTargets.find(q.renderTarget);
                // A target without a framebuffer leaves the quad on the white texture. Its name is
                // remembered, so the warning appears once and not every frame.
                if (it != cameraTargets.end() && it->second.fbo) {
                    tex = it->second.color.id;
                } else if (std::find(warnedTargets.begin(), warnedTargets.end(), q.renderTarget) ==
                           warnedTargets.end()) {
                    warnedTargets.push_back(q.renderTarget);
                    log::warning("Renderer",
                                 "no camera draws into render target \"" + q.renderTarget + "\"");
                }
            } else if (q.image) {
                tex = textureFor(q.image);
            }
            Vec2 c = (q.min + q.max) * 0.5f;
            Vec2 half = (q.max - q.min) * 0.5f;
            float a = glm::radians(q.rotationDegrees);
            float cs = std::cos(a), sn = std::sin(a);
            // Turns a corner about the quad's centre: with half size (10, 5) and 90 degrees,
            // corner (1, 1) lands at centre + (-5, 10).
            auto corner = [&](float sx, float sy) {
                Vec2 o{half.x * sx, half.y * sy};
                return c + Vec2{o.x * cs - o.y * sn, o.x * sn + o.y * cs};
            };
            const Vec2 p[4] = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
            const Vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            // Only the last run may grow, which keeps the draw order: textures A, A, B, A give
            // three runs. A vertex is eight floats, so after two quads v holds 96 floats and a new
            // run starts at vertex 12.
            if (runs.empty() || runs.back().texture != tex || runs.back().clip != q.clip)
                runs.push_back({tex, q.clip, static_cast<GLint>(v.size() / 8), 0});
            for (int k : {0, 1, 2, 0, 2, 3})
                v.insert(v.end(), {p[k].x, p[k].y, uv[k].x, uv[k].y, q.color.r, q.color.g,
                                   q.color.b, q.color.a});
            runs.back().count += 6;
        }
    }
    if (v.empty()) return;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, w, h);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_SCISSOR_TEST);
    overlayProgram.use();
    overlayProgram.set("uScreen", Vec2{static_cast<float>(w), static_cast<float>(h)});
    overlayProgram.set("uTexture", 0);
    gl.BindVertexArray(overlayVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    std::size_t bytes = v.size() * sizeof(float);
    if (bytes > overlayCapacity) overlayCapacity = std::max(bytes, overlayCapacity * 2);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayCapacity), nullptr,
                  GL_STREAM_DRAW);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
    for (const Run& r : runs) {
        // Rounds outward so a fractional clip edge keeps its partly covered pixels: 10.4 to 20.2
        // becomes 10 to 21.
        int x0 = std::clamp(static_cast<int>(std::floor(r.clip.x)), 0, w);
        int y0 = std::clamp(static_cast<int>(std::floor(r.clip.y)), 0, h);
        int x1 = std::clamp(static_cast<int>(std::ceil(r.clip.z)), 0, w);
        int y1 = std::clamp(static_cast<int>(std::ceil(r.clip.w)), 0, h);
        if (x1 <= x0 || y1 <= y0) continue;
        gl.Scissor(x0, y0, x1 - x0, y1 - y0);
        bindTexture(0, r.texture);
        gl.DrawArrays(GL_TRIANGLES, r.first, r.count);
        countDraw(false, static_cast<std::size_t>(r.count / 3));
    }
    // Scissoring left on would also limit later framebuffer clears.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.BindVertexArray(0);
}

}  // namespace ob
