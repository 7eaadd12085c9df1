// The nine guns of the arsenal as templates "NewGun_" + shop name: each with
// its procedural hands-and-gun model, hands animator and rig, sights and
// attachments, spawn points, flashes, cases, sounds and numbers.
#include <cmath>
#include <numbers>

#include "game/weapons/GunArsenal.h"

#include <algorithm>

#include "game/content/SoundBank.h"
#include "game/player/aimposChange.h"
#include "game/records/Defaults.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunModels.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponAnimators.h"
#include "game/weapons/WeaponBuilders.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/WeaponTexts.h"
#include "game/weapons/lazer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

namespace wt = weapon_templates;

using Frame = GunFrame;

struct Recoil {
    float z, x, y;  // back, sideways, up; metres of gun kick and view kick per unit precision
};

// The numbers and looks that make each gun feel like itself.
struct GunSpec {
    // The table sets these with designated initialisers, which C++ accepts only in declaration
    // order, so moving a field here means moving it in the entries too. A field an entry leaves
    // out takes its default from here.
    std::string_view name;
    Frame frame;
    GunStyles style = GunStyles::automatic;
    bool raygun = false;
    scopetype scope = scopetype::def;
    float roundsPerSecond;
    int damage;
    float magazine, reserve;
    float reloadSeconds;  // reloadChangeBulletsTime
    std::string_view projectile = wt::bullet;
    std::string_view shell = wt::shellCase;
    std::string_view shot, silenced, reload;  // sound bank clips
    // Lets guns share one clip and still sound different: AK47, M4 and SCAR play "shot_rifle" at
    // 1, 1.08 and 0.9.
    float pitch = 1;
    Recoil hip, aim;
    // Larger means less accurate: arsenalStats subtracts the aimed value from the accuracy bar.
    float precisionHip, precisionAim;
    float recovery;  // seconds for the kick to settle
    // The silencer, foregrip and muzzle points are placed from this, so changing it moves them
    // along with the gun's mesh.
    float length;    // metres of gun ahead of the grip
    Vec4 body, accent;
    bool rail = true;          // takes holo, 4x and 6x sights
    bool gripMount = true;     // takes a foregrip
    bool muzzleThread = true;  // takes a silencer
    int walkingSpeed = 3, runningSpeed = 10;
};

constexpr Vec4 kGunMetal{0.16f, 0.17f, 0.18f, 1};
constexpr Vec4 kPolymer{0.1f, 0.1f, 0.11f, 1};
constexpr Vec4 kWood{0.45f, 0.27f, 0.13f, 1};
constexpr Vec4 kOlive{0.3f, 0.34f, 0.22f, 1};
constexpr Vec4 kTan{0.62f, 0.52f, 0.36f, 1};
constexpr Vec4 kChrome{0.7f, 0.72f, 0.75f, 1};

