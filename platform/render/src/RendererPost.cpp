// Post-processing of the screen cameras' image: depth of field and bloom at
// reduced size, then one pass into the window: optional fast approximate
// anti-aliasing, exposure, colour adjustments, the filmic tone curve, colour
// lookup and vignette.
#include <algorithm>
#include <cmath>

#include "RendererImpl.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

namespace ob {

using namespace detail;

namespace {

// A soft glow needs no more: each level is another pass and target switch.
constexpr int kMaxBloomLevels = 4;
// Blur radius at full depth-of-field blur, as a fraction of the image height.
constexpr float kDofMaxBlur = 0.025f;
constexpr int kDofTaps = 6;  // per side, matches the blur shader
// Steps per channel; the strip is then 256 x 16 pixels.
constexpr int kDefaultLutSize = 16;

// The game's own grade: cool shadows, warm highlights, a gentle S-curve.
Vec3 cinematicGrade(Vec3 c) {
    float luma = glm::dot(c, Vec3{0.2126f, 0.7152f, 0.0722f});
    // Brightness decides the tint: below 0.15 a colour gets the full cool tint, above 0.85 the
    // full warm one, with a smooth blend between.
    float t = glm::smoothstep(0.15f, 0.85f, luma);
    c *= glm::mix(Vec3{0.9f, 1.0f, 1.08f}, Vec3{1.08f, 1.0f, 0.88f}, t);
    c = glm::clamp(c, 0.0f, 1.0f);
    // About a third of a smoothstep curve: 0.25 drops to 0.217, 0.75 rises to 0.783 and 0.5 stays
    // put. The curve maps 0..1 onto itself, hence the clamp before it.
    c = glm::mix(c, c * c * (3.0f - 2.0f * c), 0.35f);
    float l2 = glm::dot(c, Vec3{0.2126f, 0.7152f, 0.0722f});
    // A mix factor above 1 goes past the colour, away from its grey, for 10% more saturation. The
    // clamp brings the result back into the range that lutTexture stores as bytes.
    return glm::clamp(glm::mix(Vec3{l2}, c, 1.1f), 0.0f, 1.0f);
}

}  // namespace

// Draws one triangle without vertex attributes, so the vertex shader has to work out the corners
// from the vertex number. The caller sets the target, program, uniforms and textures first.
void Renderer::Impl::fullscreen() {
    gl.BindVertexArray(emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(false, 1);
}

// Returns the lookup table as a strip of N tiles, each N x N, and sets size to N. One GL texture
// serves both the profile's image and the built-in grade, and it is filled again only when the
// wanted source changes.
GLuint Renderer::Impl::lutTexture(const PostProcessProfile& p, float& size) {
    const Image* src = p.colorLookup.lut.get();
    if (src) {
        int n = src->height;
        // For N = 16 the image must be 256 x 16 with four channels and hold at least 16384 bytes,
        // so the upload below cannot read past its pixels.
        bool valid = src->channels == 4 && n >= 2 && src->width == n * n &&
                     src->pixels.size() >= static_cast<std::size_t>(src->width) * n * 4;
        if (!valid) {
            if (lutSource != src)
                log::warning("Renderer",
                             "colour lookup strip must be N*N x N RGBA; using the default grade");
            src = nullptr;
        }
    }
    bool wantDefault = src == nullptr;
    // A null lutSource marks the built-in grade. For an image the version is compared as well, so
    // pixels changed in place are uploaded again.
    bool current = lut && (wantDefault ? lutSource == nullptr
                                       : (lutSource == src && lutVersion == src->version));
    if (!current) {
        if (!lut) gl.GenTextures(1, &lut);
        gl.BindTexture(GL_TEXTURE_2D, lut);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (wantDefault) {
            const int n = kDefaultLutSize;
            std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * n * 4);
            for (int g = 0; g < n; ++g)
                for (int b = 0; b < n; ++b)
                    for (int r = 0; r < n; ++r) {
                        Vec3 c = cinematicGrade(Vec3{r, g, b} / static_cast<float>(n - 1));
                        // Red runs along a tile, blue picks the tile and green the row: r 3, g 2,
                        // b 1 with N = 16 is pixel 2 * 256 + 16 + 3 = 531, byte 2124. A supplied
                        // strip is sampled the same way, so it needs this layout.
                        std::size_t i = (static_cast<std::size_t>(g) * n * n + b * n + r) * 4;
                        px[i] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
                        px[i + 1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
                        px[i + 2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
                        px[i + 3] = 255;
                    }
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n * n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          px.data());
            lutSource = nullptr;
            lutVersion = 0;
            size = static_cast<float>(n);
        } else {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src->width, src->height, 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, src->pixels.data());
            lutSource = src;
            lutVersion = src->version;
        }
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering at the strip's outer edges from blending in the opposite
        // side.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    size = wantDefault ? static_cast<float>(kDefaultLutSize) : static_cast<float>(src->height);
    return lut;
}

// Makes the half-size blurred image and leaves it in dof[0], where gradePass picks it up. w and h
// are the size of the scene image, not the window.
void Renderer::Impl::dofPass(const PostProcessProfile& p, const Camera& cam, int w, int h) {
    const GLenum fmt = floatTargets ? GL_RGBA16F : GL_RGBA8;
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    ensureTarget(dof[0], hw, hh, fmt, 0);
    ensureTarget(dof[1], hw, hh, fmt, 0);
    const DepthOfField& d = p.depthOfField;
    // The focal length goes from millimetres to metres, so 50 becomes 0.05. The lower limits keep
    // zero or negative settings out of the shader. gradePass builds the same lens and clip values,
    // and the two must stay equal for blur and composite to agree on what is in focus.
    const Vec4 lens{std::max(0.01f, d.focusDistance), std::max(0.1f, d.aperture),
                    std::max(1.0f, d.focalLength) / 1000.0f, kDofMaxBlur};
    const Vec3 clip{std::max(0.001f, cam.nearClipPlane),
                    std::max(cam.nearClipPlane + 0.01f, cam.farClipPlane),
                    cam.orthographic ? 1.0f : 0.0f};

    bindTarget(dof[0], hw, hh);
    dofPrefilter.use();
    dofPrefilter.set("uSource", 0);
    dofPrefilter.set("uDepth", 1);
    dofPrefilter.set("uTexel", Vec2{1.0f / w, 1.0f / h});
    dofPrefilter.set("uLens", lens);
    dofPrefilter.set("uClip", clip);
    bindTexture(0, scene.color.id);
    bindTexture(1, scene.depth.id);
    fullscreen();

    // Two separable passes; each tap at full blur is this many half-size pixels apart.
    const float tap = kDofMaxBlur * static_cast<float>(hh) / kDofTaps;
    dofBlur.use();
    dofBlur.set("uSource", 0);
    // GL does not allow reading a texture while drawing into it, so each round blurs sideways into
    // dof[1] and vertically back into dof[0]. Ending on dof[0] matters, because that is the one
    // the grade reads.
    for (int round = 0; round < 2; ++round) {
        bindTarget(dof[1], hw, hh);
        dofBlur.set("uStep", Vec2{tap / hw, 0});
        bindTexture(0, dof[0].color.id);
        fullscreen();
        bindTarget(dof[0], hw, hh);
        dofBlur.set("uStep", Vec2{0, tap / hh});
        bindTexture(0, dof[1].color.id);
        fullscreen();
    }
}

void Renderer::Impl::bloomPass(const PostProcessProfile& p, int w, int h) {
    const GLenum fmt = floatTargets ? GL_RGBA16F : GL_RGBA8;
    // The glow is soft, so its pyramid starts at a quarter of the image's size:
    // a sixteenth of the fragments of a full-size first level.
    const int baseW = std::max(1, w / 4), baseH = std::max(1, h / 4);
    // A 1920 x 1080 image has a 480 x 270 base: floor(log2(480)) - 1 is 7, cut to 4. A 64 x 64
    // image has a base of 16 and gets 3.
    int levels = std::clamp(
        static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(baseW, baseH))))) - 1, 1,
        kMaxBloomLevels);
    // At least one level is left however many are skipped, since gradePass reads bloom[0] whenever
    // bloom is planned.
    int count = std::max(1, levels - std::max(0, p.bloom.skipIterations));
    // The list grows but does not shrink here, so it can hold more levels than are drawn;
    // bloomLevels tells gradePass how many count this frame.
    if (static_cast<int>(bloom.size()) < count) bloom.resize(count);
    int lw = baseW, lh = baseH;
    for (int i = 0; i < count; ++i) {
        ensureTarget(bloom[i], lw, lh, fmt, 0);
        lw = std::max(1, lw / 2);
        lh = std::max(1, lh / 2);
    }
    bloomLevels = count;
    bindTarget(bloom[0], bloom[0].color.width, bloom[0].color.height);
    bloomPrefilter.use();
    bloomPrefilter.set("uSource", 0);
    bloomPrefilter.set("uTexel", Vec2{1.0f / w, 1.0f / h});
    bloomPrefilter.set("uThreshold", std::max(0.0f, p.bloom.threshold));
    bindTexture(0, scene.color.id);
    fullscreen();
    bloomDown.use();
    bloomDown.set("uSource", 0);
    // Each level is filtered from the one before it, so the order is fixed. From 480 x 270 the
    // sizes run 240 x 135, 120 x 67 and 60 x 33.
    for (int i = 1; i < count; ++i) {
        const Target& src = bloom[i - 1];
        bindTarget(bloom[i], bloom[i].color.width, bloom[i].color.height);
        bloomDown.set("uTexel", Vec2{1.0f / src.color.width, 1.0f / src.color.height});
        bindTexture(0, src.color.id);
        fullscreen();
    }
    // Back up the pyramid, adding each smaller level into the next larger one.
    bloomUp.use();
    bloomUp.set("uSource", 0);
    bloomUp.set("uScatter", std::clamp(p.bloom.scatter, 0.0f, 1.0f));
    gl.Enable(GL_BLEND);
    // Plain addition keeps the downsampled image a level already holds and puts the smaller
    // level's glow on top.
    gl.BlendFunc(GL_ONE, GL_ONE);
    // Smallest first, so that bloom[0] ends up with the sum of all levels. With a single level
    // this loop does nothing and the prefiltered image is the result.
    for (int i = count - 1; i >= 1; --i) {
        const Target& src = bloom[i];
        bindTarget(bloom[i - 1], bloom[i - 1].color.width, bloom[i - 1].color.height);
        bloomUp.set("uTexel", Vec2{1.0f / src.color.width, 1.0f / src.color.height});
        bindTexture(0, src.color.id);
        fullscreen();
    }
    // The grade that follows must replace what is in the window, not add to it.
    gl.Disable(GL_BLEND);
}

