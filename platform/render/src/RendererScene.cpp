// The frame and its scene passes: cameras, lights, level of detail, culling,
// instanced batches, the sun's shadow map, particles and lines.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <glm/gtc/matrix_transform.hpp>

#include "Registry.h"
#include "RendererImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

namespace ob {

using namespace detail;

namespace {

// The lamp masks depend on this limit too: lampsReaching packs one bit per point light into a
// uint8_t, so a ninth light would have no bit.
constexpr int kMaxPointLights = 8;  // matches the mesh shader's arrays

template <class T>
bool belongs(const T* c, const Engine& engine) {
    // The registries are walked whole in this file and can hold components of another engine, so
    // the loops here pass through this test before touching a component.
    return &c->engine() == &engine && c->isActiveAndEnabled();
}

View viewOf(const Camera& cam, bool gammaOut) {
    View v;
    v.viewProj = cam.viewProjection();
    v.position = cam.transform().position();
    v.forward = cam.transform().forward();
    v.mask = cam.cullingMask;
    v.camera = &cam;
    v.gammaOut = gammaOut;
    return v;
}

GLenum clearBits(const Camera& cam) {
    switch (cam.clearFlags) {
        case Camera::ClearFlags::solidColor:
            return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        case Camera::ClearFlags::depthOnly:
            return GL_DEPTH_BUFFER_BIT;
        case Camera::ClearFlags::nothing:
            return 0;
    }
    return 0;
}

// CPU seconds of this thread: what submission costs us, apart from the GPU (or
// a software rasterizer's worker threads).
double threadCpuSeconds() {
    // CLOCK_THREAD_CPUTIME_ID stands still while the thread sleeps or waits, so a difference of
    // two readings leaves out time blocked in the driver. Both readings must come from the same
    // thread.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Walls, ground and buildings (bounding radius in metres) get the shader's
// surface variation; people, props and what a camera carries stay as modelled.
float largeSurfaceVariation(float radius) {
    // A radius up to 2.5 m gives 0 and one from 6 m up gives 1, with a smooth ramp between: 4.25
    // m, halfway, gives 0.5.
    return glm::smoothstep(2.5f, 6.0f, radius);
}

}  // namespace

// Lights and draw items are gathered once per frame, then shared by the shadow pass and each
// camera. The order matters: pickLights supplies the sun that planFrame asks about, the shadow map
// must exist before a scene samples it, off-screen targets come before the screen scene, and
// post-processing reads that finished scene before overlays go on top.
void Renderer::onRender() {
    Impl& r = *impl_;
    if (!r.ready) return;
    auto started = std::chrono::steady_clock::now();
    const double cpuStarted = threadCpuSeconds();
    r.stats = {};
    gl::Api& gl = r.gl;
    const Vec2 screen = r.engine.screenSize();
    const int screenW = std::max(1, static_cast<int>(screen.x));
    const int screenH = std::max(1, static_cast<int>(screen.y));
    const float scale = r.settings->renderScale();
    // Adding 0.5 before the cast rounds to the nearest pixel: 1279 wide at scale 0.5 is 639.5 and
    // becomes 640. The floor of 1 keeps a tiny window or scale from asking for an empty target.
    const int sceneW = std::max(1, static_cast<int>(screenW * scale + 0.5f));
    const int sceneH = std::max(1, static_cast<int>(screenH * scale + 0.5f));

    std::vector<Camera*> cameras = Camera::allCameras();
    Camera* main = Camera::main();
    r.stats.cameras = static_cast<int>(cameras.size());
    r.pickLights(main);

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);  // our triangles wind clockwise seen from the front
    gl.Disable(GL_SCISSOR_TEST);

    r.collectItems();
    // Cleared each frame so that a frame without a shadow pass, or one whose shadow target could
    // not be made, draws unshadowed instead of using an old matrix and box.
    r.shadowOn = false;
    Camera* lastScreenCamera = nullptr;
    for (Camera* cam : cameras)
        if (cam->targetTexture.empty()) lastScreenCamera = cam;
    // Post-processing follows the main camera if it draws to the screen, otherwise the last screen
    // camera in the list. With no screen camera this is null, which the lines below check for.
    const Camera* postCamera = main && main->targetTexture.empty() ? main : lastScreenCamera;
    PostProcessVolume* volume =
        postCamera && postCamera->postProcessing ? PostProcessVolume::active() : nullptr;
    r.plan = planFrame(*r.settings, volume ? &volume->profile() : nullptr,
                       postCamera && postCamera->fxaa, main && r.lights.shadowSun);
    r.stats.fragmentsCounted = r.measurePasses && r.fragmentQuery;
    // The block dereferences main without a test of its own. It relies on the plan asking for a
    // shadow map only when the last argument above was true, which needs both a main camera and a
    // shadow-casting sun.
    if (r.plan.shadowMap) {
        r.beginPass(FramePlan::kShadowMap);
        // Casters use the detail levels the main camera sees. The flags are set again before each
        // camera's scene, so this choice lasts for the shadow pass alone.
        r.applyLod(*main);
        r.renderShadowMap(*main, cameras);
        r.endPass();
    }
    r.beginPass(FramePlan::kScene);