// In shop order, matching the saved records' default list.
const GunSpec kArsenal[] = {
    {.name = "Pistol",
     .frame = Frame::pistol,
     .roundsPerSecond = 4,
     .damage = 30,
     .magazine = 12,
     .reserve = 72,
     .reloadSeconds = 1.2f,
     .shot = "shot_pistol",
     .silenced = "silenced_pistol",
     .reload = "reload_pistol",
     .hip = {0.05f, 0.04f, 0.05f},
     .aim = {0.03f, 0.02f, 0.03f},
     .precisionHip = 40,
     .precisionAim = 25,
     .recovery = 0.12f,
     .length = 0.18f,
     .body = kPolymer,
     .accent = kGunMetal,
     .rail = false,
     .gripMount = false,
     .walkingSpeed = 4,
     .runningSpeed = 11},
    {.name = "Uzi",
     .frame = Frame::smg,
     .roundsPerSecond = 14,
     .damage = 18,
     .magazine = 32,
     .reserve = 192,
     .reloadSeconds = 1.4f,
     .shot = "shot_smg",
     .silenced = "silenced_smg",
     .reload = "reload_smg",
     .hip = {0.025f, 0.03f, 0.03f},
     .aim = {0.015f, 0.015f, 0.02f},
     .precisionHip = 30,
     .precisionAim = 18,
     .recovery = 0.1f,
     .length = 0.26f,
     .body = kGunMetal,
     .accent = kPolymer,
     .walkingSpeed = 4,
     .runningSpeed = 11},
    {.name = "Shotgun",
     .frame = Frame::shotgun,
     .roundsPerSecond = 1.2f,
     .damage = 60,
     .magazine = 6,
     .reserve = 42,
     .reloadSeconds = 2.0f,
     .projectile = wt::shotgunShell,
     .shell = wt::shotgunShellCase,
     .shot = "shot_shotgun",
     .silenced = "silenced_shotgun",
     .reload = "reload_shotgun",
     .hip = {0.12f, 0.05f, 0.1f},
     .aim = {0.09f, 0.03f, 0.07f},
     .precisionHip = 60,
     .precisionAim = 40,
     .recovery = 0.25f,
     .length = 0.62f,
     .body = kWood,
     .accent = kGunMetal},
    {.name = "AK47",
     .frame = Frame::rifle,
     .roundsPerSecond = 9,
     .damage = 32,
     .magazine = 30,
     .reserve = 150,
     .reloadSeconds = 1.8f,
     .shot = "shot_rifle",
     .silenced = "silenced_rifle",
     .reload = "reload_rifle",
     .hip = {0.04f, 0.04f, 0.05f},
     .aim = {0.025f, 0.02f, 0.035f},
     .precisionHip = 45,
     .precisionAim = 28,
     .recovery = 0.15f,
     .length = 0.62f,
     .body = kWood,
     .accent = kGunMetal},
    // The burst rifle: five rounds a press.
    {.name = "M4",
     .frame = Frame::carbine,
     .style = GunStyles::nonautomatic,
     .roundsPerSecond = 8,
     .damage = 30,
     .magazine = 30,
     .reserve = 150,
     .reloadSeconds = 1.7f,
     .shot = "shot_rifle",
     .silenced = "silenced_rifle",
     .reload = "reload_rifle",
     .pitch = 1.08f,
     .hip = {0.03f, 0.025f, 0.035f},
     .aim = {0.02f, 0.012f, 0.022f},
     .precisionHip = 40,
     .precisionAim = 24,
     .recovery = 0.14f,
     .length = 0.58f,
     .body = kPolymer,
     .accent = kTan},
    {.name = "SCAR",
     .frame = Frame::battleRifle,
     .roundsPerSecond = 7,
     .damage = 40,
     .magazine = 20,
     .reserve = 120,
     .reloadSeconds = 1.9f,
     .shot = "shot_rifle",
     .silenced = "silenced_rifle",
     .reload = "reload_rifle",
     .pitch = 0.9f,
     .hip = {0.05f, 0.045f, 0.06f},
     .aim = {0.03f, 0.025f, 0.04f},
     .precisionHip = 50,
     .precisionAim = 30,
     .recovery = 0.17f,
     .length = 0.6f,
     .body = kTan,
     .accent = kPolymer},
    {.name = "Sniper",
     .frame = Frame::sniper,
     .scope = scopetype::sniper,
     .roundsPerSecond = 0.8f,
     .damage = 150,
     .magazine = 5,
     .reserve = 30,
     .reloadSeconds = 2.5f,
     .shot = "shot_sniper",
     .silenced = "silenced_sniper",
     .reload = "reload_sniper",
     .hip = {0.15f, 0.03f, 0.12f},
     .aim = {0.1f, 0.02f, 0.08f},
     .precisionHip = 60,
     .precisionAim = 35,
     .recovery = 0.35f,
     .length = 0.85f,
     .body = kOlive,
     .accent = kGunMetal,
     .gripMount = false,
     .walkingSpeed = 3,
     .runningSpeed = 9},
    {.name = "RPG",
     .frame = Frame::launcher,
     .scope = scopetype::rpg,
     .roundsPerSecond = 0.6f,
     .damage = 100,
     .magazine = 1,
     .reserve = 8,
     .reloadSeconds = 2.2f,
     .projectile = wt::rocket,
     .shell = "",
     .shot = "shot_launcher",
     .silenced = "shot_launcher",
     .reload = "reload_shotgun",
     .hip = {0.2f, 0.02f, 0.1f},
     .aim = {0.15f, 0.02f, 0.08f},
     .precisionHip = 40,
     .precisionAim = 30,
     .recovery = 0.4f,
     .length = 0.7f,
     .body = kOlive,
     .accent = kGunMetal,
     .rail = false,
     .gripMount = false,
     .muzzleThread = false,
     .walkingSpeed = 3,
     .runningSpeed = 8},
    // Held beams: one charge lasts up to two seconds.
    {.name = "RayGun",
     .frame = Frame::raygun,
     .raygun = true,
     .roundsPerSecond = 0.45f,
     .damage = 25,
     .magazine = 8,
     .reserve = 40,
     .reloadSeconds = 2.0f,
     .projectile = "",
     .shell = "",
     .shot = "shot_raygun",
     .silenced = "shot_raygun",
     .reload = "reload_smg",
     .hip = {0.06f, 0.02f, 0.04f},
     .aim = {0.04f, 0.01f, 0.03f},
     .precisionHip = 30,
     .precisionAim = 20,
     .recovery = 0.3f,
     .length = 0.32f,
     .body = kChrome,
     .accent = {0.2f, 0.9f, 0.5f, 1},
     .rail = false,
     .gripMount = false,
     .muzzleThread = false},
};

