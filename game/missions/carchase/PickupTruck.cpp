/*
 * Puts the chase's pickup together in code: meshes are merged from boxes and cylinders, and
 * buildPickupTruck() hangs them on a tree of scene objects. The root carries collider, rigid body,
 * vehicle and driver; the turret below it carries gun, muzzle and camera, so turning that one
 * transform swings them together. The order matters in places: the wheels are read from the
 * vehicle's setup, and the flash needs its muzzle. The caller gets plain pointers into the scene,
 * with the driver disabled and the muzzle light off.
 */
#include "game/missions/carchase/PickupTruck.h"

#include "game/content/SoundBank.h"
#include "game/missions/nightcity/CityBlocks.h"
#include "game/player/StressReceiver.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/ParticlePresets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleDriver.h"

namespace ob::game {

namespace {

using citykit::material;

constexpr float kMass = 1400;  // kg: a pickup with a gun and its gunner on the bed
// The chassis box: from 0.3 m above the body's origin (its floor) to 1.3 m.
constexpr Vec3 kChassisSize{1.95f, 1.0f, 5.0f};
constexpr Vec3 kChassisCentre{0, 0.8f, 0};
// The turret's pivot on the bed, and the gunner's eye behind the gun.
constexpr Vec3 kTurretPivot{0, 1.85f, -1.2f};
// The eye and the muzzle are measured from the turret's pivot, so both turn with it. The eye ends
// up 1.85 + 0.95 = 2.8 m above the truck's origin.
constexpr Vec3 kGunnerEye{0, 0.95f, -0.95f};
// Near the barrel's tip: gunMesh() centres a 0.75 m barrel at z 1.2, so it ends at 1.575, at this
// same height of 0.28 m.
constexpr Vec3 kMuzzle{0, 0.28f, 1.55f};
constexpr float kMuzzleDip = 4.5f;  // degrees

constexpr Vec4 kPaint{0.32f, 0.3f, 0.24f, 1};  // a dusty sand colour
constexpr Vec4 kDark{0.05f, 0.05f, 0.06f, 1};
constexpr Vec4 kGlass{0.08f, 0.1f, 0.13f, 1};
constexpr Vec4 kGunSteel{0.13f, 0.13f, 0.14f, 1};

Mat4 place(Vec3 p, Vec3 eulerDegrees = Vec3{0}) {
    return glm::translate(Mat4{1}, p) *
           glm::mat4_cast(fromEuler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
}

MeshData bodyMesh() {
    std::vector<MeshData> keep;
    std::vector<mesh::Part> parts;
    keep.reserve(32);
    auto add = [&](MeshData m, Mat4 t) {
        keep.push_back(std::move(m));
        // The pointer stays null for now: a growing `keep` could move its meshes, so the addresses
        // are filled in once the last part is in.
        parts.push_back({nullptr, t});
    };
    add(mesh::box({1.95f, 0.55f, 5.0f}, kPaint, 0.06f), place({0, 0.72f, 0}));     // body sides
    // The cab's underside is at 1.35 - 0.375 = 0.975 m and the sides' top at 0.995 m, so the two
    // overlap by 2 cm and leave no gap.
    add(mesh::box({1.85f, 0.75f, 2.0f}, kPaint, 0.08f), place({0, 1.35f, 1.0f}));  // cab
    add(mesh::box({1.7f, 0.5f, 0.05f}, kGlass),
        place({0, 1.45f, 2.02f}, {-25, 0, 0}));                               // windscreen
    add(mesh::box({1.9f, 0.45f, 0.05f}, kGlass), place({0, 1.45f, -0.01f}));  // rear window
    add(mesh::box({2.0f, 0.25f, 0.25f}, kDark), place({0, 0.55f, 2.55f}));    // bull bar
    add(mesh::box({2.0f, 0.2f, 0.2f}, kDark), place({0, 0.55f, -2.55f}));     // rear bumper
    for (float s : {-1.0f, 1.0f}) {
        add(mesh::box({0.08f, 0.4f, 2.9f}, kPaint), place({s * 0.93f, 1.2f, -1.05f}));  // bed walls
        // Colours above 1 make these front lamps, and the red rear ones below, brighter than the
        // paint. Their outer faces reach 4.5 cm past the body's ends at z 2.5 and -2.5.
        add(mesh::box({0.3f, 0.12f, 0.05f}, {2.4f, 2.2f, 1.8f, 1}),
            place({s * 0.7f, 0.85f, 2.52f}));
        add(mesh::box({0.25f, 0.1f, 0.05f}, {2.2f, 0.1f, 0.05f, 1}),
            place({s * 0.75f, 0.9f, -2.52f}));
    }
    add(mesh::box({1.9f, 0.4f, 0.08f}, kPaint), place({0, 1.2f, -2.48f}));  // tailgate
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i].mesh = &keep[i];
    return mesh::merge(parts, "pickup body");
}

// A wheel with its axle along x, as the vehicle's wheel poses turn it.
MeshData wheelMesh(float radius) {
    MeshData tyre = mesh::cylinder(radius, 0.32f, kDark, 14);
    MeshData hub = mesh::cylinder(radius * 0.55f, 0.34f, {0.3f, 0.3f, 0.3f, 1}, 8);
    // Cylinders stand along y; a quarter turn about z lays the axle along x.
    Mat4 sideways = place(Vec3{0}, {0, 0, 90});
    return mesh::merge({{&tyre, sideways}, {&hub, sideways}}, "pickup wheel");
}

// The mounted machine gun: receiver, barrel with its cooling jacket, a shield
// and the spade grips the gunner holds, on a post.
MeshData gunMesh() {
    MeshData receiver = mesh::box({0.26f, 0.24f, 0.8f}, kGunSteel, 0.02f);
    MeshData jacket = mesh::cylinder(0.07f, 0.7f, kGunSteel, 10);
    MeshData barrel = mesh::cylinder(0.035f, 0.75f, {0.08f, 0.08f, 0.085f, 1}, 8);
    MeshData shield = mesh::box({0.7f, 0.32f, 0.04f}, {0.2f, 0.22f, 0.16f, 1}, 0.01f);
    MeshData grip = mesh::box({0.04f, 0.16f, 0.04f}, kDark);
    MeshData post = mesh::cylinder(0.07f, 0.6f, kGunSteel, 8);
    MeshData box = mesh::box({0.22f, 0.2f, 0.3f}, {0.22f, 0.24f, 0.14f, 1}, 0.01f);
    // A quarter turn about x points a cylinder along z. It stands on the right in the products
    // below, so that a part is turned before it is moved to its place.
    Mat4 forward = place(Vec3{0}, {90, 0, 0});
    return mesh::merge({{&receiver, place({0, 0.28f, 0.1f})},
                        {&jacket, place({0, 0.28f, 0.75f}) * forward},
                        {&barrel, place({0, 0.28f, 1.2f}) * forward},
                        {&shield, place({0, 0.24f, 0.55f})},
                        {&grip, place({-0.1f, 0.26f, -0.38f})},
                        {&grip, place({0.1f, 0.26f, -0.38f})},
                        {&box, place({0.26f, 0.22f, 0.15f})},
                        {&post, place({0, -0.15f, 0})}},
                       "mounted gun");
}

// Makes one model per wheel of the setup and lists them in the same order, so that model i belongs
// to wheel i.
void addWheels(GameObject& root, VehicleBody& vehicle) {
    // Built on the first call and kept: later trucks share this mesh, with the radius the first
    // one had.
    static const SharedMesh wheel = mesh::share(wheelMesh(vehicle.setup.wheelRadius));
    static const SharedMaterial rubber = material("tyres", 0.1f);
    Scene& scene = root.scene();
    for (std::size_t i = 0; i < vehicle.setup.wheels.size(); ++i) {
        GameObject& w = scene.create("Wheel " + std::to_string(i), &root);
        w.transform().setLocalPosition(vehicle.setup.wheels[i].connection - Vec3{0, 0.5f, 0});
        w.addComponent<MeshRenderer>(wheel, rubber);
        vehicle.wheelModels.emplace_back(&w);
    }
}

// One point light serves for both lamps. Placed 9 m ahead with a range of 16 m, it reaches from 7
// m behind the truck's origin to 25 m in front of it.
void addHeadlights(GameObject& root) {
    GameObject& beam = root.scene().create("Headlights", &root);
    beam.transform().setLocalPosition({0, 1.0f, 9});  // lights the road ahead
    auto& light = beam.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {1, 0.93f, 0.8f};
    light.intensity = 2.6f;
    light.range = 16;
}

ParticleSystem& muzzleFlash(GameObject& muzzle) {
    Scene& scene = muzzle.scene();
    GameObject& o = scene.create("Muzzle Flash", &muzzle);
    ParticleSystem::Settings s = particles::muzzleFlash();
    s.size *= 1.3f;
    s.playOnAwake = false;
    auto& flash = o.addComponent<ParticleSystem>(s);
    // Brass thrown out to the right of the receiver, falling onto the bed.
    GameObject& shells = scene.create("Shell Cases", &o);
    // Undoes most of the muzzle's offset: z 1.55 - 1.3 = 0.25 lies beside the receiver, whose
    // right side is at x 0.13.
    shells.transform().setLocalPosition({0.15f, -0.05f, -1.3f});
    // Turned 90 degrees to the right and tilted 40 degrees up, so the cases arc out before gravity
    // takes them down.
    shells.transform().setLocalEulerAngles({-40, 90, 0});
    ParticleSystem::Settings c;
    c.loop = false;
    c.playOnAwake = false;
    c.duration = 0.1f;
    c.emissionRate = 0;
    c.bursts = {{0, 1}};
    c.maxParticles = 40;
    c.lifetime = {0.6f, 0.9f};
    c.speed = {2.5f, 3.5f};
    c.size = {0.03f, 0.04f};
    c.gravity = 1;
    c.coneAngle = 15;
    c.startColor = {0.9f, 0.7f, 0.3f, 1};
    c.endColor = {0.7f, 0.5f, 0.2f, 1};
    c.soft = false;
    shells.addComponent<ParticleSystem>(c);
    return flash;
}

// The camera hangs on the turret, so the view turns with the gun, while the post-processing volume
// hangs on the root.
GameObject& gunnerCamera(GameObject& turret, GameObject& root) {
    Scene& scene = root.scene();
    GameObject& cam = scene.create("Main Camera", &turret);
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition(kGunnerEye);
    cam.transform().setLocalEulerAngles({8, 0, 0});  // a little down the road
    auto& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 62;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 320;
    cam.addComponent<AudioListener>();
    cam.addComponent<StressReceiver>();
    auto& post = scene.create("Post Processing", &root).addComponent<PostProcessVolume>();
    PostProcessProfile& p = post.profile();
    p.bloom.intensity = 1.0f;
    p.bloom.threshold = 0.8f;
    p.vignette.active = true;
    p.vignette.intensity = 0.35f;
    p.colorAdjustments.contrast = 10;
    p.colorAdjustments.saturation = -8;
    p.colorAdjustments.colorFilter = {0.88f, 0.93f, 1.0f};
    return cam;
}

}  // namespace

PickupTruck buildPickupTruck(Scene& scene, Vec3 at, Vec3 heading, SplinePath path) {
    PickupTruck truck;
    GameObject& root = scene.create("Pickup");
    truck.root = &root;
    root.setTag("Player");
    root.setLayer(layers::Vehicle);
    // Flattened before it is normalised, so the truck starts level. The heading needs some
    // horizontal length: a purely vertical one would leave nothing to normalise.
    heading.y = 0;
    root.transform().setPositionAndRotation(at + Vec3{0, 0.5f, 0},
                                            lookRotation(glm::normalize(heading)));
    auto& chassis = root.addComponent<BoxCollider>();
    chassis.setSize(kChassisSize);
    chassis.setCenter(kChassisCentre);
    chassis.setFriction(0.4f);
    root.addComponent<Rigidbody>().setMass(kMass);
    auto& vehicle = root.addComponent<VehicleBody>();
    // The wheels roll on the road and the fields, never on zombies or bodies.
    vehicle.setup.groundMask = layers::bit(layers::Default) | layers::bit(layers::Environment);
    vehicle.setup.maxEngineForce = 3000;
    auto& driver = root.addComponent<VehicleDriver>();
    driver.path = std::move(path);
    driver.setEnabled(false);  // the mission switches it on at its start
    truck.driver = &driver;

    static const SharedMaterial paint = material("pickup paint", 0.35f);
    GameObject& body = scene.create("Body", &root);
    body.addComponent<MeshRenderer>(mesh::share(bodyMesh()), paint);
    addWheels(root, vehicle);
    addHeadlights(root);

    GameObject& turret = scene.create("Turret", &root);
    turret.transform().setLocalPosition(kTurretPivot);
    truck.turret = &turret.addComponent<AudioSource>(SoundBank::shared().get("shot_turret"));
    // Not positional: the listener rides on the same turret, so the shot sounds the same whichever
    // way the gun turns.
    truck.turret->setSpatialBlend(0);
    truck.turret->setVolume(0.55f);
    static const SharedMaterial steel = material("gun steel", 0.7f);
    GameObject& gun = scene.create("Gun", &turret);
    gun.addComponent<MeshRenderer>(mesh::share(gunMesh()), steel);
    GameObject& muzzle = scene.create("Muzzle", &turret);
    muzzle.setTag("BulletSpawn");
    muzzle.transform().setLocalPosition(kMuzzle);
    // Aimed a little down the road: the rounds come down through a zombie's
    // height between about 8 and 30 metres out.
    muzzle.transform().setLocalEulerAngles({kMuzzleDip, 0, 0});
    truck.muzzle = &muzzle;
    truck.flash = &muzzleFlash(muzzle);
    GameObject& glow = scene.create("Muzzle Light", &muzzle);
    auto& light = glow.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {1, 0.7f, 0.35f};
    light.intensity = 2.5f;
    light.range = 9;
    glow.setActive(false);
    truck.muzzleLight = &glow;
    truck.camera = &gunnerCamera(turret, root);

    // Hangs on the root and not on the turret, so whatever is added to it moves with the truck but
    // does not turn with the gun.
    GameObject& mount = scene.create("Gun Controller", &root);
    truck.gunMount = &mount;
    return truck;
}

}  // namespace ob::game
