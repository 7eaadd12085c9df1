// A night city at the highest quality: a few hundred buildings with lit
// windows, street props, 50 walking characters, rain and smoke, street lamps,
// moonlight shadows, fog and post-processing. Reports draw calls, triangles and
// the CPU milliseconds of render submission per frame (the manual time is the
// render thread's CPU time; submit_ms adds the waits on the rasterizer).
//
// Needs a display or SDL's offscreen driver:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/render/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/ProceduralRig.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace ob {
namespace {

// Builds a fixed city scene and measures what the renderer spends on submitting it. The benchmark
// opens a hidden window for the GL context, creates the engine and renderer on top of it, loads
// the scene through buildCity and runs a few frames before timing. In the timed loop each frame's
// statistics are read straight after runFrame and their CPU time is reported as the iteration's
// time. Meshes are created once and shared between objects, while each call to this helper makes a
// new material, so a caller that wants to share one must keep the pointer.
SharedMaterial material(Vec4 color, Vec4 emission = {0, 0, 0, 1}) {
    auto m = std::make_shared<Material>("city", color);
    m->setColor("_EmissionColor", emission);
    return m;
}

// With a parent, pos is relative to it; without one it is a world position. Scale and yaw, in
// degrees, are set as local values in both cases. The returned object lets callers rename it or
// add components.
GameObject& place(Scene& scene, const SharedMesh& mesh, SharedMaterial mat, Vec3 pos,
                  Vec3 scale = Vec3{1}, float yaw = 0, GameObject* parent = nullptr) {
    GameObject& o = scene.create("part", parent);
    if (parent)
        o.transform().setLocalPosition(pos);
    else
        o.transform().setPosition(pos);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(mesh, std::move(mat));
    return o;
}

// Creates 4401 mesh renderers: the ground, 300 buildings, 3600 windows, 200 prop parts and 300
// walker parts. Changing a loop count changes the load and makes earlier results incomparable.
void buildCity(Scene& scene) {
    // The fixed seed gives the same city on every run of a build. Heights, colours and lit windows
    // share this generator, so an added draw alters whatever is drawn later.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    // A unit cube that each building scales to its own size, so one mesh serves all of them.
    auto block = mesh::share(mesh::box(Vec3{1}, Vec4{1}, 0.03f));
    auto window = mesh::share(mesh::box({1, 1, 0.1f}));
    auto pole = mesh::share(mesh::cylinder(0.08f, 5, Vec4{0.2f, 0.2f, 0.22f, 1}, 6));
    auto bulb = mesh::share(mesh::sphere(0.25f, Vec4{1}, 8, 4));
    auto trunk = mesh::share(mesh::cylinder(0.2f, 2, Vec4{0.3f, 0.2f, 0.12f, 1}, 6));
    auto crown = mesh::share(mesh::cone(1.3f, 3.5f, Vec4{0.15f, 0.3f, 0.15f, 1}, 8));
    auto car = mesh::share(mesh::box({1.8f, 1.2f, 4.2f}, Vec4{1}, 0.15f));
    auto limb = mesh::share(mesh::capsule(0.09f, 0.8f, Vec4{1}, 8, 2));
    auto torso = mesh::share(mesh::box({0.5f, 0.7f, 0.3f}, Vec4{1}, 0.05f));
    auto head = mesh::share(mesh::sphere(0.15f, Vec4{1}, 10, 6));
    auto ground = mesh::share(mesh::plane({400, 400}, Vec4{0.16f, 0.16f, 0.18f, 1}, 16));

    place(scene, ground, material(Vec4{1}), {0, 0, 0});
    // Made once outside the loop and shared by all the windows, whereas each building gets a
    // material of its own.
    auto lit = material({0.9f, 0.75f, 0.4f, 1}, {2.2f, 1.6f, 0.7f, 1});
    auto dark = material({0.08f, 0.09f, 0.12f, 1});
    // 300 buildings on a grid of blocks, each with a dozen windows.
    for (int i = 0; i < 300; ++i) {
        // The grid is 20 by 15: gx runs from -10 to 9 and gz from -7 to 7. Blocks are 18 m apart
        // and buildings less than 14 m wide, which leaves at least 4 m between neighbours.
        int gx = i % 20 - 10, gz = i / 20 - 7;
        float h = 6 + u(rng) * 22, w = 8 + u(rng) * 6;
        Vec3 pos{gx * 18.0f, h * 0.5f, gz * 18.0f};
        place(scene, block, material({0.3f + 0.2f * u(rng), 0.3f, 0.32f, 1}), pos, {w, h, w});
        for (int k = 0; k < 12; ++k) {
            // Four columns at x offsets -3, -1, 1 and 3, in three rows at y offsets -3, 0 and 3.
            // The pane is 0.1 thick, so moving its centre out by 0.06 leaves its back 0.01 in
            // front of the wall and keeps the surfaces from coinciding.
            Vec3 wpos = pos + Vec3{(k % 4 - 1.5f) * 2, (k / 4 - 1.0f) * 3, -w * 0.5f - 0.06f};
            place(scene, window, u(rng) < 0.4f ? lit : dark, wpos, {1.2f, 1.6f, 1});
        }
    }
    // Street props: lamps with lights, trees, parked cars.
    for (int i = 0; i < 120; ++i) {
        // The extra 9 is half a block, which puts props between the buildings. For i = 0 that is x
        // = -171, z = -45.
        float x = (i % 20 - 10) * 18.0f + 9, z = (i / 20 - 3) * 18.0f + 9;
        // The remainder splits the props evenly: 40 lamps, each with its own point light, 40 trees
        // and 40 cars.
        if (i % 3 == 0) {
            place(scene, pole, material(Vec4{1}), {x, 2.5f, z});
            GameObject& lamp =
                place(scene, bulb, material(Vec4{1}, {4, 2.4f, 0.8f, 1}), {x, 5.1f, z});
            Light& l = lamp.addComponent<Light>();
            l.type = Light::Type::point;
            l.color = {1, 0.6f, 0.25f};
            l.intensity = 2;
            l.range = 14;
        } else if (i % 3 == 1) {
            place(scene, trunk, material(Vec4{1}), {x, 1, z});
            place(scene, crown, material(Vec4{1}), {x, 3.5f, z}, Vec3{0.8f + 0.4f * u(rng)});
        } else {
            place(scene, car, material({u(rng), 0.2f, 0.2f, 1}), {x, 0.6f, z}, Vec3{1},
                  u(rng) * 360);
        }
    }
    // 50 walkers built from parts, posed every frame by their rigs.
    for (int i = 0; i < 50; ++i) {
        GameObject& body = scene.create("Zombie");
        // Ten walkers per row, 3 m apart, in five rows 4 m apart.
        body.transform().setPosition({(i % 10 - 5) * 3.0f, 0, 6.0f + (i / 10) * 4.0f});
        auto skin = material({0.45f, 0.5f, 0.4f, 1});
        auto cloth = material({0.2f + 0.1f * (i % 3), 0.25f, 0.35f, 1});
        place(scene, torso, cloth, {0, 1.3f, 0}, Vec3{1}, 0, &body).setName("Torso");
        place(scene, head, skin, {0, 1.85f, 0.05f}, Vec3{1}, 0, &body).setName("Head");
        // The walk pose below addresses the limbs by these names, so both places must change
        // together. The offsets in at follow the same order, and k < 2 picks the arms.
        const char* names[] = {"ArmL", "ArmR", "LegL", "LegR"};
        Vec3 at[] = {{-0.33f, 1.3f, 0}, {0.33f, 1.3f, 0}, {-0.13f, 0.45f, 0}, {0.13f, 0.45f, 0}};
        for (int k = 0; k < 4; ++k)
            place(scene, limb, k < 2 ? skin : cloth, at[k], Vec3{1}, 0, &body).setName(names[k]);
        ProceduralRig& rig = body.addComponent<ProceduralRig>();
        // Offsets the walk cycle so that the walkers don't move in step. The lambda copies the
        // value because this local is gone by the time the rig calls it.
        float phase = static_cast<float>(i) * 0.37f;
        rig.source = [phase] {
            return ProceduralRig::State{"walk", phase + static_cast<float>(Time::time())};
        };
        // One cycle lasts one unit of t, and opposite limbs swing against each other. At t = 0.25
        // swing is 30, so the arms are at -30 and -90 and the legs at -30 and 30.
        rig.setPose("walk", [](ProceduralRig& r, float t) {
            float swing = std::sin(t * 6.2831853f) * 30;
            r.pose("ArmL", {-60 + swing, 0, 0});
            r.pose("ArmR", {-60 - swing, 0, 0});
            r.pose("LegL", {-swing, 0, 0});
            r.pose("LegR", {swing, 0, 0});
        });
    }
    GameObject& rain = scene.create("Rain");
    rain.transform().setPosition({0, 12, 10});
    // Rain and smoke use the same component but are pitched in opposite directions, 90 here and
    // -90 for the smoke.
    rain.transform().setEulerAngles({90, 0, 0});
    rain.addComponent<ParticleSystem>(particles::rain());
    for (int i = 0; i < 4; ++i) {
        GameObject& smoke = scene.create("Smoke");
        smoke.transform().setPosition({-20.0f + i * 12, 0.5f, 20});
        smoke.transform().setEulerAngles({-90, 0, 0});
        smoke.addComponent<ParticleSystem>(particles::smoke());
    }

    GameObject& moon = scene.create("Moon");
    moon.transform().setEulerAngles({45, -30, 0});
    Light& sun = moon.addComponent<Light>();
    sun.color = {0.5f, 0.6f, 0.9f};
    sun.intensity = 0.6f;
    // Of the lights created here, only this one turns shadows on; the lamps leave the setting
    // alone.
    sun.shadows = true;

    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.7f, -4});
    cam.transform().setEulerAngles({5, 0, 0});
    Camera& c = cam.addComponent<Camera>();
    c.farClipPlane = 500;
    c.fxaa = true;
    c.backgroundColor = {0.02f, 0.03f, 0.06f, 1};
    PostProcessProfile& p = scene.create("Volume").addComponent<PostProcessVolume>().profile();
    p.bloom.skipIterations = 3;
    p.vignette.active = true;
    p.colorLookup.active = true;
}