// Metres from the eye to the rear iron sight and to an optic's centre when aiming.
constexpr float kEyeToRearSight = 0.42f;
constexpr float kEyeToRearSightLong = 0.16f;  // long guns come up to the cheek
constexpr float kEyeToOptic = 0.17f;
// Where a shot leaves, metres ahead of the eye on the sight line, hip and aimed.
constexpr float kHipShotAhead = 0.87f;
constexpr float kAimShotAhead = 0.84f;
// The optics' heights above the rail: the holo window and the scope tubes' centres.
constexpr float kHoloCentre = 0.025f;
// Each optic's centre height is used twice: buildOptics raises the sight by it and placeInView
// lowers the gun by it. Sharing the constant keeps the sight's centre on the line of view.
constexpr float kScope4xCentre = 0.03f;
constexpr float kScope6xCentre = 0.036f;

// Meshes and layout are both derived from this reduced look, so the first-person gun and the
// showroom copy agree on where the rail, port and sights are.
GunLook lookOf(const GunSpec& s) {
    return {s.frame, s.length, s.body, s.accent};
}

// Makes a new material on each call, so a colour or emission set on one part does not spread to
// another.
SharedMaterial solid(Vec4 colour, float metallic = 0.2f) {
    auto m = std::make_shared<Material>("gun", colour);
    m->setFloat("_Metallic", metallic);
    return m;
}

// Creates a visible child of `parent`, placed in the parent's local space and put on the weapon
// layer. The mesh is taken by value and moved into the renderer; a null material is passed on as
// it is.
GameObject& part(GameObject& parent, const char* name, MeshData mesh, Vec3 at, Vec3 euler = {},
                 SharedMaterial material = nullptr) {
    GameObject& o = parent.scene().create(name, &parent);
    o.setLayer(layers::Weapon);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    auto& r = o.addComponent<MeshRenderer>(mesh::share(std::move(mesh)), std::move(material));
    r.castShadows = false;
    return o;
}

// A cylinder lying along the gun (+Z).
MeshData tube(float radius, float length, Vec4 colour, int segments = 10) {
    // The cylinder is built upright, so it is turned a quarter about x. Merging bakes the turn
    // into the vertices, which leaves the object's own rotation free for the caller.
    const MeshData upright = mesh::cylinder(radius, length, colour, segments);
    return mesh::merge({{&upright, glm::mat4_cast(angleAxis(90, axis::right))}}, "tube");
}

// The model's attachment objects and the sights' parts; null where the gun has none.
struct ModelParts {
    // buildOptics fills the sights and buildMounts the rest. Neither reads the other's fields, so
    // a caller can run one without the other.
    GameObject* ironSight = nullptr;
    GameObject *holo = nullptr, *x4 = nullptr, *x6 = nullptr;
    GameObject *x4glass = nullptr, *x6glass = nullptr, *x6dis = nullptr;
    GameObject *silencer = nullptr, *laser = nullptr, *foregrip = nullptr;
};