    // Off-screen cameras first, so screen cameras and overlays can show them.
    for (Camera* cam : cameras) {
        if (cam->targetTexture.empty()) continue;
        Target& t = r.cameraTargets[cam->targetTexture];
        r.ensureTarget(t, cam->targetWidth, cam->targetHeight, GL_RGBA8, kSceneDepth);
        if (!t.fbo) continue;
        r.bindTarget(t, t.color.width, t.color.height);
        // These targets hold 8-bit gamma-encoded colour and skip the post-process step, so the
        // clear colour is encoded here to match the shader output requested by viewOf(..., true).
        // A linear 0.5 becomes about 0.73.
        Vec4 bg = glm::pow(glm::clamp(cam->backgroundColor, 0.0f, 1.0f), Vec4{1 / 2.2f});
        gl.ClearColor(bg.r, bg.g, bg.b, 1);
        gl.DepthMask(GL_TRUE);
        // Depth is cleared whatever the camera's flags say, since depth left from the previous
        // frame would reject new geometry. With depthOnly or nothing, the old colour stays in the
        // target.
        gl.Clear(clearBits(*cam) | GL_DEPTH_BUFFER_BIT);
        r.applyLod(*cam);
        r.drawScene(viewOf(*cam, true));
    }

    const GLenum sceneFormat = r.floatTargets ? GL_RGBA16F : GL_RGBA8;
    r.ensureTarget(r.scene, sceneW, sceneH, sceneFormat, kSceneDepth);
    r.bindTarget(r.scene, sceneW, sceneH);
    // The shared scene target starts black because the cameras after it may clear depth alone or
    // nothing at all. Screen cameras then draw over one another in list order.
    gl.ClearColor(0, 0, 0, 1);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* cam : cameras) {
        if (!cam->targetTexture.empty()) continue;
        Vec4 bg = cam->backgroundColor;
        gl.ClearColor(bg.r, bg.g, bg.b, 1);
        // glClear obeys the depth mask, so depth writes must be on or the depth clear would do
        // nothing.
        gl.DepthMask(GL_TRUE);
        if (GLenum bits = clearBits(*cam)) gl.Clear(bits);
        r.applyLod(*cam);
        r.drawScene(viewOf(*cam, false));
    }
    r.endPass();
    r.postProcess(postCamera, volume ? &volume->profile() : nullptr, sceneW, sceneH, screenW,
                  screenH);
    r.beginPass(FramePlan::kOverlay);
    r.drawOverlays(screenW, screenH);
    r.endPass();
    r.collectGarbage();
    if (r.stats.fragmentsCounted) {
        // The shadow map is left out because its texels are not screen pixels. At 1920 by 1080,
        // 4,147,200 counted fragments give 2.0 per pixel. The divisor is the window size, not the
        // scaled scene size, so a lower render scale shows up as a lower figure.
        double fragments = 0;
        for (const Stats::Pass& p : r.stats.passes)
            if (p.name != FramePlan::kShadowMap) fragments += p.fragments;
        r.stats.fragmentsPerPixel = fragments / (static_cast<double>(screenW) * screenH);
    }
    r.stats.submitCpuMs = (threadCpuSeconds() - cpuStarted) * 1000.0;
    // Wall-clock time, so unlike submitCpuMs it includes waits inside driver calls.
    r.stats.submitMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

// Leaves the frame's lights in the lights member: the most intense directional light as the sun,
// plus a short list of point lights. Both are chosen for the main camera, and off-screen cameras
// reuse them.
void Renderer::Impl::pickLights(const Camera* main) {
    lights = {};
    const Light* sun = nullptr;
    std::vector<const Light*> points;
    for (Light* l : Registry<Light>::all()) {
        if (!belongs(l, engine)) continue;
        if (l->type == Light::Type::directional) {
            // The strict comparison keeps the first light found when two have equal intensity.
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else {
            points.push_back(l);
        }
    }
    if (sun) {
        // Stored pointing towards the sun, the reverse of the light's own forward. renderShadowMap
        // negates it again to get the direction of travel.
        lights.sunDirection = -sun->transform().forward();
        lights.sunColor = sun->color * sun->intensity;
        if (sun->shadows) lights.shadowSun = sun;
    }
    // The nearest point lights that can reach the view, as many as the quality allows.
    Vec3 eye = main ? main->transform().position() : Vec3{0};
    // Without a main camera there is no view to test against, so no lamp is dropped and distances
    // are measured from the origin.
    std::optional<Frustum> frustum;
    if (main) frustum.emplace(main->viewProjection());
    std::erase_if(points, [&](const Light* l) {
        return frustum && !frustum->touchesSphere(l->transform().position(), l->range);
    });
    // Distance to the edge of the lamp's reach, negative when the eye is inside it. A lamp 20 m
    // away with range 15 scores 5 and beats one 8 m away with range 2, which scores 6.
    auto dist = [&](const Light* l) {
        return glm::length(l->transform().position() - eye) - l->range;
    };
    std::sort(points.begin(), points.end(),
              [&](const Light* a, const Light* b) { return dist(a) < dist(b); });
    int limit = std::min(kMaxPointLights, settings->quality().pixelLights);
    for (const Light* l : points) {
        if (static_cast<int>(lights.points.size()) >= limit) break;
        // A light's index in this list is its bit number in the lamp masks, so the list must not
        // be reordered once gather has run. The range is held at 0.01 or more so that w stays
        // above zero.
        lights.points.push_back(
            {Vec4(l->transform().position(), std::max(0.01f, l->range)), l->color * l->intensity});
    }
}

// Writes the choice into lodHidden on the renderers themselves, a flag shared by the cameras, so
// it has to run just before each camera's gather. A level past the end of the list hides the whole
// group.
void Renderer::Impl::applyLod(const Camera& cam) {
    float bias = settings->quality().lodBias;
    for (LodGroup* g : Registry<LodGroup>::all()) {
        if (!belongs(g, engine)) continue;
        std::size_t level = g->levelFor(cam, bias);
        for (std::size_t i = 0; i < g->levels.size(); ++i)
            for (auto& ref : g->levels[i].renderers)
                if (MeshRenderer* mr = ref.get()) mr->lodHidden = i != level;
        // A renderer listed in several levels shows when any of them is chosen.
        if (level < g->levels.size())
            for (auto& ref : g->levels[level].renderers)
                if (MeshRenderer* mr = ref.get()) mr->lodHidden = false;
    }
}

void Renderer::Impl::renderShadowMap(const Camera& main, const std::vector<Camera*>& cameras) {
    const int res = settings->quality().shadowResolution;
    ensureTarget(shadow, res, res, 0, kShadowDepth);
    // shadowOn is still false at this point, so after this early return the frame draws with the
    // sun unshadowed.
    if (!shadow.fbo) return;
    bindTexture(2, 0);  // last frame's map must not be sampled while it is redrawn
    // An orthographic box around the part of the main view within the shadow distance.
    const float distance = settings->shadowDistance();
    // With a shadow distance of 100 m the box reaches 60 m either side of a point 50 m ahead of
    // the camera. At a resolution of 2048 one texel then covers 120 / 2048, about 0.059 m.
    const float radius = distance * 0.6f;
    const Vec3 dir = -lights.sunDirection;  // the way the light travels
    // A look rotation needs an up vector that is not parallel to its direction, so a sun almost
    // straight overhead uses the forward axis instead.
    const Quat rot = lookRotation(dir, std::abs(dir.y) > 0.99f ? axis::forward : axis::up);
    Vec3 centre = main.transform().position() + main.transform().forward() * (distance * 0.5f);
    // Snap to whole texels so shadows do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(res);
    const Vec3 right = rot * axis::right, up = rot * axis::up, fwd = rot * axis::forward;
    // Snapping is done along the light's own right and up axes, the ones the map's texels follow.
    // The depth along the light is kept as it was, since moving it does not shift texels sideways.
    float x = std::floor(glm::dot(centre, right) / texel) * texel;
    float y = std::floor(glm::dot(centre, up) / texel) * texel;
    centre = right * x + up * y + fwd * glm::dot(centre, fwd);
    const float back = radius + 80;  // room for casters behind the box (tall buildings)
    Mat4 world = glm::translate(Mat4{1}, centre - dir * back) * glm::mat4_cast(rot);
    // The light looks along its local +Z while glm::ortho expects the view to look down -Z, hence
    // the flipped Z.
    Mat4 view = glm::scale(Mat4{1}, Vec3{1, 1, -1}) * glm::inverse(world);
    // Measured from the pulled-back light position, the far plane lies 2 * radius beyond the box
    // centre. With radius 60, back is 140 and the depth range ends at 260, which is also the sweep
    // length used for casters below.
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius * 2);
    View v;
    v.viewProj = proj * view;
    v.position = centre - dir * back;
    v.forward = dir;
    v.mask = main.cullingMask;
    // Maps clip space from -1..1 to 0..1 on all three axes, so the result serves directly as
    // texture coordinates and a comparison depth.
    const Mat4 bias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    shadowMatrix = bias * v.viewProj;
    shadowBox = Frustum(v.viewProj);

    // Every camera drawing this frame samples the map; a caster whose shadow
    // reaches none of their view volumes would only fill texels nobody reads.
    casterCull.viewers.clear();
    for (const Camera* cam : cameras) casterCull.viewers.emplace_back(cam->viewProjection());
    casterCull.sweep = back + radius * 2;
    // The margin widens each caster by four texels so that filtering at a shadow's edge does not
    // lose it. Casters with a radius under 0.75 texel are dropped: at 0.059 m per texel, that is
    // about 0.044 m.
    casterCull.margin = 4 * texel;
    casterCull.smallest = 0.75f * texel;

    bindTarget(shadow, res, res);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that surfaces
    // do not shadow themselves through rounding.
    gl.PolygonOffset(1.5f, 2.0f);
    gather(v, true, &casterCull);
    uploadInstances();
    shadowProgram.use();
    shadowProgram.set("uViewProj", v.viewProj);
    // Closed shapes cast from the faces turned away from the light: one layer of
    // depth per shape instead of two, and no acne on the lit side. Double-sided
    // surfaces cast from either side.
    gl.CullFace(GL_FRONT);
    for (Batch& b : opaque) drawBatch(b, true);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    shadowOn = true;

    gl.BindTexture(GL_TEXTURE_2D, shadow.depth.id);
    // With comparison on, a shadow sampler returns the result of the depth test rather than the
    // depth, and linear filtering can blend neighbouring results into a softer edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Gives a mesh and variant pair a stable index, found by a linear search of the mesh's own short
// list. Freed indices are reused first. A new one must grow the three slot arrays together,
// because gather indexes them with the same number.
std::uint32_t Renderer::Impl::slotFor(GpuMesh& mesh, const BatchVariant& variant) {
    for (const auto& [v, slot] : mesh.slots)
        if (v == variant) return slot;
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slotInstances.size());
        slotInstances.emplace_back();
        slotPass.push_back(0);
        slotBatch.push_back(0);
    }
    mesh.slots.emplace_back(variant, slot);
    return slot;
}

