/*
 * Builds a foggy night street out of simple meshes and keeps it alive with a flickering lamp and a
 * swaying camera. build() sets the fog, puts the scenery and the lamps under one root object, then
 * adds the component to that root with references to the camera, the nearest lamp's light and its
 * glow material. From then on update() works out both effects from the clock, carrying no state
 * between frames. The camera must already stand in its resting pose when build() runs, since the
 * sway is added to that pose.
 */
#include "game/frontend/MenuBackdrop.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/stage/SceneLook.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game {
namespace {

// Serves as both the fog colour and the camera's background, so distant buildings fade into the
// sky without a visible edge.
const Vec3 kNightFog{0.018f, 0.026f, 0.06f};
const Vec4 kSodium{1, 0.62f, 0.25f, 1};
const Vec4 kWindowWarm{1, 0.42f, 0.1f, 1};  // linear: a deep orange on screen
constexpr float kStreetHalfWidth = 4.5f;    // metres from the centre line to the kerb
constexpr float kStreetLength = 90;
constexpr float kDriftSeconds = 23;  // one slow sway of the camera
constexpr float kLampIntensity = 4;

// Repeatable variation, so the street is the same every time the menu opens.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float range(float lo, float hi) {
        // Unsigned overflow wraps by definition, so a seed gives the same sequence on any
        // platform. The top 24 bits divided by 2^24 give a fraction from 0 to just under 1, which
        // is then stretched from lo towards hi.
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((state_ >> 8) / 16777216.0f);
    }

  private:
    std::uint32_t state_;
};

Mat4 placed(Vec3 position, Vec3 scale = Vec3{1}) {
    return glm::scale(glm::translate(Mat4{1}, position), scale);
}

GameObject& meshObject(Scene& scene, GameObject& parent, std::string name, MeshData mesh,
                       SharedMaterial material = nullptr) {
    GameObject& o = scene.create(std::move(name), &parent);
    o.addComponent<MeshRenderer>(mesh::share(std::move(mesh)), std::move(material));
    return o;
}

// Makes a new material at each call, so recolouring one glow leaves the others as they are. Being
// unlit, it keeps its full colour however dark the scene is.
SharedMaterial glowing(std::string name, Vec4 colour) {
    auto m = std::make_shared<Material>(std::move(name), colour);
    m->setUnlit(true);
    return m;
}

void nightLook(Scene& scene) {
    SceneLook& look = scene.create("SceneLook").addComponent<SceneLook>();
    look.fog.enabled = true;
    look.fog.mode = Fog::Mode::exponentialSquared;
    look.fog.color = kNightFog;
    // With squared exponential fog a surface 50 m away keeps exp(-(0.018 * 50)^2), about 44% of
    // its colour, and one 90 m away about 7%, which hides the end of the street.
    look.fog.density = 0.018f;
    look.ambient = {0.03f, 0.038f, 0.07f};
}

void road(Scene& scene, GameObject& root) {
    auto wet = std::make_shared<Material>("WetAsphalt");
    wet->setFloat("_Metallic", 0.55f);
    GameObject& asphalt =
        meshObject(scene, root, "Road",
                   mesh::plane({40, kStreetLength + 20}, {0.02f, 0.022f, 0.03f, 1}, 4), wet);
    asphalt.transform().setPosition({0, 0, kStreetLength / 2});

    const MeshData kerb = mesh::box({3, 0.15f, kStreetLength}, {0.05f, 0.05f, 0.06f, 1});
    const MeshData stripe = mesh::box({0.15f, 0.01f, 2.5f}, {0.3f, 0.26f, 0.12f, 1});
    // The parts point at the meshes above instead of owning them, so those must live until merge()
    // has run.
    std::vector<mesh::Part> parts;
    // The 3 m slabs are centred 4.5 + 1.5 = 6 m out, so their inner edge falls on the kerb line,
    // and raised by half their height to rest on the ground.
    for (float side : {-1.0f, 1.0f})
        parts.push_back(
            {&kerb, placed({side * (kStreetHalfWidth + 1.5f), 0.075f, kStreetLength / 2})});
    for (float z = 0; z < kStreetLength; z += 6) parts.push_back({&stripe, placed({0, 0.005f, z})});
    meshObject(scene, root, "Kerbs", mesh::merge(parts, "kerbs"));
}