// Makes an empty object to serve as a pivot or a marker; unlike part, it adds no mesh and sets no
// layer.
GameObject& point(GameObject& parent, const char* name, Vec3 at, Vec3 euler = {}) {
    GameObject& o = parent.scene().create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// The gun's outline in one mesh; a little metal sheen on the whole.
void buildFrame(GameObject& model, const GunSpec& s) {
    part(model, "Gun Body", gunBodyMesh(lookOf(s)), {}, {}, solid(Vec4{1}, 0.35f));
    if (s.frame == Frame::raygun) {
        // The fins are a separate part with a material of their own, so the emission colour set
        // below does not light the gun's body.
        auto& glow = part(model, "Fins", rayGunGlowMesh(lookOf(s)), {}, {}, solid(Vec4{1}));
        glow.getComponent<MeshRenderer>()->material().setColor("_EmissionColor",
                                                               Vec4{0.3f, 1.8f, 0.9f, 1});
    }
}

// Gloves and sleeves; "Hand L" moves on its own when the support hand
// takes the foregrip or goes for a magazine.
void buildHands(GameObject& hands, const GunSpec& s) {
    part(hands, "Hand R", rightHandMesh(lookOf(s)), {}, {}, solid(Vec4{1}, 0.05f));
    // The poses in buildRig move this object by its name, so the name has to stay the same in both
    // places.
    part(hands, "Hand L", leftHandMesh(lookOf(s)), {}, {}, solid(Vec4{1}, 0.05f));
}

// The scope view overlay shown while a magnifying sight is up: the scope
// camera's image in a round-ish window with a reticle.
GameObject& lensView(GameObject& gun, const char* name) {
    ui::Canvas& canvas = ui::createCanvas(gun.scene(), name, 0);
    GameObject& root = canvas.gameObject();
    root.setParent(&gun, false);
    const Vec4 black{0, 0, 0, 1};
    // The side panels are 1400 wide and centred 1200 out, so their inner edges fall at -500 and
    // +500, exactly where the 1000 wide lens image ends.
    ui::createImage(root, "Left", {-1200, 0}, {1400, 1080}, black);
    ui::createImage(root, "Right", {1200, 0}, {1400, 1080}, black);
    auto& view = ui::createRect(root, "Lens Image", {0, 0}, {1000, 1000})
                     .gameObject()
                     .addComponent<ui::RawImage>();
    view.renderTarget = "scope";
    ui::createImage(root, "Reticle H", {0, 0}, {900, 3}, black);
    ui::createImage(root, "Reticle V", {0, 0}, {3, 900}, black);
    // Starts hidden; buildSights hands this root to GunScript as x4sideglass or x6sideglass.
    root.setActive(false);
    return root;
}

// The optics every railed gun carries, hidden until fitted; guns without a rail
// (and the launcher, which has its own) take none.
bool takesOptics(const GunSpec& s) {
    // With the present table the Pistol, RPG and RayGun are turned away and the other six guns
    // pass. A sniper scope would qualify a gun even with its rail flag off.
    return (s.rail || s.scope == scopetype::sniper) && s.frame != Frame::launcher;
}

// Builds the iron sight and three optics and records them in `parts`. Each optic is a pivot at the
// height of its optical centre with its meshes as children, so switching the pivot on or off takes
// the whole sight with it. The optics end up hidden and the iron sight stays visible.
void buildOptics(GameObject& model, const GunSpec& s, ModelParts& parts) {
    const GunLayout l = gunLayout(lookOf(s));
    const float rail = l.railTop, z = l.opticZ;
    parts.ironSight = &part(model, "Iron Sight", ironSightMesh(lookOf(s)), {});
    GameObject& holo = point(model, "Holo Sight", {0, rail + kHoloCentre, z});
    part(holo, "Holo Frame", holoSightMesh(kHoloCentre), {});
    auto& dot =
        part(holo, "Holo Glass", mesh::box({0.034f, 0.028f, 0.002f}, Vec4{0.6f, 1, 0.7f, 0.35f}),
             {0, 0.003f, 0.012f});
    dot.getComponent<MeshRenderer>()->material().setColor("_EmissionColor",
                                                          Vec4{1.5f, 0.2f, 0.2f, 1});
    parts.holo = &holo;
    GameObject& x4 = point(model, "Scope 4x", {0, rail + kScope4xCentre, z});
    part(x4, "Tube 4x", scopeMesh(0.018f, 0.2f, kScope4xCentre), {});
    // Minus z is the shooter's side, so this is the lens nearest the eye, 0.1 m behind the pivot;
    // on the 6x it is 0.15 m behind.
    parts.x4glass =
        &part(x4, "Lens 4x", tube(0.019f, 0.004f, Vec4{0.3f, 0.5f, 0.7f, 1}), {0, 0, -0.1f});
    GameObject& x6 = point(model, "Scope 6x", {0, rail + kScope6xCentre, z});
    part(x6, "Tube 6x", scopeMesh(0.022f, 0.3f, kScope6xCentre), {});
    parts.x6glass =
        &part(x6, "Lens 6x", tube(0.023f, 0.004f, Vec4{0.3f, 0.5f, 0.7f, 1}), {0, 0, -0.15f});
    // The eyepiece reaches from -0.195 to -0.145 and is wider than the lens, 0.026 against 0.023,
    // so it encloses the lens at -0.15. It is a separate part so that GunScript can be given it as
    // x6dis.
    parts.x6dis = &part(x6, "Eyepiece 6x", tube(0.026f, 0.05f, kPolymer), {0, 0, -0.17f});
    parts.x4 = &x4;
    parts.x6 = &x6;
    x4.setActive(false);
    x6.setActive(false);
    holo.setActive(false);
}

// Copies the built parts into GunScript's fields. A gun that takes no optics returns early, so its
// sight fields keep the values GunScript started with.
void buildSights(GameObject& model, GunScript& gun, const GunSpec& s) {
    if (!takesOptics(s)) return;
    ModelParts parts;
    buildOptics(model, s, parts);
    gun.def = parts.ironSight;
    gun.holo = parts.holo;
    gun.x4 = parts.x4;
    gun.x4glass = parts.x4glass;
    gun.x6 = parts.x6;
    gun.x6glass = parts.x6glass;
    gun.x6dis = parts.x6dis;
    // The overlays are children of the gun's root, not of "Gun Model", so the poses that tilt the
    // model do not act on them.
    gun.x4sideglass = &lensView(gun.gameObject(), "Scope View 4x");
    gun.x6sideglass = &lensView(gun.gameObject(), "Scope View 6x");
}

// Where the gun sits from the eye, (left, up, forward) as GunScript reads
// offsets: at the hip low right, aimed with the sight's line on the view's centre.
void placeInView(GunScript& gun, const GunSpec& s) {
    const GunLayout l = gunLayout(lookOf(s));
    // Picks how far the rear sight stays from the eye: the Pistol and RayGun are held out at 0.42
    // m, the others come in to 0.16 m.
    const float eyeToRear = s.frame == Frame::pistol || s.frame == Frame::raygun
                                ? kEyeToRearSight
                                : kEyeToRearSightLong;
    const float opticZ = kEyeToOptic - l.opticZ;
    gun.restPlacePosition = l.hip;
    // The offset is the wanted eye distance less the sight's own place on the gun. A rifle whose
    // rear sight lies at z 0.05 gets 0.16 - 0.05 = 0.11, which puts that sight 0.16 m from the
    // eye. Lowering the gun by the sight's height brings its top to the centre of the view.
    gun.aimPlacePositiondef = {l.sightOffset.x, -l.sightTop, eyeToRear - l.rearSightZ};
    // Optics are built at x 0, so they need no sideways shift, and y takes away the same rail and
    // centre heights that buildOptics added.
    gun.aimPlacePositionholo = {0, -(l.railTop + kHoloCentre), opticZ};
    gun.aimPlacePositionmult = {0, -(l.railTop + kScope4xCentre), opticZ};
    gun.aimPlacePosition6x = {0, -(l.railTop + kScope6xCentre), opticZ};
}

// The silencer, laser and foregrip where the gun takes them (the laser fits every gun).
void buildMounts(GameObject& model, const GunSpec& s, ModelParts& parts) {
    // The tube is 0.16 long and centred 0.08 past the gun's length, so its back end meets the
    // barrel's end: on the AK47 it reaches from 0.62 to 0.78.
    if (s.muzzleThread) {
        parts.silencer =
            &part(model, "Silencer", tube(0.022f, 0.16f, kPolymer), {0, 0.02f, s.length + 0.08f});
    }
    // The laser sits against each class's frame or rail, never in the air beside it.
    GameObject& laser = part(model, "Laser", mesh::box({0.02f, 0.02f, 0.06f}, kPolymer),
                             gunLayout(lookOf(s)).laser);
    auto& beam = laser.addComponent<LineRenderer>();
    // The beam's points are in the laser's local space, so the line turns with the gun without
    // being updated; it runs 5 m forward.
    beam.useWorldSpace = false;
    beam.points = {Vec3{0}, Vec3{0, 0, 5}};
    beam.startWidth = beam.endWidth = 0.004f;
    beam.startColor = {2, 0.1f, 0.1f, 0.6f};
    beam.endColor = {2, 0.1f, 0.1f, 0.1f};
    // The dot starts at the beam's far end and is a child of the laser, so hiding the laser hides
    // it too. The lazer component receives it as its `point`.
    GameObject& dot =
        part(laser, "Laser Dot", mesh::sphere(0.02f, Vec4{1, 0.1f, 0.1f, 1}, 6, 4), {0, 0, 5});
    dot.getComponent<MeshRenderer>()->material().setColor("_EmissionColor", Vec4{3, 0.2f, 0.2f, 1});
    laser.addComponent<lazer>().point = &dot;
    parts.laser = &laser;
    if (s.gripMount) {
        parts.foregrip =
            &part(model, "Foregrip", mesh::box({0.025f, 0.07f, 0.03f}, kPolymer, 0.004f),
                  {0, -0.05f, s.length * 0.55f});
    }
}

// Hands the mounts to GunScript. The silencer pointer is null for the RPG and RayGun, which have
// no muzzle thread, while the foregrip pointer is set for every gun because of the placeholder
// below.
void buildAttachments(GameObject& model, GunScript& gun, const GunSpec& s) {
    ModelParts parts;
    buildMounts(model, s, parts);
    gun.scilencerobj = parts.silencer;
    gun.laserobj = parts.laser;
    // No mount: the placeholder that tells the gun to leave the foregrip alone.
    gun.foregripobj = parts.foregrip ? parts.foregrip
                                     : &point(model, "GameObject", {0, -0.05f, s.length * 0.55f});
}

// Drives the pose of the gun and support hand from the hands animator. The source reports the
// state name and normalised time of layer 0, and the function registered under that name moves the
// parts. The names must match the states made by makeHandsController, and the part names those
// made in buildGun and buildHands.
void buildRig(GameObject& hands, Animator& animator) {
    auto& rig = hands.addComponent<ProceduralRig>();
    // The lambdas below outlive this call, so they hold the Ref by value and test it before use;
    // capturing the `animator` parameter by reference would tie them to an object that may be
    // gone.
    Ref<Animator> anim = &animator;
    rig.source = [anim] {
        if (!anim) return ProceduralRig::State{};
        return ProceduralRig::State{std::string(anim->currentStateName(0)),
                                    anim->normalizedTime(0)};
    };
    // Being static, it can be used inside the pose lambdas without being captured.
    static constexpr float pi = std::numbers::pi_v<float>;
    // Moves the support hand by the weight of animator layer 1: at 0 it stays on the gun, at 1 it
    // is 0.02 lower and 0.02 further back, and `extra` is added on top. Each pose calls this, as a
    // pose that left it out would ignore the foregrip.
    auto grip = [anim](ProceduralRig& r, Vec3 extra = {}) {
        float w = anim ? anim->layerWeight(1) : 0;
        r.pose("Hand L", {}, Vec3{0, -0.02f, -0.02f} * w + extra);
    };
    rig.setDefaultPose([grip](ProceduralRig& r, float) {
        r.pose("Gun Model", {});
        grip(r);
    });
    rig.setPose("walk", [grip](ProceduralRig& r, float t) {
        float bob = std::sin(2 * pi * t);
        // The sideways sway follows the sine while the dip follows its absolute value, so one
        // cycle has two dips: t 0.25 gives x +0.004 and t 0.75 gives x -0.004, both with y -0.006.
        r.pose("Gun Model", {bob * 1.5f, 0, bob * 2}, {0.004f * bob, -0.006f * std::abs(bob), 0});
        grip(r);
    });
    rig.setPose("run", [grip](ProceduralRig& r, float t) {
        float bob = std::sin(2 * pi * t);
        // A fixed carrying tilt with a small bob on top: pitch swings between 16 and 24 degrees
        // and height between -0.07 and -0.05.
        r.pose("Gun Model", {20 + bob * 4, -30, 15}, {0.02f, -0.06f + 0.01f * bob, -0.04f});
        grip(r);
    });
    rig.setPose("Player_Reload", [grip](ProceduralRig& r, float t) {
        // Half a sine takes the gun from rest to full tilt at t 0.5 and back. Capping t at 1 holds
        // it at rest afterwards; past 1 the sine would turn negative and tip the gun the other
        // way.
        float s = std::sin(pi * std::min(t, 1.0f));
        r.pose("Gun Model", {15 * s, 0, 35 * s}, {0, -0.06f * s, 0});
        grip(r, {0, -0.16f * s, -0.1f * s});  // the hand goes for the next magazine
    });
    rig.setPose("Character_Malee", [grip](ProceduralRig& r, float t) {
        // The factor 1.4 makes the blow quicker than its state: it peaks near t 0.36, is over near
        // t 0.71, and the gun rests for what remains.
        float s = std::sin(pi * std::min(t * 1.4f, 1.0f));
        r.pose("Gun Model", {-25 * s, -45 * s, 25 * s}, {-0.12f * s, 0.04f * s, 0.16f * s});
        grip(r);
    });
    rig.setPose("changingWeapon", [grip](ProceduralRig& r, float t) {
        // Unlike the reload and melee poses this one does not come back: the gun goes down evenly
        // and stays 0.3 lower and tipped 45 degrees once t reaches 1.
        float s = std::min(t, 1.0f);
        r.pose("Gun Model", {45 * s, 0, 0}, {0, -0.3f * s, 0});
        grip(r);
    });
}

// Puts a sound source on a child object of its own, so that shots, effects and the reload do not
// share one source. The clip may be left null: here the reload source alone is given its clip, and
// the other clips go to GunScript's fields.
AudioSource& source(GameObject& gun, const char* name, AudioClipPtr clip = nullptr) {
    auto& s = gun.scene().create(name, &gun).addComponent<AudioSource>(std::move(clip));
    s.setSpatialBlend(0);  // the player's own gun sounds in both ears
    return s;
}

// Turns an empty template root into a finished gun. The order matters: GunScript comes first
// because the helpers write into it, placeInView must run before the bullet spawns that are worked
// out from its offsets, and the model must exist before sights, mounts and muzzle points are hung
// from it.
void buildGun(GameObject& root, const GunSpec& s) {
    const SoundBank& bank = SoundBank::shared();
    root.setLayer(layers::Weapon);
    auto& gun = root.addComponent<GunScript>();
    gun.currentStyle = s.style;
    gun.raygun = s.raygun;
    gun.joystick = true;  // keyboard and gamepad play alongside the touch controls
    gun.scope = s.scope;
    gun.roundsPerSecond = s.roundsPerSecond;
    gun.damage = s.damage;
    // The gun starts with a full magazine, and the reserve is counted apart from it: an AK47 has
    // 30 loaded and 150 more.
    gun.bulletsInTheGun = gun.amountOfBulletsPerLoad = s.magazine;
    gun.bulletsIHave = s.reserve;
    gun.reloadChangeBulletsTime = s.reloadSeconds;
    gun.bullet = s.projectile;
    gun.bulletparticle = s.shell;
    gun.shootAnim = true;
    gun.anmaftershoot = s.frame == Frame::shotgun || s.frame == Frame::sniper;
    // Fields ending in _non take the kick from the hip, and those ending in a bare underscore the
    // kick when aiming.
    gun.recoilAmount_z_non = s.hip.z;
    gun.recoilAmount_x_non = s.hip.x;
    gun.recoilAmount_y_non = s.hip.y;
    gun.recoilAmount_z_ = s.aim.z;
    gun.recoilAmount_x_ = s.aim.x;
    gun.recoilAmount_y_ = s.aim.y;
    gun.recoilOverTime_z = gun.recoilOverTime_x = gun.recoilOverTime_y = s.recovery;
    gun.gunPrecision_notAiming = s.precisionHip;
    gun.gunPrecision_aiming = s.precisionAim;
    gun.walkingSpeed = s.walkingSpeed;
    gun.runningSpeed = s.runningSpeed;
    placeInView(gun, s);
    gun.rotationLagTime = 0.06f;
    gun.forwardRotationAmount = {0.8f, 0.8f};
    gun.mouseSensitvity_notAiming = 10;
    gun.mouseSensitvity_aiming = 5;
    gun.x4zom = 1.2f;
    gun.x6zom = 0.7f;
    gun.ShotSound = bank.get(s.shot);
    // The RPG and RayGun take no silencer, so their table entries repeat the normal shot clip
    // here.
    gun.ShotSoundSilencer = bank.get(s.silenced);
    gun.pitch = s.pitch;
    gun.pitchs = s.pitch;
    gun.vols = 0.6f;
    gun.EmptyReloadSound = bank.get("dry_click");
    gun.melee = bank.get("melee_swing");
    gun.aimin = bank.get("aim_in");
    gun.aimout = bank.get("aim_out");
    gun.shoot_sound_source = &source(root, "Shot Sound");
    gun.shootempty = &source(root, "Gun Effects");
    gun.reloadSound_source = &source(root, "Reload Sound", bank.get(s.reload));
    // The ray gun's beam takes the place that the muzzle flash has on the other guns.
    gun.muzzelFlash = {std::string(s.raygun ? wt::rayBeam : wt::muzzleFlash)};
    gun.muzzelFlashSilencer = {std::string(wt::muzzleFlashSilenced)};

    Scene& scene = root.scene();
    GameObject& hands = scene.create("Hands", &root);
    // The hands controller is given 0.2 s more than the table's reload time, so the AK47's 1.8
    // becomes 2.0.
    auto& animator = hands.addComponent<Animator>(makeHandsController(s.reloadSeconds + 0.2f));
    gun.handsAnimator = &animator;
    // The rig finds this object by name. Sights, mounts and muzzle points hang from it and so
    // follow the poses; the bullet spawns hang from the root and do not.
    GameObject& model = point(hands, "Gun Model", {});
    buildFrame(model, s);
    buildHands(hands, s);
    buildRig(hands, animator);
    if (s.frame != Frame::launcher) buildSights(model, gun, s);
    buildAttachments(model, gun, s);

    // Shots leave along the camera's line, so they land where the crosshair is.
    const Vec3 hip = gun.restPlacePosition, aim = gun.aimPlacePositiondef;
    // Cancels the gun's own offset from the eye, whose x counts to the left, so the point lies on
    // the sight line whatever the gun's hold. With a forward offset of 0.3 the local z is 0.87 -
    // 0.3 = 0.57, which is 0.87 m from the eye.
    GameObject& spawn = point(root, "Bullet Spawn", {hip.x, -hip.y, kHipShotAhead - hip.z});
    spawn.setTag("BulletSpawn");
    GameObject& spawnAim = point(root, "Bullet Spawn Aim", {aim.x, -aim.y, kAimShotAhead - aim.z});
    // Receives both spawn points, the hip one as `normal` and the sighted one as `aim`; the
    // BulletSpawn tag is set here on the hip one alone.
    auto& switcher = root.addComponent<aimposChange>();
    switcher.normal = &spawn;
    switcher.aim = &spawnAim;
    // At bore height and 0.02 past the barrel's end, so effects start just clear of the metal.
    // GunScript has a separate field for plain, aimed and holo use, so three points share this
    // place.
    const Vec3 muzzle{0, kBoreHeight, s.length + 0.02f};
    gun.muzzelSpawn = &point(model, "Muzzle", muzzle);
    gun.muzzelSpawnAim = &point(model, "Muzzle Aim", muzzle);
    gun.muzzelSpawnHolo = &point(model, "Muzzle Holo", muzzle);
    // Ends up 0.19 past the barrel, 0.03 beyond the silencer's front: on the AK47 0.81 against
    // 0.78.
    gun.muzzlesilencer = &point(model, "Muzzle Silencer", muzzle + Vec3{0, 0, 0.17f});
    gun.muzzlesilencer->transform().setLocalScale(Vec3{0.6f});
    if (s.frame == Frame::launcher) {
        // The rocket leaves the front of the tube along its local x.
        gun.bulletpartpos = &point(model, "Launch Point", {0, 0.02f, 0.75f}, {0, -90, 0});
        // The cone is turned a quarter about x to lie along the tube. It is a part of its own, so
        // GunScript can handle the loaded rocket apart from the launcher.
        gun.bulletparticleObj =
            &part(model, "Loaded Rocket", mesh::cone(0.045f, 0.14f, Vec4{0.5f, 0.2f, 0.15f, 1}),
                  {0, 0.02f, 0.74f}, {90, 0, 0});
    } else {
        gun.bulletpartpos = &point(model, "Shell Port", gunLayout(lookOf(s)).port);
    }
}

}  // namespace