void BM_NightCityFrame(benchmark::State& state) {
    log::setQuiet(true);
    // The final 0 keeps a driver the caller has already chosen. This has to come before the window
    // is opened, since SDL picks its video driver when it starts up.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Settings ws;
    ws.hidden = true;
    // With vsync on, swap could wait for the display's refresh and slow down the run.
    ws.vsync = false;
    std::string error;
    auto window = Window::open(ws, error);
    if (!window) {
        // Without a context the benchmark is reported as skipped with the reason, and the return
        // comes before anything touches GL.
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Engine::Config config;
    config.headless = false;
    // Declared after window, so the engine and its renderer are destroyed while the window still
    // exists.
    Engine engine(config);
    engine.setScreenSize(window->drawableSize());
    Renderer& renderer =
        engine.addSystem<Renderer>(engine, &Window::glProcAddress, window->isGles());
    RenderSettings& settings = RenderSettings::of(engine);
    settings.setQualityLevel(static_cast<int>(state.range(0)));
    settings.fog = {true, Fog::Mode::exponentialSquared, {0.05f, 0.06f, 0.1f}, 0.018f, 0, 0};
    settings.ambientLight = {0.12f, 0.14f, 0.2f};
    engine.registerScene(0, "City", buildCity);
    engine.loadScene(0);
    // These frames come before the timed loop, so one-time work of the first frames stays out of
    // the averages.
    for (int i = 0; i < 5; ++i) engine.runFrame(1 / 60.0f), window->swap();

    // Setting OB_BENCH_SHOT to a path saves a picture for checking the scene by eye. It is taken
    // before timing starts; if the pixels can't be read, no file is written.
    if (const char* shot = std::getenv("OB_BENCH_SHOT")) {
        Image image;
        if (window->readPixels(image)) writePng(shot, image);
    }
    double submit = 0, cpu = 0, cull = 0;
    Renderer::Stats last;
    for (auto _ : state) {
        engine.runFrame(1 / 60.0f);
        last = renderer.stats();
        submit += last.submitMs;
        cpu += last.submitCpuMs;
        cull += last.cullCpuMs;
        // Manual timing needs this in every iteration, in seconds: 4 ms becomes 0.004.
        state.SetIterationTime(last.submitCpuMs / 1000.0);
        window->swap();  // lets the GPU (llvmpipe here) finish outside the measured time
    }
    // The counts describe the last frame only, while the times below are averaged over all
    // measured frames.
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["scene_draws"] = last.sceneDrawCalls;
    state.counters["shadow_draws"] = last.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.counters["shadow_tris"] = static_cast<double>(last.shadowTriangles);
    state.counters["renderers"] = last.renderersDrawn;
    state.counters["particles"] = last.particles;
    state.counters["submit_ms"] = submit / static_cast<double>(state.iterations());
    state.counters["submit_cpu_ms"] = cpu / static_cast<double>(state.iterations());
    // Per renderer in the scene (drawn or not): the whole submission, and the
    // part that is ours (gathering, culling, batching) rather than the GL driver's.
    const double perRenderer =
        1000.0 / static_cast<double>(state.iterations()) / std::max(1, last.renderers);
    state.counters["scene_renderers"] = last.renderers;
    state.counters["submit_us_per_renderer"] = cpu * perRenderer;
    state.counters["cull_us_per_renderer"] = cull * perRenderer;
}
// Each Arg is a quality level read through state.range(0), so the same city is measured at level 5
// and at level 2.
BENCHMARK(BM_NightCityFrame)->Arg(5)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ob