// Builds the camera-independent part of the draw list once per frame. Items hold plain pointers to
// renderers and GPU meshes, so they are valid for this frame's passes and are rebuilt on the next.
// Level of detail is not stored here, as it changes from camera to camera.
void Renderer::Impl::collectItems() {
    const double started = threadCpuSeconds();
    items.clear();
    for (MeshRenderer* mr : Registry<MeshRenderer>::all()) {
        if (!mr->mesh() || !belongs(mr, engine)) continue;
        GpuMesh* gpu = meshFor(mr->mesh());
        if (!gpu || gpu->indexCount == 0) continue;
        const Material* mat = mr->sharedMaterial().get();
        const BoundingSphere bounds = mr->worldBounds();
        DrawItem& it = items.emplace_back();
        it.renderer = mr;
        it.instance.model = mr->transform().localToWorld();
        it.centre = bounds.centre;
        it.radius = bounds.radius;
        it.layerBit = layers::bit(mr->gameObject().layer());
        it.mesh = gpu;
        it.castShadows = mr->castShadows;
        it.instance.surface.x = largeSurfaceVariation(bounds.radius);
        if (mat) {
            it.instance.tint = mat->color();
            it.instance.emission = Vec4(Vec3(mat->emission()), mat->metallic());
            // A texture id of 0 stands for untextured, and drawBatch tests for it. The variant is
            // the batching key beside the mesh, while colour and emission travel per instance and
            // so do not split a batch.
            it.variant = {mat->texture() ? textureFor(mat->texture()) : 0, mat->unlit(),
                          mat->doubleSided()};
            const Material::Blend blend = mat->blend();
            it.blended = blend != Material::Blend::opaque;
            it.additive = blend == Material::Blend::additive;
        } else {
            it.instance.tint = Vec4{1};
            it.instance.emission = Vec4{0};
        }
        // Blended items get no slot because they must be drawn one by one, sorted by distance.
        if (!it.blended) it.slot = slotFor(*gpu, it.variant);
        // The simpler caster is a different mesh and so needs its own slot. If it is missing or
        // empty, shadowMesh stays unset and the visible mesh casts instead.
        if (mr->shadowMesh() && it.castShadows && !it.blended) {
            GpuMesh* caster = meshFor(mr->shadowMesh());
            if (caster && caster->indexCount > 0) {
                it.shadowMesh = caster;
                it.shadowSlot = slotFor(*caster, it.variant);
            }
        }
    }
    stats.renderers = static_cast<int>(items.size());
    stats.cullCpuMs += (threadCpuSeconds() - started) * 1000.0;
}