void registerGunTemplates(Engine& engine) {
    // Checks the number of guns but not their order. Since arsenalStats and buildShowroomGun index
    // the table by shop position, a new gun must go in the same place in both lists.
    static_assert(std::size(kArsenal) == shopGunNames.size());
    for (std::size_t i = 0; i < shopGunNames.size(); ++i) {
        const GunSpec& spec = kArsenal[i];
        // The builder keeps a reference to its table entry and may run long after this loop. That
        // holds because kArsenal has static storage; a reference to a local copy would dangle.
        engine.addTemplate(std::string(kGunTemplatePrefix) + std::string(spec.name),
                           [&spec](GameObject& root) { buildGun(root, spec); });
    }
}

namespace {

// How the table's numbers land on the bars.
constexpr float kDamagePerStep = 20;          // damage per shot for one step
constexpr float kRoundsPerSecondStep = 1.4f;  // rounds a second for one step
constexpr float kSpreadPerStep = 5;           // aimed spread (precision) lost per step below 10
constexpr float kKickPerStep = 0.025f;        // metres of aimed kick (back + up) per step
constexpr int kRecoilFloor = 2;               // the lightest gun still kicks; a foregrip takes 2

int bar(float value, int low, int high) {
    return std::clamp(static_cast<int>(std::lround(value)), low, high);
}

}  // namespace

