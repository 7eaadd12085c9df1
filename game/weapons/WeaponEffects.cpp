// Projectile and effect templates: bullets, shells and the rocket, muzzle
// flashes and the ray-gun beam, ejected cases, impacts per surface and the
// rocket's blast. Every effect removes itself.
#include "game/content/SoundBank.h"
#include "game/player/TraumaInducer.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/BulletShotGunScript.h"
#include "game/weapons/LauncerBullet.h"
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

namespace ob::game {

namespace {

namespace wt = weapon_templates;

// Bullets pass through the player who fires them and the guns in hand.
constexpr LayerMask kShotIgnores =
    layers::bit(layers::Player) | layers::bit(layers::Weapon) | layers::bit(layers::IgnoreRaycast);
constexpr float kDecalStandOff = 0.01f;  // metres

void removeAfter(GameObject& root, float seconds) {
    root.scene().engine().destroy(root, seconds);
}

void playOnce(GameObject& root, std::string_view clip, float volume = 1) {
    auto& source = root.addComponent<AudioSource>(SoundBank::shared().get(clip));
    source.setSpatialBlend(1);
    source.setDistances(2, 60);
    source.setVolume(volume);
    source.setPlayOnAwake(true);
}

ParticleSystem::Settings burst(ParticleSystem::Settings s, int count) {
    s.loop = false;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    return s;
}

SharedMaterial glowing(Vec4 colour, Vec3 emission) {
    auto m = std::make_shared<Material>("glow", colour);
    m->setColor("_EmissionColor", Vec4{emission, 1});
    m->setUnlit(true);
    return m;
}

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

struct ImpactLook {
    std::string_view name;
    ParticleSystem::Settings particles;
    Vec4 colour;
    int count;
    std::string_view sound;
    bool hole;       // leaves a dark mark on the surface
    float lifetime;  // seconds until the effect is removed
};

void buildImpact(GameObject& root, const ImpactLook& look) {
    ParticleSystem::Settings s = burst(look.particles, look.count);
    s.startColor = look.colour;
    s.endColor = Vec4{Vec3{look.colour}, 0};
    root.addComponent<ParticleSystem>(s);
    if (look.hole) {
        static const SharedMesh mark =
            mesh::share(mesh::box({0.06f, 0.06f, 0.004f}, Vec4{0.06f, 0.05f, 0.05f, 1}));
        auto& r = root.addComponent<MeshRenderer>(mark);
        r.castShadows = false;
    }
    if (!look.sound.empty()) playOnce(root, look.sound, 0.6f);
    removeAfter(root, look.lifetime);
}

void registerImpacts(Engine& engine) {
    using namespace particles;
    auto dust = [](float gravity) {
        ParticleSystem::Settings s = smoke();
        s.lifetime = {0.4f, 0.8f};
        s.speed = {0.5f, 1.5f};
        s.size = {0.05f, 0.12f};
        s.gravity = gravity;
        return s;
    };
    const ImpactLook looks[] = {
        {wt::bulletHole, dust(0.3f), {0.5f, 0.48f, 0.45f, 1}, 6, "hit_concrete_0", true, 10},
        {wt::bloodImpact, blood(), {0.32f, 0.02f, 0.02f, 1}, 14, "hit_flesh_0", false, 1.5f},
        {wt::waterImpact, dust(1.0f), {0.7f, 0.8f, 0.9f, 0.8f}, 16, "step_water_0", false, 1.5f},
        {wt::metalImpact, sparks(), {1.5f, 1.1f, 0.5f, 1}, 12, "hit_metal_0", true, 6},
        {wt::concreteImpact, dust(0.4f), {0.6f, 0.6f, 0.58f, 1}, 10, "hit_concrete_1", true, 6},
        {wt::dirtImpact, dust(1.2f), {0.4f, 0.3f, 0.2f, 1}, 12, "step_dirt_0", false, 2},
        {wt::glassImpact, sparks(), {0.8f, 0.9f, 1.0f, 0.9f}, 10, "hit_metal_1", true, 6},
        {wt::rockImpact, dust(0.8f), {0.45f, 0.44f, 0.42f, 1}, 10, "hit_concrete_0", true, 6},
        {wt::treeImpact, dust(1.0f), {0.35f, 0.24f, 0.12f, 1}, 10, "hit_wood_0", true, 6},
        {wt::woodImpact, dust(1.0f), {0.55f, 0.4f, 0.22f, 1}, 10, "hit_wood_1", true, 6},
    };
    for (const ImpactLook& look : looks)
        engine.addTemplate(std::string(look.name),
                           [look](GameObject& root) { buildImpact(root, look); });
}

void buildBullet(GameObject& root) {
    root.setLayer(layers::Projectile);
    auto& b = root.addComponent<BulletScript>();
    b.ignoreLayer = kShotIgnores;
    setImpactTemplates(b);
}

void buildShotgunShell(GameObject& root) {
    root.setLayer(layers::Projectile);
    auto& s = root.addComponent<BulletShotGunScript>();
    s.ignoreLayer = kShotIgnores;
    setImpactTemplates(s);
}

void buildRocket(GameObject& root) {
    Scene& scene = root.scene();
    root.setLayer(layers::Projectile);
    auto& r = root.addComponent<LauncerBullet>();
    r.blast = wt::rocketBlast;
    r.mask = layers::kDefaultRaycast & ~kShotIgnores;
    // The model points along its local x, as it flies.
    static const MeshData tube = mesh::cylinder(0.045f, 0.5f, Vec4{0.32f, 0.36f, 0.24f, 1});
    static const SharedMesh body =
        mesh::share(mesh::merge({{&tube, glm::mat4_cast(angleAxis(90, axis::forward))}}, "rocket"));
    GameObject& model = scene.create("Rocket Body", &root);
    model.addComponent<MeshRenderer>(body);
    GameObject& nose = scene.create("Rocket Nose", &root);
    nose.transform().setLocalPosition({0.3f, 0, 0});
    nose.transform().setLocalEulerAngles({0, 0, -90});
    nose.addComponent<MeshRenderer>(
        mesh::share(mesh::cone(0.045f, 0.12f, Vec4{0.5f, 0.2f, 0.15f, 1})));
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

void buildBlast(GameObject& root) {
    Scene& scene = root.scene();
    auto& shake = root.addComponent<TraumaInducer>();
    shake.Delay = 0.02f;
    shake.MaximumStress = 0.7f;
    shake.Range = 30;
    ParticleSystem::Settings fire = burst(particles::sparks(), 60);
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
    removeAfter(root, 4);
}

void buildMuzzleFlash(GameObject& root, float scale, Vec3 glow) {
    ParticleSystem::Settings s = particles::muzzleFlash();
    s.size *= scale;
    root.addComponent<ParticleSystem>(s);
    // A star of two crossed blades, bright for bloom.
    static const SharedMesh blade = mesh::share(mesh::box({0.006f, 0.045f, 0.08f}));
    GameObject& a = root.scene().create("Flash Blade", &root);
    a.transform().setLocalScale(Vec3{scale});
    a.transform().setLocalPosition({0, 0, 0.04f * scale});
    a.addComponent<MeshRenderer>(blade, glowing(Vec4{1, 0.8f, 0.4f, 1}, glow)).castShadows = false;
    GameObject& b = root.scene().create("Flash Blade", &a);
    b.transform().setLocalEulerAngles({0, 0, 90});
    b.addComponent<MeshRenderer>(blade, glowing(Vec4{1, 0.8f, 0.4f, 1}, glow)).castShadows = false;
    auto& light = root.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {1, 0.75f, 0.4f};
    light.intensity = 0.8f * scale;
    light.range = 3;
    removeAfter(root, 0.06f);
}

void buildRayBeam(GameObject& root) {
    auto& line = root.addComponent<LineRenderer>();
    line.useWorldSpace = false;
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

void buildShellCase(GameObject& root, Vec4 colour, float size) {
    ParticleSystem::Settings s = burst(particles::sparks(), 1);
    s.blend = ParticleSystem::BlendMode::alpha;
    s.soft = false;
    s.lifetime = {0.7f, 0.8f};
    s.speed = {1.5f, 2.2f};
    s.size = {size, size};
    s.endSize = 1;
    s.gravity = 1;
    s.coneAngle = 15;
    s.startColor = colour;
    s.endColor = colour;
    GameObject& spray = root.scene().create("Case", &root);
    spray.transform().setLocalEulerAngles({-40, 90, 0});  // out to the right and up
    spray.addComponent<ParticleSystem>(s);
    auto& clink = root.addComponent<AudioSource>(SoundBank::shared().get("shell_case"));
    clink.setSpatialBlend(1);
    clink.setDistances(1, 15);
    root.addComponent<gunShell>();
}

}  // namespace

void registerWeaponEffects(Engine& engine) {
    registerImpacts(engine);
    engine.addTemplate(std::string(wt::bullet), buildBullet);
    engine.addTemplate(std::string(wt::shotgunShell), buildShotgunShell);
    engine.addTemplate(std::string(wt::rocket), buildRocket);
    engine.addTemplate(std::string(wt::rocketBlast), buildBlast);
    engine.addTemplate(std::string(wt::muzzleFlash), [](GameObject& root) {
        buildMuzzleFlash(root, 1, {2.2f, 1.4f, 0.5f});
    });
    engine.addTemplate(std::string(wt::muzzleFlashSilenced), [](GameObject& root) {
        buildMuzzleFlash(root, 0.45f, {1.2f, 0.8f, 0.4f});
    });
    engine.addTemplate(std::string(wt::rayBeam), buildRayBeam);
    engine.addTemplate(std::string(wt::shellCase), [](GameObject& root) {
        buildShellCase(root, {0.85f, 0.65f, 0.25f, 1}, 0.025f);
    });
    engine.addTemplate(std::string(wt::shotgunShellCase), [](GameObject& root) {
        buildShellCase(root, {0.7f, 0.1f, 0.08f, 1}, 0.04f);
    });
}

}  // namespace ob::game