namespace {

// Whether a sphere swept `sweep` metres along `dir` (its shadow volume) touches
// a view volume. Each plane alone may reject, which errs toward keeping.
bool sweptSphereTouches(const Frustum& f, Vec3 c, float r, Vec3 dir, float sweep) {
    // The sweep adds its full gain towards the inside of the plane, or nothing if it heads
    // outwards. A sphere of radius 1 lying 10 m outside is rejected when the light leads away, but
    // with a dot product of 0.5 over 260 m it reaches 120 m inside and is kept.
    for (const Vec4& p : f.planes) {
        const Vec3 n{p};
        if (glm::dot(n, c) + p.w + std::max(0.0f, sweep * glm::dot(n, dir)) < -r) return false;
    }
    return true;
}

bool castsIntoView(const CasterCull& cull, Vec3 c, float r, Vec3 lightDir) {
    for (const Frustum& f : cull.viewers)
        if (sweptSphereTouches(f, c, r + cull.margin, lightDir, cull.sweep)) return true;
    return false;
}

}  // namespace

void Renderer::Impl::sortNearestFirst(Vec3 eye) {
    const auto n = static_cast<std::uint32_t>(items.size());
    drawOrder.resize(n);
    drawDistance.resize(n);
    // By the far side of each bounding sphere: what stands on the ground or in
    // front of a facade (a car, a window) draws before the ground or the facade
    // behind it, whose centre may be nearer.
    for (std::uint32_t i = 0; i < n; ++i) {
        drawOrder[i] = i;
        // A ground sphere centred 5 m away with radius 50 scores 55, while a car 10 m away with
        // radius 2 scores 12, so the car draws first and the depth test hides the ground behind
        // it.
        drawDistance[i] = glm::length(items[i].centre - eye) + items[i].radius;
    }
    std::sort(drawOrder.begin(), drawOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return drawDistance[a] < drawDistance[b]; });
}