// Scales a gun's table numbers to the shop's bars. For the AK47, damage 32 / 20 = 1.6 gives 2,
// rate 9 / 1.4 = 6.4 gives 6, accuracy 10 - 28 / 5 = 4.4 gives 4, and recoil 2 + 0.06 / 0.025 =
// 4.4 gives 4.
gunstats arsenalStats(std::size_t gun) {
    if (gun >= std::size(kArsenal)) return {};
    const GunSpec& s = kArsenal[gun];
    gunstats g;
    g.Damage = bar(s.damage / kDamagePerStep, 1, 9);  // a silencer adds 1
    // The lower limit of 1 keeps slow guns visible on the bar: the RPG's 0.6 / 1.4 would round to
    // 0.
    g.firerate = bar(s.roundsPerSecond / kRoundsPerSecondStep, 1, 10);
    g.accuracy = bar(10 - s.precisionAim / kSpreadPerStep, 1, 6);  // laser + 6x add 4
    // Counts the aimed kick back and up but not sideways. The RPG comes to 2 + 0.23 / 0.025 = 11.2
    // and is held at 10.
    g.recoil = bar(kRecoilFloor + (s.aim.z + s.aim.y) / kKickPerStep, kRecoilFloor, 10);
    return g;
}

// Builds the shop's copy with the same helpers as the playable gun, so both show the same shapes,
// but without hands, animator or GunScript. An index past the table returns an empty ShowroomGun
// and creates nothing in the scene.
ShowroomGun buildShowroomGun(GameObject& parent, std::size_t gun) {
    ShowroomGun shown;
    if (gun >= std::size(kArsenal)) return shown;
    const GunSpec& s = kArsenal[gun];
    GameObject& model = point(parent, "Gun Model", {});
    buildFrame(model, s);
    ModelParts parts;
    if (takesOptics(s)) buildOptics(model, s, parts);
    buildMounts(model, s, parts);
    // buildOptics hides its optics itself but buildMounts leaves its parts visible, so they are
    // hidden here. The checks are needed because a gun without a thread or grip mount has null
    // there.
    if (parts.laser) parts.laser->setActive(false);
    if (parts.silencer) parts.silencer->setActive(false);
    if (parts.foregrip) parts.foregrip->setActive(false);
    shown.model = &model;
    shown.length = s.length;
    shown.ironSight = parts.ironSight;
    // Must follow the order of the Attachment enum, which the shop uses as the index; ModelParts
    // declares its fields in a different order. Entries stay null for what the gun cannot take.
    shown.attachments = {parts.holo, parts.laser,    parts.silencer,
                         parts.x4,   parts.foregrip, parts.x6};
    return shown;
}

}  // namespace ob::game