// Blocks of flats down both sides; the faces toward the street carry windows,
// roughly one in four lit.
void buildings(Scene& scene, GameObject& root) {
    const MeshData block = mesh::box({1, 1, 1}, {0.03f, 0.032f, 0.045f, 1}, 0.02f);
    const MeshData pane = mesh::box({0.05f, 1.1f, 0.8f});
    Dice dice(7);
    std::vector<mesh::Part> walls, lit;
    for (float side : {-1.0f, 1.0f}) {
        // The loop head has no step: z moves on by the block's own depth at the end of the body.
        // Depth is at least 6, so the loop ends.
        for (float z = -2; z < kStreetLength;) {
            // The draws follow one another from a single dice, and a window's tint is drawn only
            // if it is lit. Adding, dropping or reordering a draw therefore changes the street
            // from that point on.
            float depth = dice.range(6, 11), height = dice.range(7, 22);
            float inner = kStreetHalfWidth + 3 + dice.range(0, 1.5f);
            // The block is 8 wide, so a centre 4 beyond inner puts its street face exactly at
            // inner, where the panes are set.
            Vec3 centre{side * (inner + 4), height / 2, z + depth / 2};
            Vec4 tone{dice.range(0.75f, 1.3f), dice.range(0.8f, 1.1f), dice.range(0.9f, 1.3f), 1};
            walls.push_back({&block, placed(centre, {8, height, depth - 0.4f}), tone});
            // A building 10 high gets rows at 2.5, 5.5 and 8.5; the limits keep panes away from
            // the roof line and the corners.
            for (float y = 2.5f; y < height - 1; y += 3)
                for (float w = z + 1.2f; w < z + depth - 1; w += 2)
                    if (dice.range(0, 1) < 0.27f)
                        lit.push_back({&pane, placed({side * inner, y, w}),
                                       Vec4{1, dice.range(0.8f, 1), dice.range(0.6f, 1), 1}});
            z += depth;
        }
    }
    meshObject(scene, root, "Buildings", mesh::merge(walls, "buildings"));
    meshObject(scene, root, "LitWindows", mesh::merge(lit, "lit windows"),
               glowing("WindowGlow", kWindowWarm));
}

// One set of lamp meshes for every lamp, so they draw as one instanced batch per part.
struct LampMeshes {
    SharedMesh pole = mesh::share(mesh::cylinder(0.08f, 6, {0.02f, 0.02f, 0.025f, 1}, 8));
    SharedMesh arm = mesh::share(mesh::box({1.6f, 0.08f, 0.08f}, {0.02f, 0.02f, 0.025f, 1}));
    SharedMesh head = mesh::share(mesh::box({0.6f, 0.12f, 0.3f}, Vec4{1}, 0.03f));
};

// A pole with an arm over the road (toward -side) and a glowing head; returns the
// head's light.
Light& streetLamp(Scene& scene, GameObject& root, const LampMeshes& meshes, Vec3 base, float side,
                  const SharedMaterial& glow) {
    GameObject& lamp = scene.create("StreetLamp", &root);
    lamp.transform().setPosition(base);
    GameObject& p = scene.create("Pole", &lamp);
    p.transform().setLocalPosition({0, 3, 0});
    p.addComponent<MeshRenderer>(meshes.pole);
    GameObject& a = scene.create("Arm", &lamp);
    // The arm is 1.6 long and centred 0.75 towards the road, so it overlaps the pole slightly and
    // reaches 1.55 out. The head hangs right under its end, and the light sits lower still, clear
    // of the head.
    a.transform().setLocalPosition({-side * 0.75f, 5.95f, 0});
    a.addComponent<MeshRenderer>(meshes.arm);
    GameObject& h = scene.create("Head", &lamp);
    h.transform().setLocalPosition({-side * 1.4f, 5.85f, 0});
    h.addComponent<MeshRenderer>(meshes.head, glow);
    GameObject& l = scene.create("Light", &lamp);
    l.transform().setLocalPosition({-side * 1.4f, 5.4f, 0});
    Light& light = l.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = Vec3(kSodium);
    light.intensity = kLampIntensity;
    light.range = 14;
    return light;
}

// A car left across the kerb, doors open, a dark shape against the lamp light.
void wreck(Scene& scene, GameObject& root) {
    const MeshData body = mesh::box({1.8f, 0.7f, 4.2f}, {0.09f, 0.025f, 0.02f, 1}, 0.08f);
    const MeshData cabin = mesh::box({1.6f, 0.6f, 2.1f}, {0.03f, 0.03f, 0.035f, 1}, 0.1f);
    const MeshData wheel = mesh::cylinder(0.35f, 0.25f, {0.03f, 0.03f, 0.03f, 1}, 10);
    std::vector<mesh::Part> parts{{&body, placed({0, 0.55f, 0})},
                                  {&cabin, placed({0, 1.15f, -0.2f})}};
    // A cylinder stands along Y; the quarter turn about Z lays its axle across the car. At 0.35
    // up, a wheel of radius 0.35 just touches the ground.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.4f, 1.4f})
            parts.push_back(
                {&wheel, glm::rotate(placed({x, 0.35f, z}), glm::radians(90.0f), Vec3{0, 0, 1})});
    GameObject& car = meshObject(scene, root, "Wreck", mesh::merge(parts, "wreck"));
    car.transform().setPosition({2.6f, 0, 11});
    car.transform().setEulerAngles({0, 28, 4});
}