// Fills the opaque and transparent lists for one view. Those lists and the slot instance lists are
// shared by the passes, so uploadInstances and the drawing must finish before the next call
// overwrites them.
void Renderer::Impl::gather(const View& view, bool shadowPass, const CasterCull* casters) {
    const double started = threadCpuSeconds();
    opaque.clear();
    transparent.clear();
    looseInstances.clear();
    // A new number makes the previous pass's slot entries stale at once, with no need to clear
    // each slot.
    ++passNumber;
    const Frustum frustum(view.viewProj);
    const bool batching = settings->batching;
    // Batches open at their nearest instance, so opaque draws go front to back.
    sortNearestFirst(view.position);
    for (std::uint32_t index : drawOrder) {
        const DrawItem& it = items[index];
        // lodHidden is read from the renderer at this moment, so one item list serves cameras that
        // chose different levels.
        if (it.renderer->lodHidden || !(view.mask & it.layerBit)) continue;
        if (shadowPass && (!it.castShadows || it.blended)) continue;
        if (!frustum.touchesSphere(it.centre, it.radius)) continue;
        if (casters && (it.radius < casters->smallest ||
                        !castsIntoView(*casters, it.centre, it.radius, view.forward)))
            continue;
        // Counted once per camera, so an object seen by two cameras adds two.
        if (!shadowPass) ++stats.renderersDrawn;
        const bool standIn = shadowPass && it.shadowMesh;
        GpuMesh* mesh = standIn ? it.shadowMesh : it.mesh;
        const std::uint32_t slot = standIn ? it.shadowSlot : it.slot;
        const std::uint8_t lamps = shadowPass ? 0 : lampsReaching(it.centre, it.radius);
        const bool shadowed = !shadowPass && inShadowBox(it.centre, it.radius);
        // A loose batch holds one instance, found by its index in looseInstances. Opaque items
        // come this way as well when batching is switched off.
        if (it.blended || !batching) {
            Batch b;
            b.mesh = mesh;
            b.variant = it.variant;
            b.additive = it.additive;
            b.lamps = lamps;
            b.shadowed = shadowed;
            b.loose = looseInstances.size();
            looseInstances.push_back(it.instance);
            if (it.blended) {
                b.distance = glm::length(it.centre - view.position);
                transparent.push_back(b);
            } else {
                opaque.push_back(b);
            }
            continue;
        }
        // Same mesh, texture and switches: one instanced draw, in the order first seen.
        if (slotPass[slot] != passNumber) {
            slotPass[slot] = passNumber;
            slotBatch[slot] = static_cast<std::uint32_t>(opaque.size());
            slotInstances[slot].clear();
            Batch b;
            b.mesh = mesh;
            b.variant = it.variant;
            b.slot = slot;
            opaque.push_back(b);
        }
        Batch& batch = opaque[slotBatch[slot]];
        // The lights are set per draw, so a batch takes the union of what its instances need: if
        // one is reached by lamp 0 and another by lamp 2, the mask is 5 and both are shaded with
        // both lamps.
        batch.lamps |= lamps;
        batch.shadowed = batch.shadowed || shadowed;
        slotInstances[slot].push_back(it.instance);
    }
    if (!shadowPass)
        std::sort(transparent.begin(), transparent.end(),
                  [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    stats.cullCpuMs += (threadCpuSeconds() - started) * 1000.0;
}

std::uint8_t Renderer::Impl::lampsReaching(Vec3 centre, float radius) const {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < lights.points.size(); ++i) {
        const Vec4& lamp = lights.points[i].positionRange;
        // Two spheres overlap when their centres are closer than the sum of their radii: a lamp of
        // range 10 reaches an object of radius 2 at 11 m but not at 12 m.
        if (glm::length(Vec3(lamp) - centre) < lamp.w + radius) bits |= std::uint8_t(1u << i);
    }
    return bits;
}

bool Renderer::Impl::inShadowBox(Vec3 centre, float radius) const {
    return shadowOn && shadowBox.touchesSphere(centre, radius);
}

// Packs the instances of both lists into one buffer and records where each batch starts and how
// many it has. It must run between gather and drawBatch, which reads those two values.
void Renderer::Impl::uploadInstances() {
    instanceScratch.clear();
    auto append = [&](Batch& b) {
        b.firstInstance = instanceScratch.size();
        if (b.slot != kNoSlot) {
            const auto& list = slotInstances[b.slot];
            instanceScratch.insert(instanceScratch.end(), list.begin(), list.end());
            b.count = list.size();
        } else {
            instanceScratch.push_back(looseInstances[b.loose]);
            b.count = 1;
        }
    };
    for (Batch& b : opaque) append(b);
    for (Batch& b : transparent) append(b);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    std::size_t bytes = instanceScratch.size() * sizeof(Instance);
    // Growth at least doubles, so a slowly growing scene does not resize each time: from 1000
    // bytes, a need of 1200 gives 2000, and a need of 5000 gives 5000.
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    // Orphan last pass's storage so the driver need not wait for it.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                  GL_STREAM_DRAW);
    if (bytes)
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                         instanceScratch.data());
}

