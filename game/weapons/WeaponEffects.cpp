// Projectile and effect templates: bullets, shells and the rocket, muzzle
// flashes and the ray-gun beam, ejected cases, impacts per surface and the
// rocket's blast. Every effect removes itself.
#include "game/content/CosmeticRandom.h"
#include "game/content/SoundBank.h"
#include "game/player/TraumaInducer.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/BulletShotGunScript.h"
#include "game/weapons/LauncerBullet.h"
#include "game/weapons/MuzzleFlashPulse.h"
#include "game/weapons/ParticlePresets.h"
#include "game/weapons/RayGunBeam.h"
#include "game/weapons/WeaponBuilders.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/gunShell.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <cstdint>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace ob::game {

namespace {

namespace wt = weapon_templates;

// Bullets pass through the player who fires them and the guns in hand.
constexpr LayerMask kShotIgnores =
    layers::bit(layers::Player) | layers::bit(layers::Weapon) | layers::bit(layers::IgnoreRaycast);
// More than the whole 0.004 m depth of the mark box in buildImpact, so a mark moved out by this
// much stands clear of the surface instead of fighting it for depth.
constexpr float kDecalStandOff = 0.01f;  // metres
// Used both for the pulse's lifetime and for the removal of the flash, so the light reaches zero
// just as the object goes. Change the two together.
constexpr float kFlashSeconds = 0.07f;   // a muzzle flash's life

// Schedules the removal while the effect is being built, so an effect needs no script that watches
// its own age.
void removeAfter(GameObject& root, float seconds) {
    root.scene().engine().destroy(root, seconds);
}

// The source is told to start with its object, so no caller has to play it. Full spatial blend
// places the sound at the effect rather than in the listener's ears.
void playOnce(GameObject& root, std::string_view clip, float volume = 1) {
    auto& source = root.addComponent<AudioSource>(SoundBank::shared().get(clip));
    source.setSpatialBlend(1);
    source.setDistances(2, 60);
    source.setVolume(volume);
    source.setPlayOnAwake(true);
}

// Turns a preset, looping or not, into a single puff of `count` particles: the steady rate goes to
// zero and the preset's own bursts are replaced. Fields not named here, such as playOnAwake, pass
// through, so callers may set them afterwards.
ParticleSystem::Settings burst(ParticleSystem::Settings s, int count) {
    s.loop = false;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    return s;
}

// Makes a new material on each call, so a flash can have its own glow without changing another's.
// Unlit keeps the colour independent of the lights around it.
SharedMaterial glowing(Vec4 colour, Vec3 emission) {
    auto m = std::make_shared<Material>("glow", colour);
    m->setColor("_EmissionColor", Vec4{emission, 1});
    m->setUnlit(true);
    return m;
}

// Bullets, shells and the beam all derive from ImpactSettings and are filled here. Each name must
// also be a row of registerImpacts, so a new surface needs a field, a line here and a row there.
void setImpactTemplates(ImpactSettings& s) {
    s.decalHitWall = wt::bulletHole;
    s.bloodEffect = wt::bloodImpact;
    s.WaterEffect = wt::waterImpact;
    s.MetalEffect = wt::metalImpact;
    s.ConcreteEffect = wt::concreteImpact;
    s.DirtEffect = wt::dirtImpact;
    s.GlassEffect = wt::glassImpact;
    s.RockEffect = wt::rockImpact;
    s.TreeEffect = wt::treeImpact;
    s.WoodEffect = wt::woodImpact;
    s.floatInfrontOfWall = kDecalStandOff;
}

// An impact reads from 20 m (a metre there is about 30 pixels): a burst of
// bits thrown off the surface and a puff of dust, spray or smoke that swells
// and hangs for a moment.
struct ImpactLook {
    // A view, like `sound` below: the template lambdas keep copies of the look, so both must refer
    // to text that outlives registration, as string literals do.
    std::string_view name;
    // Gives motion, size and lifetime; buildImpact replaces its colours, loop flag, duration,
    // emission rate and bursts.
    ParticleSystem::Settings particles;
    Vec4 colour;
    int count;
    std::string_view sound;
    bool hole;       // leaves a dark mark on the surface
    float lifetime;  // seconds until the effect is removed
    Vec4 puff{0};    // colour of the puff; alpha 0: none
};

// Four soft particles that fade by alpha while keeping their hue. The longest lives 1.1 s, less
// than the shortest impact lifetime in the table (1.5 s), so a puff has faded before its effect is
// removed.
ParticleSystem::Settings puffOf(Vec4 colour) {
    ParticleSystem::Settings s = burst(particles::smoke(), 4);
    s.lifetime = {0.6f, 1.1f};
    s.speed = {0.3f, 0.9f};
    s.size = {0.22f, 0.38f};
    s.endSize = 2.6f;
    // Slightly negative, so the puff drifts upward while the drag slows its spread.
    s.gravity = -0.02f;
    s.drag = 2;
    s.coneAngle = 35;
    s.startColor = colour;
    s.endColor = Vec4{Vec3{colour}, 0};
    return s;
}

// Builds one impact from its table row. The bits and the mark sit on the root, which spawnImpact
// turns to face along the surface normal.
void buildImpact(GameObject& root, const ImpactLook& look) {
    ParticleSystem::Settings s = burst(look.particles, look.count);
    s.startColor = look.colour;
    s.endColor = Vec4{Vec3{look.colour}, 0};
    root.addComponent<ParticleSystem>(s);
    // The puff moves and fades differently from the bits, so it needs a particle system of its
    // own, on a child that shares the root's place and facing.
    if (look.puff.a > 0)
        root.scene().create("Puff", &root).addComponent<ParticleSystem>(puffOf(look.puff));
    if (look.hole) {
        // Built at the first impact that leaves a mark, then shared by the later ones. The box is
        // thin along z, the axis that faces out of the surface, so it lies flat against it.
        static const SharedMesh mark =
            mesh::share(mesh::box({0.07f, 0.07f, 0.004f}, Vec4{0.05f, 0.045f, 0.045f, 1}));
        auto& r = root.addComponent<MeshRenderer>(mark);
        r.castShadows = false;
    }
    if (!look.sound.empty()) playOnce(root, look.sound, 0.6f);
    removeAfter(root, look.lifetime);
}

// Works out the looks once, at registration, and adds one template per row; buildImpact then runs
// from the stored look.
void registerImpacts(Engine& engine) {
    using namespace particles;
    // Chips and grit thrown off the surface, falling back.
    auto debris = [](float gravity) {
        // Starts from the smoke preset, so a field not set below keeps the smoke's value.
        ParticleSystem::Settings s = smoke();
        s.lifetime = {0.4f, 0.8f};
        s.speed = {1.5f, 3.5f};
        s.size = {0.04f, 0.09f};
        s.endSize = 1;
        s.gravity = gravity;
        s.drag = 0.5f;
        s.coneAngle = 30;
        s.soft = false;
        return s;
    };
    // Serves metal and glass; lifetime and gravity stay those of the engine's sparks.
    auto spark = [] {
        ParticleSystem::Settings s = sparks();
        s.size = {0.035f, 0.06f};
        s.speed = {4, 9};
        s.stretch = 0.06f;
        return s;
    };
    // Rows are positional, in the field order of ImpactLook. The lifetime also decides how long a
    // mark stays: 10 s for the bullet hole and 6 s for the other marked surfaces, while blood,
    // water and dirt leave no mark and are gone within 2 s.
    const ImpactLook looks[] = {
        {wt::bulletHole,
         debris(1),
         {0.45f, 0.43f, 0.4f, 1},
         8,
         "hit_concrete_0",
         true,
         10,
         {0.5f, 0.48f, 0.45f, 0.6f}},
        {wt::bloodImpact,
         blood(),
         {0.5f, 0.03f, 0.03f, 1},
         24,
         "hit_flesh_0",
         false,
         1.5f,
         {0.42f, 0.02f, 0.02f, 0.75f}},
        {wt::waterImpact,
         debris(1.2f),
         {0.6f, 0.7f, 0.8f, 0.8f},
         18,
         "step_water_0",
         false,
         1.5f,
         {0.7f, 0.8f, 0.9f, 0.45f}},
        {wt::metalImpact,
         spark(),
         {3.0f, 1.9f, 0.7f, 1},
         20,
         "hit_metal_0",
         true,
         6,
         {0.3f, 0.3f, 0.3f, 0.45f}},
        {wt::concreteImpact,
         debris(1),
         {0.5f, 0.5f, 0.48f, 1},
         12,
         "hit_concrete_1",
         true,
         6,
         {0.55f, 0.55f, 0.52f, 0.6f}},
        {wt::dirtImpact,
         debris(1.2f),
         {0.32f, 0.24f, 0.15f, 1},
         14,
         "step_dirt_0",
         false,
         2,
         {0.4f, 0.32f, 0.22f, 0.65f}},
        {wt::glassImpact,
         spark(),
         {0.9f, 1.0f, 1.1f, 0.9f},
         14,
         "hit_metal_1",
         true,
         6,
         {0.6f, 0.65f, 0.7f, 0.3f}},
        {wt::rockImpact,
         debris(1),
         {0.4f, 0.39f, 0.37f, 1},
         12,
         "hit_concrete_0",
         true,
         6,
         {0.48f, 0.47f, 0.45f, 0.6f}},
        {wt::treeImpact,
         debris(1),
         {0.32f, 0.22f, 0.11f, 1},
         12,
         "hit_wood_0",
         true,
         6,
         {0.38f, 0.3f, 0.2f, 0.5f}},
        {wt::woodImpact,
         debris(1),
         {0.5f, 0.36f, 0.2f, 1},
         12,
         "hit_wood_1",
         true,
         6,
         {0.5f, 0.42f, 0.3f, 0.5f}},
    };
    // The lambda takes its look by copy because the array ends with this function, while the
    // templates are used long after.
    for (const ImpactLook& look : looks)
        engine.addTemplate(std::string(look.name),
                           [look](GameObject& root) { buildImpact(root, look); });
}

// The script is itself an ImpactSettings, so the template names go straight into the component
// that will hand them to the hit routing.
void buildBullet(GameObject& root) {
    root.setLayer(layers::Projectile);
    auto& b = root.addComponent<BulletScript>();
    b.ignoreLayer = kShotIgnores;
    setImpactTemplates(b);
}

// Set up as the bullet is, but one shell stands for several pellets: its script casts the rays
// that the hit routing numbers 1 to 4.
void buildShotgunShell(GameObject& root) {
    root.setLayer(layers::Projectile);
    auto& s = root.addComponent<BulletShotGunScript>();
    s.ignoreLayer = kShotIgnores;
    setImpactTemplates(s);
}

// The root flies along its local x, so the model, nose and trail are all laid out on that axis. No
// removal is scheduled here: LauncherBullet destroys the rocket when it bursts, at the latest when
// its time runs out.
void buildRocket(GameObject& root) {
    Scene& scene = root.scene();
    root.setLayer(layers::Projectile);
    auto& r = root.addComponent<LauncerBullet>();
    r.blast = wt::rocketBlast;
    // The rocket's mask lists the layers its ray sees, where the bullets list those to skip, hence
    // the complement. This widens the component's default, which leaves out the player alone, to
    // leave out held guns as well.
    r.mask = layers::kDefaultRaycast & ~kShotIgnores;
    // The model points along its local x, as it flies.
    static const MeshData tube = mesh::cylinder(0.045f, 0.5f, Vec4{0.32f, 0.36f, 0.24f, 1});
    // Cylinders stand along y, so a quarter turn about z lays the tube along x. Tube and merged
    // mesh are static: the first rocket builds them and later ones share them.
    static const SharedMesh body =
        mesh::share(mesh::merge({{&tube, glm::mat4_cast(angleAxis(90, axis::forward))}}, "rocket"));
    GameObject& model = scene.create("Rocket Body", &root);
    model.addComponent<MeshRenderer>(body);
    GameObject& nose = scene.create("Rocket Nose", &root);
    nose.transform().setLocalPosition({0.3f, 0, 0});
    // Turning by -90 about z carries the cone's +y tip to +x, the way the rocket flies.
    nose.transform().setLocalEulerAngles({0, 0, -90});
    nose.addComponent<MeshRenderer>(
        mesh::share(mesh::cone(0.045f, 0.12f, Vec4{0.5f, 0.2f, 0.15f, 1})));
    // The tube is 0.5 m long and centred on the root, so x = -0.25 is its tail end. The flame
    // light hangs on the same object and travels with it.
    GameObject& trail = scene.create("Rocket Trail", &root);
    trail.transform().setLocalPosition({-0.25f, 0, 0});
    trail.transform().setLocalEulerAngles({0, -90, 0});  // sprays out of the tail
    ParticleSystem::Settings smoke = particles::smoke();
    smoke.emissionRate = 60;
    smoke.lifetime = {0.6f, 1.2f};
    smoke.size = {0.08f, 0.16f};
    smoke.endSize = 4;
    trail.addComponent<ParticleSystem>(smoke);
    auto& flame = trail.addComponent<Light>();
    flame.type = Light::Type::point;
    flame.color = {1, 0.6f, 0.25f};
    flame.intensity = 2;
    flame.range = 4;
}

// Sight, sound and camera shake only; the damage is dealt by LauncherBullet::explode, which spawns
// this template.
void buildBlast(GameObject& root) {
    Scene& scene = root.scene();
    auto& shake = root.addComponent<TraumaInducer>();
    shake.Delay = 0.02f;
    shake.MaximumStress = 0.7f;
    shake.Range = 30;
    ParticleSystem::Settings fire = burst(particles::sparks(), 60);
    // Set after burst(), which leaves this flag alone. Fire and smoke therefore do not start by
    // themselves, unlike the explosion sound.
    fire.playOnAwake = false;
    fire.shape = ParticleSystem::Shape::sphere;
    fire.radius = 0.4f;
    fire.speed = {4, 9};
    fire.startColor = {2.0f, 0.9f, 0.3f, 1};
    GameObject& fireObj = scene.create("Blast Fire", &root);
    fireObj.addComponent<ParticleSystem>(fire);
    ParticleSystem::Settings smoke = burst(particles::smoke(), 30);
    smoke.playOnAwake = false;
    smoke.shape = ParticleSystem::Shape::sphere;
    smoke.radius = 1;
    smoke.lifetime = {1.5f, 3};
    smoke.size = {0.6f, 1.2f};
    smoke.endSize = 3;
    GameObject& smokeObj = scene.create("Blast Smoke", &root);
    smokeObj.addComponent<ParticleSystem>(smoke);
    auto& light = root.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {1, 0.55f, 0.2f};
    light.intensity = 6;
    light.range = 12;
    playOnce(root, "explosion");
    // Longer than the 3 s of the longest-lived smoke, with a second to spare for particles that
    // start late.
    removeAfter(root, 4);
}

// A flat star facing along +z (the bore): `points` spikes between an inner and
// an outer radius, hot at the centre and orange at the tips, seen from both sides.
MeshData flashStar(int points, float inner, float outer) {
    MeshData m;
    m.name = "flash star";
    const Vec4 core{1, 0.95f, 0.8f, 1}, tip{1, 0.55f, 0.15f, 1};
    // Half the angle of a spike, in radians, since rim points alternate between tip and notch: 5
    // spikes give 10 rim points, 36 degrees apart.
    const float step = 3.14159265f / points;
    // The exact comparison holds because `r` is an unchanged copy of `inner` or `outer`; the two
    // must differ, or the notches would take the tip colour.
    auto colourAt = [&](float r) { return r == outer ? tip : core; };
    for (int i = 0; i < 2 * points; ++i) {
        // Even wedges run from tip to notch and odd ones from notch to tip, so neighbours meet at
        // the same radius. Wedge 0 starts at angle 0, a tip pointing straight up.
        float r0 = i % 2 == 0 ? outer : inner, r1 = i % 2 == 0 ? inner : outer;
        float a0 = i * step, a1 = (i + 1) * step;
        const Vec3 p0{r0 * std::sin(a0), r0 * std::cos(a0), 0};
        const Vec3 p1{r1 * std::sin(a1), r1 * std::cos(a1), 0};
        // Front and back windings.
        for (const auto& [u, v, ru, rv] :
             {std::tuple{p0, p1, r0, r1}, std::tuple{p1, p0, r1, r0}}) {
            // Read before the insertions, so it is the index of this triangle's first vertex.
            // Triangles share no vertices, which lets front and back keep opposite normals: 5
            // spikes make 10 wedges, 20 triangles and 60 vertices.
            auto base = static_cast<std::uint32_t>(m.positions.size());
            m.positions.insert(m.positions.end(), {Vec3{0}, u, v});
            m.colors.insert(m.colors.end(), {core, colourAt(ru), colourAt(rv)});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
    }
    // Needs the finished triangles, so it comes after the loop.
    mesh::computeFlatNormals(m);
    return m;
}

// `scale` sizes the particles, star, blades, light range and peak brightness together, so a
// silenced flash is the same build at 0.45. `glow` is the emission colour of the star and blades.
void buildMuzzleFlash(GameObject& root, float scale, Vec3 glow) {
    ParticleSystem::Settings s = particles::muzzleFlash();
    s.size *= scale;
    root.addComponent<ParticleSystem>(s);
    Scene& scene = root.scene();
    // The star the player sees down the bore, a new turn each shot, and two
    // crossed blades of flame that show from the side.
    static const SharedMesh star = mesh::share(flashStar(5, 0.014f, 0.055f));
    // Like the star, made at full size once and shared; the transforms below apply the scale, so
    // one mesh serves loud and silenced flashes.
    static const SharedMesh blade = mesh::share(mesh::box({0.005f, 0.035f, 0.07f}));
    const SharedMaterial hot = glowing(Vec4{1, 0.75f, 0.4f, 1}, glow);
    GameObject& core = scene.create("Flash Star", &root);
    core.transform().setLocalPosition({0, 0, 0.02f * scale});
    // A five-spiked star looks the same after 360 / 5 = 72 degrees, so this range already covers
    // every distinct turn.
    core.transform().setLocalEulerAngles({0, 0, CosmeticRandom::range(0.0f, 72.0f)});
    // Must stay uniform: MuzzleFlashPulse::start reads x alone as the first size and shrinks all
    // three axes from it. A star that starts at 0.9 ends at 0.45.
    core.transform().setLocalScale(Vec3{scale * CosmeticRandom::range(0.8f, 1.15f)});
    core.addComponent<MeshRenderer>(star, hot).castShadows = false;
    GameObject& a = scene.create("Flash Blade", &root);
    a.transform().setLocalScale(Vec3{scale});
    a.transform().setLocalPosition({0, 0, 0.04f * scale});
    a.addComponent<MeshRenderer>(blade, hot).castShadows = false;
    // A child of the first blade, so it inherits that one's scale and offset and needs just the
    // quarter turn about the bore.
    GameObject& b = scene.create("Flash Blade", &a);
    b.transform().setLocalEulerAngles({0, 0, 90});
    b.addComponent<MeshRenderer>(blade, hot).castShadows = false;
    // A short warm pulse lights the gun, the hands and whatever stands close.
    auto& light = root.addComponent<Light>();
    // No intensity is set here, because the pulse writes it from peakIntensity at its start and on
    // each update.
    light.type = Light::Type::point;
    light.color = {1, 0.7f, 0.35f};
    light.range = 7 * scale;
    auto& pulse = root.addComponent<MuzzleFlashPulse>();
    pulse.light = &light;
    pulse.star = &core;
    // With the silenced scale of 0.45 the peak is 1.575 and the light's range 3.15 m, against 3.5
    // and 7 m for a full flash.
    pulse.peakIntensity = 3.5f * scale;
    pulse.lifetime = kFlashSeconds;
    removeAfter(root, kFlashSeconds);
}

// Schedules no removal, because RayGunBeam::awake already destroys the object after its own
// lifetime.
void buildRayBeam(GameObject& root) {
    // Added ahead of RayGunBeam, whose awake looks for a LineRenderer on this same object.
    auto& line = root.addComponent<LineRenderer>();
    line.useWorldSpace = false;
    // In the beam's own axes: the first point stays at the muzzle, and RayGunBeam::update moves
    // the second along z to the hit distance or the full reach. The 1 m here is just a starting
    // length.
    line.points = {Vec3{0}, Vec3{0, 0, 1}};
    line.startWidth = 0.05f;
    line.endWidth = 0.12f;
    line.startColor = {0.5f, 2.5f, 1.2f, 1};
    line.endColor = {0.3f, 1.6f, 2.0f, 0.6f};
    auto& beam = root.addComponent<RayGunBeam>();
    setImpactTemplates(beam);
    auto& glow = root.addComponent<Light>();
    glow.type = Light::Type::point;
    glow.color = {0.4f, 1, 0.7f};
    glow.intensity = 2.5f;
    glow.range = 6;
}

// A spent case: a short brass tube (a shotgun's: a red hull on a brass head).
struct CaseLook {
    float radius, length;  // metres
    Vec4 body;
    // From 0 to 1; at 1 the case is brass throughout and caseMesh leaves the hull out.
    float headShare;  // of the length in brass at the base
};
constexpr Vec4 kBrass{0.55f, 0.4f, 0.14f, 1};
constexpr CaseLook kPistolCase{0.0055f, 0.024f, kBrass, 1};
constexpr CaseLook kShotgunCase{0.01f, 0.055f, {0.5f, 0.06f, 0.05f, 1}, 0.25f};

// Stacks the parts along +y with the base at y = 0 and the mouth at y = length. Cylinders are
// centred on their origin, so each part is raised by half its own height plus whatever lies below
// it.
SharedMesh caseMesh(const CaseLook& look) {
    // For the shotgun case 0.055 * 0.25 gives a brass head of 13.75 mm, leaving 41.25 mm of hull.
    const float head = look.length * look.headShare;
    MeshData brass = mesh::cylinder(look.radius * 1.05f, head, kBrass, 8);
    MeshData hull = mesh::cylinder(look.radius, look.length - head, look.body, 8);
    // A thin dark disc, narrower than the case, that makes the closed cylinder look open.
    MeshData mouth = mesh::cylinder(look.radius * 0.7f, 0.001f, Vec4{0.08f, 0.06f, 0.03f, 1}, 8);
    // The parts point at the local meshes, so those must stay alive until the merge below; that is
    // why the hull is made outside the condition that adds it.
    std::vector<mesh::Part> parts = {{&brass, glm::translate(Mat4{1}, {0, head / 2, 0})}};
    if (look.headShare < 1)
        parts.push_back({&hull, glm::translate(Mat4{1}, {0, head + (look.length - head) / 2, 0})});
    parts.push_back({&mouth, glm::translate(Mat4{1}, {0, look.length, 0})});
    return mesh::share(mesh::merge(parts, "case"));
}

// Turns the shared mesh into one thrown case: the child holds the model and its placing, while the
// root carries the sound and the gunShell motion, so the tumble need not know how the model is
// laid.
void buildShellCase(GameObject& root, const CaseLook& look, const SharedMesh& model) {
    // Lit like the gun it leaves, so it glints brass rather than glowing.
    GameObject& body = root.scene().create("Case", &root);
    // Set on the child here and on the root below, so neither is on a layer that bullet or rocket
    // rays look for.
    body.setLayer(layers::IgnoreRaycast);
    // Across the gun, mouth to the left, centred on the port.
    body.transform().setLocalEulerAngles({0, 0, 90});
    // The turn has sent the mesh's +y to -x, so the case runs from 0 to -length; half a length
    // back centres it. A shotgun case then spans x from -0.0275 to 0.0275.
    body.transform().setLocalPosition({look.length / 2, 0, 0});
    body.addComponent<MeshRenderer>(model).castShadows = false;
    root.setLayer(layers::IgnoreRaycast);
    auto& clink = root.addComponent<AudioSource>(SoundBank::shared().get("shell_case"));
    clink.setSpatialBlend(1);
    // Fades out far sooner than the effects of playOnce: 15 m against 60 m.
    clink.setDistances(1, 15);
    auto& shell = root.addComponent<gunShell>();
    // Out to the right, a little up and back, each throw a little different.
    shell.ejectVelocity = {CosmeticRandom::range(1.4f, 2.0f), CosmeticRandom::range(1.0f, 1.6f),
                           CosmeticRandom::range(-0.6f, -0.2f)};
    // The x and z spins keep their sign while y may go either way, so cases roll alike but do not
    // look copied.
    shell.tumble = {CosmeticRandom::range(500.0f, 900.0f), CosmeticRandom::range(-300.0f, 300.0f),
                    CosmeticRandom::range(700.0f, 1100.0f)};
}

}  // namespace

// Entry point of this set of templates. The builders are stored here and run when a template is
// spawned, which is why the random turns and throws inside them differ from shot to shot; the
// impact looks and case meshes are prepared now.
void registerWeaponEffects(Engine& engine) {
    registerImpacts(engine);
    engine.addTemplate(std::string(wt::bullet), buildBullet);
    engine.addTemplate(std::string(wt::shotgunShell), buildShotgunShell);
    engine.addTemplate(std::string(wt::rocket), buildRocket);
    engine.addTemplate(std::string(wt::rocketBlast), buildBlast);
    engine.addTemplate(std::string(wt::muzzleFlash), [](GameObject& root) {
        buildMuzzleFlash(root, 1, {1.2f, 0.6f, 0.15f});
    });
    // Smaller and dimmer than the open muzzle's flash, but lasting just as long, since the scale
    // does not touch the time.
    engine.addTemplate(std::string(wt::muzzleFlashSilenced), [](GameObject& root) {
        buildMuzzleFlash(root, 0.45f, {0.8f, 0.45f, 0.15f});
    });
    engine.addTemplate(std::string(wt::rayBeam), buildRayBeam);
    // Built once here instead of at each ejection. The lambdas capture the shared meshes by value,
    // which keeps them alive after these locals are gone.
    const SharedMesh pistolCase = caseMesh(kPistolCase), shotgunCase = caseMesh(kShotgunCase);
    engine.addTemplate(std::string(wt::shellCase), [pistolCase](GameObject& root) {
        buildShellCase(root, kPistolCase, pistolCase);
    });
    engine.addTemplate(std::string(wt::shotgunShellCase), [shotgunCase](GameObject& root) {
        buildShellCase(root, kShotgunCase, shotgunCase);
    });
}

}  // namespace ob::game