namespace {

// The pyramid adds every level into the one above, each scaled by `scatter`, so a
// wide bright area comes back 1 + s + s^2 + ... times its own excess. Dividing
// by that sum keeps the glow of a face filling the screen at its own brightness
// instead of whiting the screen out, while a small light still spreads a halo.
float bloomNormalisation(float scatter, int levels) {
    // With scatter 0.5 and 4 levels the sum is 1 + 0.5 + 0.25 + 0.125 = 1.875, giving a factor of
    // about 0.53. Scatter 0 gives 1.
    float sum = 0, weight = 1;
    for (int i = 0; i < levels; ++i, weight *= scatter) sum += weight;
    return sum > 0 ? 1.0f / sum : 1.0f;
}

}  // namespace

void Renderer::Impl::gradePass(const PostProcessProfile& p, const Camera* cam, int w, int h) {
    // The same condition under which postProcess runs dofPass; if they differed, dof[0] could hold
    // an old image or none.
    const bool dofOn = plan.depthOfField && cam;
    const bool bloomOn = plan.bloom;
    composite.use();
    composite.set("uScene", 0);
    composite.set("uDepth", 1);
    composite.set("uDof", 2);
    composite.set("uBloom", 3);
    composite.set("uLut", 4);
    bindTexture(0, scene.color.id);
    bindTexture(1, scene.depth.id);
    // White fills the samplers of effects that are off, so an earlier texture does not stay bound
    // there; the uDofOn and uBloomOn switches go with it.
    bindTexture(2, dofOn ? dof[0].color.id : whiteTexture);
    bindTexture(3, bloomOn ? bloom[0].color.id : whiteTexture);
    composite.set("uDofOn", dofOn ? 1 : 0);
    if (dofOn) {
        const DepthOfField& d = p.depthOfField;
        composite.set("uLens", Vec4{std::max(0.01f, d.focusDistance), std::max(0.1f, d.aperture),
                                    std::max(1.0f, d.focalLength) / 1000.0f, kDofMaxBlur});
        composite.set("uClip", Vec3{std::max(0.001f, cam->nearClipPlane),
                                    std::max(cam->nearClipPlane + 0.01f, cam->farClipPlane),
                                    cam->orthographic ? 1.0f : 0.0f});
    }
    composite.set("uBloomOn", bloomOn ? 1 : 0);
    // Clamped as in bloomPass, so the normalisation matches the scatter the pyramid was built
    // with.
    const float scatter = std::clamp(p.bloom.scatter, 0.0f, 1.0f);
    composite.set("uBloomIntensity",
                  p.bloom.intensity * bloomNormalisation(scatter, bloomOn ? bloomLevels : 1));
    composite.set("uBloomTint", p.bloom.tint);
    const ColorAdjustments& ca = p.colorAdjustments;
    // Exposures add up in stops and become a factor through a power of two: +1 doubles the light,
    // -1 halves it.
    const float stops = settings->exposure + (ca.active ? ca.postExposure : 0.0f);
    composite.set("uExposure", std::exp2(stops));
    composite.set("uColorFilter", ca.active ? ca.colorFilter : Vec3{1});
    // Contrast and saturation are percentages around 0: 20 gives 1.2 and -100 gives 0, where lower
    // values stop too.
    composite.set("uContrast", ca.active ? std::max(0.0f, 1 + ca.contrast / 100) : 1.0f);
    composite.set("uSaturation", ca.active ? std::max(0.0f, 1 + ca.saturation / 100) : 1.0f);
    composite.set("uLutOn", p.colorLookup.active ? 1 : 0);
    if (p.colorLookup.active) {
        float size = kDefaultLutSize;
        // lutTexture writes size, so uLutSize has to be set after this call.
        bindTexture(4, lutTexture(p, size));
        composite.set("uLutSize", size);
        composite.set("uLutContribution", std::clamp(p.colorLookup.contribution, 0.0f, 1.0f));
    } else {
        bindTexture(4, whiteTexture);
    }
    const Vignette& vg = p.vignette;
    composite.set("uVignetteOn", vg.active ? 1 : 0);
    composite.set("uVignette",
                  Vec4{std::clamp(vg.intensity, 0.0f, 1.0f), std::clamp(vg.smoothness, 0.01f, 1.0f),
                       vg.center.x, vg.center.y});
    composite.set("uVignetteColor", vg.color);
    composite.set("uAspect", static_cast<float>(w) / static_cast<float>(h));
    composite.set("uFxaa", plan.antiAliasing ? 1 : 0);
    // The texel is one pixel of the scene image being sampled, which differs from a window pixel
    // when the render scale is not 1.
    composite.set("uTexel", Vec2{1.0f / w, 1.0f / h});
    fullscreen();
}