void Renderer::Impl::drawBatch(Batch& b, bool shadowPass) {
    if (b.count == 0) return;
    gl.BindVertexArray(b.mesh->vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(Instance);
    const std::size_t base = b.firstInstance * sizeof(Instance);
    // This draw call has no base-instance argument, so the attribute pointers are moved to the
    // batch's first instance instead. Attributes from 3 up each read one Vec4, which requires
    // Instance to be laid out as consecutive Vec4s.
    for (GLuint i = 0; i < kInstanceVec4s; ++i)
        gl.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(base + i * sizeof(Vec4)));
    if (b.variant.doubleSided)
        gl.Disable(GL_CULL_FACE);
    else
        gl.Enable(GL_CULL_FACE);
    if (!shadowPass) {
        setBatchLights(b);
        meshProgram.set("uUnlit", b.variant.unlit ? 1 : 0);
        meshProgram.set("uHasTexture", b.variant.texture ? 1 : 0);
        if (b.variant.texture) bindTexture(1, b.variant.texture);
    }
    const auto count = static_cast<GLsizei>(b.count);
    gl.DrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    countDraw(true, static_cast<std::size_t>(b.mesh->indexCount / 3) * b.count, shadowPass);
}

// Beyond a lamp's range its light is exactly nothing, and outside the shadow
// map's box the sun is unshadowed: the shader skips those looks for a batch
// that none of them reach (most of the city's chunks, props away from the lamps).
void Renderer::Impl::setBatchLights(const Batch& b) {
    if (b.lamps != boundLamps) {
        boundLamps = b.lamps;
        // The chosen lamps are packed to the front of the arrays: mask 5 sends lamps 0 and 2 as
        // entries 0 and 1 with a count of 2. Nothing is sent when the mask equals the previous
        // batch's.
        Vec4 positions[kMaxPointLights];
        Vec3 colours[kMaxPointLights];
        int n = 0;
        for (std::size_t i = 0; i < lights.points.size(); ++i)
            if (b.lamps & (1u << i)) {
                positions[n] = lights.points[i].positionRange;
                colours[n] = lights.points[i].color;
                ++n;
            }
        meshProgram.set("uPointCount", n);
        if (n > 0) {
            gl.Uniform4fv(meshProgram.loc("uPointPos"), n, &positions[0].x);
            gl.Uniform3fv(meshProgram.loc("uPointColor"), n, &colours[0].x);
        }
    }
    if (int shadowed = b.shadowed ? 1 : 0; shadowed != boundShadowed) {
        boundShadowed = shadowed;
        // The tap count doubles as the switch: 0 skips the shadow lookup, 1 gives a hard edge and
        // 4 a soft one.
        meshProgram.set("uShadowTaps", shadowed ? (settings->quality().softShadows ? 4 : 1) : 0);
    }
}