void moon(Scene& scene, GameObject& root) {
    GameObject& disc = meshObject(scene, root, "Moon", mesh::sphere(3, Vec4{1}, 16, 10),
                                  glowing("MoonGlow", {0.8f, 0.85f, 1, 1}));
    disc.transform().setPosition({9, 21, 55});
    GameObject& sky = scene.create("Moonlight", &root);
    sky.transform().setEulerAngles({35, 30, 0});
    Light& cold = sky.addComponent<Light>();
    cold.color = {0.5f, 0.6f, 1};
    cold.intensity = 0.3f;
}

// Embers rising past the camera from a fire somewhere down the street.
void embers(Scene& scene, GameObject& root) {
    ParticleSystem::Settings s;
    s.emissionRate = 14;
    // At 14 embers a second living 8 s at most, about 112 exist at once, so this cap leaves room
    // to spare.
    s.maxParticles = 200;
    s.lifetime = {5, 8};
    s.speed = {0.3f, 0.8f};
    s.size = {0.06f, 0.12f};
    s.startColor = {1, 0.45f, 0.1f, 1};
    s.endColor = {1, 0.2f, 0.05f, 0};
    s.endSize = 0.5f;
    s.shape = ParticleSystem::Shape::box;
    s.boxSize = {12, 1, 14};
    s.blend = ParticleSystem::BlendMode::additive;
    s.drag = 0.05f;
    GameObject& o = scene.create("Embers", &root);
    o.transform().setPosition({0, 0.5f, 8});
    o.transform().setEulerAngles({-80, 20, 0});  // up, leaning with the wind
    o.addComponent<ParticleSystem>(s).seed = 11;
}

}  // namespace

float MenuBackdrop::lampLevel(double seconds) {
    // Mostly on; every few seconds a burst of quick drop-outs, as a failing tube does.
    double cycle = std::fmod(seconds, 4.7);
    // The burst fills the first 0.6 s of the 4.7 s cycle; the rest is steady light.
    if (cycle > 0.6) return 1;
    // Beats last 0.05 s and run from 0 to 12. Beats 1, 4, 7 and 10 are dim, and 6 joins 7 into one
    // longer drop; 0.22 s into the cycle gives beat 4 and a level of 0.15.
    int beat = static_cast<int>(cycle * 20);
    return (beat % 3 == 1 || beat == 6) ? 0.15f : 1;
}

MenuBackdrop& MenuBackdrop::build(Scene& scene, GameObject& camera) {
    nightLook(scene);
    if (auto* cam = camera.getComponent<Camera>()) cam->backgroundColor = Vec4{kNightFog, 1};

    GameObject& root = scene.create("Backdrop");
    road(scene, root);
    buildings(scene, root);
    wreck(scene, root);
    moon(scene, root);
    embers(scene, root);

    // Same colour but separate materials: update() recolours the failing one, and the other lamps
    // must not flicker with it.
    SharedMaterial steady = glowing("LampGlow", kSodium);
    SharedMaterial failing = glowing("FailingLampGlow", kSodium);
    // The failing lamp stands over the wreck, on the side the menu leaves open.
    const float kerb = kStreetHalfWidth + 0.3f;
    const LampMeshes lamps;
    Light& nearest = streetLamp(scene, root, lamps, {kerb, 0, 12}, 1, failing);
    float side = -1;
    for (float z : {22.0f, 36.0f, 50.0f, 64.0f}) {
        streetLamp(scene, root, lamps, {side * kerb, 0, z}, side, steady);
        side = -side;
    }

    MenuBackdrop& backdrop = root.addComponent<MenuBackdrop>();
    backdrop.view = &camera;
    backdrop.viewHome = camera.transform().position();
    backdrop.viewAngles = camera.transform().eulerAngles();
    backdrop.failingLamp = &nearest;
    backdrop.failingLampGlow = failing;
    return backdrop;
}

void MenuBackdrop::update() {
    // Real time: the menu may open with the game still paused from a mission.
    double t = Time::realtimeSinceStartup();
    float level = lampLevel(t);
    if (failingLamp) failingLamp->intensity = kLampIntensity * level;
    if (failingLampGlow) failingLampGlow->setColor(kSodium * Vec4{Vec3{level}, 1});

    // Comes after the lamp, so a missing camera stops the sway but not the flicker.
    if (!view) return;
    // One full turn takes 23 s, but the motion along Z runs at half that speed, so the whole path
    // repeats every 46 s. A quarter turn in, at 5.75 s, the camera is 0.6 to the side of its home
    // and about 0.35 along Z.
    float phase = static_cast<float>(t / kDriftSeconds * 2 * 3.14159265);
    view->transform().setPosition(viewHome + Vec3{0.6f * std::sin(phase),
                                                  0.08f * std::sin(phase * 2),
                                                  0.5f * std::sin(phase * 0.5f)});
    // Set from the stored angles, not added to the current ones, so the turn cannot build up over
    // time. The 0.7 shift keeps it out of step with the sideways movement.
    view->transform().setEulerAngles(viewAngles + Vec3{0, 3 * std::sin(phase + 0.7f), 0});
}

}  // namespace ob::game