void Renderer::Impl::postProcess(const Camera* cam, const PostProcessProfile* profile, int w, int h,
                                 int screenW, int screenH) {
    // Used when there is no profile. Bloom and colour adjustments are turned off explicitly; the
    // other effects keep the profile type's defaults.
    static const PostProcessProfile kNone = [] {
        PostProcessProfile p;
        p.bloom.active = false;
        p.colorAdjustments.active = false;
        return p;
    }();
    const PostProcessProfile& p = profile ? *profile : kNone;
    // The full-screen triangles must cover their target whatever depth or winding the scene left
    // behind. Depth testing and writing are turned on again at the end, while blending and culling
    // stay off, so later drawing that needs them has to enable them.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);

    // Depth of field and bloom both read the untouched scene image, so neither sees the other's
    // result. Both must be finished before the grade, which combines them.
    if (plan.depthOfField && cam) {
        beginPass(FramePlan::kDepthOfField);
        dofPass(p, *cam, w, h);
        endPass();
    }
    if (plan.bloom) {
        beginPass(FramePlan::kBloom);
        bloomPass(p, w, h);
        endPass();
    }

    // The grade, with anti-aliasing when asked, is drawn straight into the
    // window, scaling the image up as it samples it: one full-screen pass.
    beginPass(FramePlan::kGrade);
    // Framebuffer 0 is the window. The viewport takes the window's size, while gradePass gets the
    // scene image's size for its sampling.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, screenW, screenH);
    gradePass(p, cam, w, h);
    endPass();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_TRUE);
}

}  // namespace ob