void Renderer::Impl::setFrameUniforms(Program& p, const View& view) {
    const Fog& fog = settings->fog;
    float mode = !fog.enabled                         ? 0.0f
                 : fog.mode == Fog::Mode::linear      ? 1.0f
                 : fog.mode == Fog::Mode::exponential ? 2.0f
                                                      : 3.0f;
    p.set("uViewProj", view.viewProj);
    p.set("uCameraPos", view.position);
    p.set("uFog", Vec4{mode, fog.density, fog.start, fog.end});
    p.set("uFogColor", fog.color);
    p.set("uGammaOut", view.gammaOut ? 1 : 0);
    // Exposure is in stops: +1 doubles the light, -1 halves it and 0 leaves it unchanged.
    p.set("uExposure", std::exp2(settings->exposure));
}

void Renderer::Impl::drawScene(const View& view) {
    gather(view, false);
    uploadInstances();
    meshProgram.use();
    setFrameUniforms(meshProgram, view);
    meshProgram.set("uAmbient", settings->ambientLight);
    meshProgram.set("uAmbientFloor", std::max(0.0f, settings->ambientFloor));
    meshProgram.set("uSunDir", glm::normalize(lights.sunDirection));
    meshProgram.set("uSunColor", lights.sunColor);
    // No lamp mask or shadow flag can equal -1, so the first batch sends its values instead of
    // trusting those left by the previous view.
    boundLamps = boundShadowed = -1;  // each batch sets its own
    meshProgram.set("uTexture", 1);
    meshProgram.set("uShadowMap", 2);
    meshProgram.set("uSurfaceNoise", 3);
    bindTexture(3, surfaceNoise);
    if (shadowOn) {
        meshProgram.set("uShadowMatrix", shadowMatrix);
        meshProgram.set("uShadowTexel", 1.0f / static_cast<float>(shadow.depth.width));
        bindTexture(2, shadow.depth.id);
    } else {
        bindTexture(2, 0);
    }
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    for (Batch& b : opaque) drawBatch(b, false);

    // Measured apart: what blends (glass, glows, particles, lines) shades every
    // fragment it covers, hidden or not behind other blended things.
    if (passName == FramePlan::kScene) endPass(), beginPass(FramePlan::kBlended);
    gl.Enable(GL_BLEND);
    // Blended surfaces still test against opaque depth but do not write it, otherwise a near pane
    // could cut out something blended that is drawn after it.
    gl.DepthMask(GL_FALSE);
    for (Batch& b : transparent) {
        if (b.additive)
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBatch(b, false);
    }
    drawEffects(view);
    if (passName == FramePlan::kBlended) endPass(), beginPass(FramePlan::kScene);
    // Depth writes must be back on before the next camera, or its depth clear would have no
    // effect.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
}

void Renderer::Impl::drawEffects(const View& view) {
    // Particles and lines become camera-facing quads in two streams: blended and glowing.
    std::vector<float>& v = effectScratch;
    v.clear();
    std::size_t additiveStart = 0;
    const Vec3 eye = view.position;
    Vec3 camRight = axis::right, camUp = axis::up;
    if (view.camera) {
        camRight = view.camera->transform().right();
        camUp = view.camera->transform().up();
    }
    auto vertex = [&](Vec3 p, Vec4 c, Vec2 uv, float shape) {
        // Ten floats per vertex: position 3, colour 4, texture coordinate 2 and shape 1. The
        // vertex counts further down divide by the same 10, so the two must change together.
        v.insert(v.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y, shape});
    };
    // Corners run around the quad. The first colour goes to a and b and the second to c and d,
    // which gives a line its fade from start to end; particles pass the same colour twice.
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ca, Vec4 cb, float shape) {
        vertex(a, ca, {0, 0}, shape), vertex(b, ca, {0, 1}, shape), vertex(c, cb, {1, 1}, shape);
        vertex(a, ca, {0, 0}, shape), vertex(c, cb, {1, 1}, shape), vertex(d, cb, {1, 0}, shape);
    };
    auto emitParticles = [&](bool additive) {
        for (ParticleSystem* ps : Registry<ParticleSystem>::all()) {
            if (!belongs(ps, engine) || ps->particles().empty()) continue;
            if (!(view.mask & layers::bit(ps->gameObject().layer()))) continue;
            const auto& s = ps->settings;
            if ((s.blend == ParticleSystem::BlendMode::additive) != additive) continue;
            const float shape = s.soft ? 1.0f : 0.0f;
            const Mat4& local = ps->transform().localToWorld();
            for (const Particle& p : ps->particles()) {
                float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                Vec4 color = glm::mix(p.color, s.endColor, t);
                // The last factor makes this a half-width, since quads extend both ways from the
                // centre. A particle of size 2 with endSize 0.5 ends at 0.5, a quad 1 m across.
                float size = p.size * glm::mix(1.0f, s.endSize, t) * 0.5f;
                Vec3 pos = s.simulateInWorldSpace ? p.position : Vec3(local * Vec4(p.position, 1));
                // The 0 in the fourth component leaves out the translation, so a velocity is
                // turned and scaled but not moved. Positions above use 1.
                Vec3 vel = s.simulateInWorldSpace ? p.velocity : Vec3(local * Vec4(p.velocity, 0));
                if (s.renderMode == ParticleSystem::RenderMode::stretched &&
                    glm::length(vel) > 1e-3f) {
                    // Half the streak on either side of the particle: 10 m/s with a stretch of 0.1
                    // gives 0.5 m each way. Nearly still particles have no direction to stretch
                    // along and take the plain quad below.
                    Vec3 along = vel * s.stretch * 0.5f;
                    Vec3 side = glm::cross(vel, eye - pos);
                    // When a particle flies straight at or away from the eye the cross product
                    // vanishes and cannot be normalised, so the camera's right axis gives the
                    // width.
                    side =
                        glm::length(side) > 1e-6f ? glm::normalize(side) * size : camRight * size;
                    quad(pos - along - side, pos + along - side, pos + along + side,
                         pos - along + side, color, color, shape);
                } else {
                    Vec3 r = camRight * size, u = camUp * size;
                    quad(pos - r - u, pos - r + u, pos + r + u, pos + r - u, color, color, shape);
                }
                ++stats.particles;
            }
        }
    };
    emitParticles(false);
    for (LineRenderer* lr : Registry<LineRenderer>::all()) {
        if (!belongs(lr, engine)) continue;
        if (!(view.mask & layers::bit(lr->gameObject().layer()))) continue;
        std::vector<Vec3> pts = lr->worldPoints();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // The loop needs two points to run, so the divisor is at least 1. With five points,
            // segment 1 runs from 0.25 to 0.5 of the line's width and colour blend.
            float t0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
            Vec3 a = pts[i], b = pts[i + 1];
            Vec3 side = glm::cross(b - a, eye - a);
            // A segment of no length, or one pointing straight at the eye, has no side direction
            // to widen along and is skipped.
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side) * 0.5f;
            float w0 = glm::mix(lr->startWidth, lr->endWidth, t0);
            float w1 = glm::mix(lr->startWidth, lr->endWidth, t1);
            Vec4 c0 = glm::mix(lr->startColor, lr->endColor, t0);
            Vec4 c1 = glm::mix(lr->startColor, lr->endColor, t1);
            quad(a - side * w0, a + side * w0, b + side * w1, b - side * w1, c0, c1, 0);
        }
    }
    // Marks, in floats, where the glowing stream begins. Glows must be emitted after particles and
    // lines so that each stream is one unbroken range: 60 blended vertices put this at 600, and
    // the glow draw starts at vertex 60.
    additiveStart = v.size();
    emitParticles(true);
    if (v.empty()) return;

    effectProgram.use();
    setFrameUniforms(effectProgram, view);
    gl.BindVertexArray(effectVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, effectVbo);
    std::size_t bytes = v.size() * sizeof(float);
    if (bytes > effectCapacity) effectCapacity = std::max(bytes, effectCapacity * 2);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectCapacity), nullptr,
                  GL_STREAM_DRAW);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
    // The quads are flat and their winding depends on how they face the eye, so culling would drop
    // some. drawBatch sets the culling state itself for each later batch.
    gl.Disable(GL_CULL_FACE);
    const auto blendedVerts = static_cast<GLsizei>(additiveStart / 10);
    const auto glowVerts = static_cast<GLsizei>((v.size() - additiveStart) / 10);
    if (blendedVerts) {
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        effectProgram.set("uAdditive", 0);
        gl.DrawArrays(GL_TRIANGLES, 0, blendedVerts);
        countDraw(true, static_cast<std::size_t>(blendedVerts / 3));
    }
    if (glowVerts) {
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        effectProgram.set("uAdditive", 1);
        gl.DrawArrays(GL_TRIANGLES, blendedVerts, glowVerts);
        countDraw(true, static_cast<std::size_t>(glowVerts / 3));
    }
}

}  // namespace ob
