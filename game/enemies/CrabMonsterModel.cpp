/*
 * Builds the boss from procedural meshes and wires it up: hit boxes, navmesh agent, animator
 * controller, poses, sounds and the CrabMonster component. The meshes are made once at
 * registration and shared by each crab the template builds. The controller picks the state and
 * fires the events CrabMonster has bound, while a ProceduralRig that follows the animator moves
 * the parts. The rig finds parts by path, so the names given while building and those used in the
 * poses must match. CrabMonsterLook watches the stage, swaps armour for flesh and starts the later
 * roars.
 */
#include "game/enemies/CrabMonsterModel.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/enemies/CrabMonster.h"
#include "game/enemies/EnemyPoses.h"
#include "game/enemies/EnemyVoices.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

using Mode = AnimatorCondition::Mode;
constexpr float kTwoPi = 6.2831853f;

// ---- colours ----
constexpr Vec4 kUnderbody{0.26f, 0.13f, 0.12f, 1};
constexpr Vec4 kArmour{0.3f, 0.32f, 0.35f, 1};
constexpr Vec4 kRust{0.42f, 0.22f, 0.12f, 1};
constexpr Vec4 kBone{0.72f, 0.66f, 0.55f, 1};
constexpr Vec4 kFlesh{0.5f, 0.08f, 0.08f, 1};
constexpr Vec4 kVein{0.75f, 0.22f, 0.18f, 1};
constexpr Vec4 kEyeGlow{2.6f, 0.35f, 0.12f, 1};  // emissive, over 1

// ---- the body's numbers (metres) ----
constexpr float kLegZ[] = {1.0f, 0.35f, -0.3f, -0.95f};
constexpr float kHipX = 1.8f;
constexpr Vec3 kKnee{1.5f, 0.8f, 0};    // from the hip, left side mirrored
// Hip, knee and foot offsets add up to 1.95 m below the shell's origin (-0.1 + 0.8 - 2.65). Where
// the feet meet the ground depends on this sum and kCrabShellHeight together, so change them as a
// set.
constexpr Vec3 kFoot{0.6f, -2.65f, 0};  // from the knee
constexpr Vec3 kShoulder{1.25f, 0.05f, 1.55f};
constexpr Vec3 kElbow{0.75f, 0.45f, 1.1f};   // from the shoulder
constexpr Vec3 kWrist{-0.3f, -0.35f, 1.2f};  // from the elbow

// The crab is a navmesh agent the size of a truck; it strikes from 4.5 m.
constexpr float kStop = 4.5f, kRadius = 2.0f, kAgentHeight = 3.6f;
// With the 4 m strike rays this reaches 6.2 m ahead of the root, past the 4.5 m stopping distance,
// so a crab that has stopped and faces the player can hit.
constexpr Vec3 kStrikeOrigin{0, 0.8f, 2.2f};  // the root's space: between the claws, barrel-high
// Agent speeds per stage, m/s: a walking player outpaces the first stage only.
constexpr float kStageSpeeds[] = {2.6f, 3.3f, 4.0f};

// The matrices apply from right to left: scale along the mesh's own axes, then turn, then move. A
// stretched plate therefore keeps its shape when tilted.
Mat4 place(Vec3 at, Vec3 euler = Vec3{0}, Vec3 scale = Vec3{1}) {
    return glm::scale(glm::translate(Mat4{1}, at) * glm::mat4_cast(fromEuler(euler)), scale);
}

// A mesh made along Y (height 1, centred) stretched from `a` to `b`, `thick` wide.
Mat4 along(Vec3 a, Vec3 b, Vec2 thick) {
    // The two points must differ, since the direction is divided by the length. The quaternion is
    // the shortest turn from up to that direction, so the mesh's +Y end lands on b; the roll about
    // the segment isn't chosen by the caller.
    Vec3 d = b - a;
    float length = glm::length(d);
    Quat turn = Quat(axis::up, d / length);
    return glm::scale(glm::translate(Mat4{1}, (a + b) * 0.5f) * glm::mat4_cast(turn),
                      Vec3{thick.x, length, thick.y});
}

// Limb offsets are written for the right side, +x; a side of -1 gives the left one.
Vec3 mirrored(Vec3 v, float side) {
    return {v.x * side, v.y, v.z};
}

// One set serves all crabs. In the arrays index 0 is left and 1 is right, the same order as the
// loops that build and pose the limbs.
struct CrabMeshes {
    SharedMesh shell, plates, flesh, eye, leg[2], shin[2], arm[2], forearm[2], claw[2], pincer[2];
};

MeshData shellMesh() {
    MeshData body = mesh::box({4.2f, 1.1f, 3.5f}, kUnderbody, 0.35f);
    MeshData belly = mesh::sphere(1.0f, kUnderbody, 10, 6);
    MeshData mandible = mesh::cone(0.16f, 0.9f, kBone, 6);
    MeshData stalk = mesh::cylinder(0.09f, 0.7f, kArmour, 6);
    // A part holds a pointer to its mesh, not a copy, so one mandible or stalk can be placed
    // twice, but the local meshes must live until merge has run.
    std::vector<mesh::Part> parts{
        {&body, place({0, 0, 0}), Vec4{1}},
        {&belly, place({0, -0.35f, 0}, {}, {1.9f, 0.6f, 1.6f}), Vec4{0.8f}},
        {&mandible, place({-0.3f, -0.3f, 1.85f}, {100, 0, 8}), Vec4{1}},
        {&mandible, place({0.3f, -0.3f, 1.85f}, {100, 0, -8}), Vec4{1}},
        {&stalk, place({-0.45f, 0.75f, 1.4f}, {-20, 0, 10}), Vec4{1}},
        {&stalk, place({0.45f, 0.75f, 1.4f}, {-20, 0, -10}), Vec4{1}}};
    return mesh::merge(parts, "crab shell");
}

// Overlapping armour plates with rusted rims and bone spikes along the ridge.
MeshData platesMesh(Vec4 plate, Vec4 rim, Vec4 spike) {
    std::vector<MeshData> keep;
    // The parts below point into this vector. Add any further mesh before the first pointer is
    // taken, and raise the reserve with it: a reallocation afterwards would leave those pointers
    // dangling.
    keep.reserve(4);
    keep.push_back(mesh::box({1, 0.32f, 1}, plate, 0.08f));
    keep.push_back(mesh::box({1, 0.12f, 1}, rim, 0.03f));
    keep.push_back(mesh::cone(0.18f, 0.8f, spike, 6));
    keep.push_back(mesh::sphere(1, plate, 12, 7));
    // The domed back the plates lie on: the crab's silhouette from any side.
    std::vector<mesh::Part> parts{
        {&keep[3], place({0, 0.35f, -0.1f}, {}, {2.15f, 0.75f, 1.85f}), Vec4{0.85f}}};
    const struct {
        Vec3 at, size;
        float pitch, roll;
    } plates[] = {{{0, 0.85f, 1.05f}, {2.8f, 1, 1.3f}, -22, 0},
                  {{0, 1.1f, 0.0f}, {3.2f, 1, 1.4f}, -4, 0},
                  {{0, 0.95f, -1.05f}, {2.9f, 1, 1.3f}, 16, 0},
                  {{-1.65f, 0.35f, 0.1f}, {1.2f, 1, 3.0f}, 0, 28},
                  {{1.65f, 0.35f, 0.1f}, {1.2f, 1, 3.0f}, 0, -28}};
    // Each plate gets a rim of the same tilt, 0.2 m lower and 6% larger in width and depth, so it
    // shows as an edge: a 2.8 m wide plate has a rim of about 2.97 m.
    for (const auto& p : plates) {
        parts.push_back({&keep[0], place(p.at, {p.pitch, 0, p.roll}, p.size), Vec4{1}});
        parts.push_back(
            {&keep[1],
             place(p.at + Vec3{0, -0.2f, 0}, {p.pitch, 0, p.roll}, p.size * Vec3{1.06f, 1, 1.06f}),
             Vec4{1}});
    }
    // Five rows run from z = 1.3 back to -1.1 in steps of 0.6. Each has one spike on the ridge and
    // two at 0.8 size on the flanks, whose roll takes the sign of -side so that they lean
    // outwards.
    for (int i = 0; i < 5; ++i) {
        float z = 1.3f - 0.6f * static_cast<float>(i);
        parts.push_back({&keep[2], place({0, 1.45f, z}, {-15, 0, 0}), Vec4{1}});
        for (float side : {-1.0f, 1.0f})
            parts.push_back({&keep[2],
                             place({side * 1.2f, 0.95f, z}, {-10, 0, -side * 35}, Vec3{0.8f}),
                             Vec4{1}});
    }
    return mesh::merge(parts, "crab plates");
}

// Stage 3: the plates are torn away and the raw flesh under them shows.
MeshData fleshMesh() {
    // Same layout as the armour, only recoloured, so the silhouette holds when the two are
    // swapped. This mesh replaces the plates rather than lying over them.
    MeshData base = platesMesh(kFlesh, kVein, kBone);
    MeshData torn = mesh::box({0.7f, 0.3f, 0.5f}, kArmour, 0.06f);
    MeshData vein = mesh::capsule(0.08f, 1.6f, kVein, 6);
    std::vector<mesh::Part> parts{{&base, Mat4{1}, Vec4{1}},
                                  {&torn, place({-1.1f, 0.85f, -0.9f}, {10, 30, 15}), Vec4{1}},
                                  {&torn, place({1.2f, 0.8f, 0.9f}, {-15, -20, -20}), Vec4{1}}};
    // The veins stand at x = -0.9, -0.3, 0.3 and 0.9 and are yawed by -30, -10, 10 and 30 degrees,
    // which spreads them like a fan across the back.
    for (int i = 0; i < 4; ++i)
        parts.push_back({&vein,
                         place({-0.9f + 0.6f * static_cast<float>(i), 0.98f, 0.1f},
                               {90, 20.0f * static_cast<float>(i) - 30, 0}),
                         Vec4{1}});
    return mesh::merge(parts, "crab flesh");
}

// The hip is the mesh's origin, so turning the leg's object swings it about the joint. The mesh
// ends at the knee, where the shin hangs as a child object and can bend separately.
MeshData legMesh(float side) {
    MeshData upper = mesh::capsule(0.5f, 1, kArmour, 7);
    MeshData plate = mesh::box({1, 1, 1}, kRust, 0.05f);
    std::vector<mesh::Part> parts{
        {&upper, along(Vec3{0}, mirrored(kKnee, side), {0.75f, 0.75f}), Vec4{1}},
        {&plate, along(Vec3{0, 0.2f, 0}, mirrored(kKnee, side) + Vec3{0, 0.15f, 0}, {0.5f, 0.3f}),
         Vec4{1}}};
    return mesh::merge(parts, side < 0 ? "crab leg left" : "crab leg right");
}

// The knee is the origin here. The armoured part covers the first 85% of the way to the foot and
// the bone tip starts at 80%, so the two overlap and leave no gap.
MeshData shinMesh(float side) {
    MeshData spike = mesh::cone(0.5f, 1, kArmour, 7);
    MeshData tip = mesh::cone(0.3f, 1, kBone, 6);
    Vec3 foot = mirrored(kFoot, side);
    // The cone's base at the knee, its point at the foot.
    std::vector<mesh::Part> parts{{&spike, along(foot * 0.85f, Vec3{0}, {0.7f, 0.7f}), Vec4{1}},
                                  {&tip, along(foot, foot * 0.8f, {0.5f, 0.5f}), Vec4{1}}};
    return mesh::merge(parts, side < 0 ? "crab shin left" : "crab shin right");
}

// Builds an arm or forearm from its joint at the origin to the next joint at `to`. The rust band
// covers 45% to 60% of the length and is 10% thicker, or it would be hidden inside the segment.
MeshData segmentMesh(Vec3 to, float thick, Vec4 colour, const char* name) {
    MeshData seg = mesh::capsule(0.5f, 1, colour, 8);
    MeshData band = mesh::cylinder(0.5f, 1, kRust, 8);
    std::vector<mesh::Part> parts{
        {&seg, along(Vec3{0}, to, {thick, thick}), Vec4{1}},
        {&band, along(to * 0.45f, to * 0.6f, {thick * 1.1f, thick * 1.1f}), Vec4{1}}};
    return mesh::merge(parts, name);
}

// The claw: a heavy armoured hand with a fixed jaw; the moving jaw is PincerL/R.
MeshData clawMesh(float side) {
    MeshData hand = mesh::box({0.95f, 0.85f, 1.3f}, kArmour, 0.18f);
    MeshData jaw = mesh::cone(0.32f, 1.5f, kArmour, 7);
    MeshData teeth = mesh::cone(0.08f, 0.3f, kBone, 5);
    MeshData inside = mesh::box({0.6f, 0.3f, 0.9f}, kFlesh, 0.05f);
    std::vector<mesh::Part> parts{{&hand, place({0, 0, 0.55f}), Vec4{1}},
                                  {&inside, place({0, 0.35f, 0.9f}), Vec4{1}},
                                  {&jaw, place({side * 0.1f, -0.2f, 1.8f}, {95, 0, 0}), Vec4{1}}};
    // Four teeth along the fixed jaw, at z = 1.3, 1.55, 1.8 and 2.05.
    for (int i = 0; i < 4; ++i)
        parts.push_back(
            {&teeth, place({side * 0.1f, 0.02f, 1.3f + 0.25f * static_cast<float>(i)}), Vec4{1}});
    return mesh::merge(parts, side < 0 ? "crab claw left" : "crab claw right");
}

// The hinge is at the origin: a 1.4 m jaw centred at z = 0.7 and laid forward spans 0 to 1.4, so
// pitching the object opens and shuts it. Nothing in the shape depends on the side, so left and
// right share one mesh.
MeshData pincerMesh() {
    MeshData jaw = mesh::cone(0.26f, 1.4f, kArmour, 7);
    MeshData rim = mesh::cone(0.2f, 1.45f, kRust, 6);
    MeshData teeth = mesh::cone(0.07f, 0.28f, kBone, 5);
    std::vector<mesh::Part> parts{{&jaw, place({0, 0, 0.7f}, {90, 0, 0}), Vec4{1}},
                                  {&rim, place({0, 0.08f, 0.72f}, {90, 0, 0}), Vec4{1}}};
    for (int i = 0; i < 3; ++i)
        parts.push_back({&teeth,
                         place({0, -0.2f, 0.35f + 0.25f * static_cast<float>(i)}, {180, 0, 0}),
                         Vec4{1}});
    return mesh::merge(parts, "crab pincer");
}

std::shared_ptr<CrabMeshes> makeCrabMeshes() {
    auto m = std::make_shared<CrabMeshes>();
    m->shell = mesh::share(shellMesh());
    m->plates = mesh::share(platesMesh(kArmour, kRust, kBone));
    m->flesh = mesh::share(fleshMesh());
    m->eye = mesh::share(mesh::sphere(0.15f, kEyeGlow, 8, 5));
    m->pincer[0] = m->pincer[1] = mesh::share(pincerMesh());
    // The loop's s is the array index, 0 for left, and side is the matching sign of x. buildCrab,
    // legs and claw follow the same convention.
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? -1.0f : 1.0f;
        m->leg[s] = mesh::share(legMesh(side));
        m->shin[s] = mesh::share(shinMesh(side));
        m->arm[s] = mesh::share(segmentMesh(mirrored(kElbow, side), 0.7f, kArmour, "crab arm"));
        m->forearm[s] =
            mesh::share(segmentMesh(mirrored(kWrist, side), 0.6f, kArmour, "crab forearm"));
        m->claw[s] = mesh::share(clawMesh(side));
    }
    return m;
}

SharedMaterial eyeMaterial() {
    auto m = std::make_shared<Material>("CrabEyes", Vec4{1});
    m->setColor("_EmissionColor", kEyeGlow);
    m->setUnlit(true);
    return m;
}

// The child copies its parent's layer, so the layer has to be set on the root before any part is
// made. The name becomes a step in the rig's paths. With a null mesh the object is a bare pivot
// and gets no renderer.
GameObject& part(GameObject& parent, const char* name, Vec3 at, const SharedMesh& m,
                 SharedMaterial material = nullptr) {
    GameObject& o = parent.scene().create(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(at);
    if (m) o.addComponent<MeshRenderer>(m, std::move(material));
    return o;
}

// Claws take hits too: every shot at the crab lands on one of its boxes.
void hitBox(GameObject& o, Vec3 centre, Vec3 size) {
    auto& box = o.addComponent<BoxCollider>();
    box.setCenter(centre);
    box.setSize(size);
}

// The pieces the caller still needs after building: the model carries the rig, while plates and
// flesh go to CrabMonsterLook. The pointers refer to scene objects and own nothing.
struct CrabModel {
    GameObject* model = nullptr;
    GameObject* plates = nullptr;
    GameObject* flesh = nullptr;
};

CrabModel buildCrab(GameObject& root, const CrabMeshes& m) {
    CrabModel out;
    // The root stays at ground level for the navmesh agent; raising the shell is left to this
    // child, and the rig that sits on it poses only what is below.
    GameObject& model = part(root, "Model", {0, kCrabShellHeight, 0}, nullptr);
    out.model = &model;
    GameObject& shell = part(model, "Shell", {0, 0, 0}, m.shell);
    out.plates = &part(shell, "Plates", {0, 0, 0}, m.plates);
    out.flesh = &part(shell, "Flesh", {0, 0, 0}, m.flesh);
    // Flesh starts hidden and the plates visible; CrabMonsterLook reverses this at stage 3.
    out.flesh->setActive(false);
    SharedMaterial glow = eyeMaterial();
    part(shell, "EyeL", {-0.5f, 1.1f, 1.55f}, m.eye, glow);
    part(shell, "EyeR", {0.5f, 1.1f, 1.55f}, m.eye, glow);
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? -1.0f : 1.0f;
        const std::string lr = s == 0 ? "L" : "R";
        for (int i = 0; i < 4; ++i) {
            std::string n = std::to_string(i);
            // The name is the side letter plus the index, for example LegL0 with child ShinL0.
            // legs() builds the same strings, so a rename here must be made there too.
            GameObject& leg =
                part(shell, ("Leg" + lr + n).c_str(), {side * kHipX, -0.1f, kLegZ[i]}, m.leg[s]);
            part(leg, ("Shin" + lr + n).c_str(), mirrored(kKnee, side), m.shin[s]);
        }
        GameObject& arm = part(shell, ("Arm" + lr).c_str(), mirrored(kShoulder, side), m.arm[s]);
        GameObject& forearm =
            part(arm, ("Forearm" + lr).c_str(), mirrored(kElbow, side), m.forearm[s]);
        GameObject& claw = part(forearm, ("Claw" + lr).c_str(), mirrored(kWrist, side), m.claw[s]);
        // The box belongs to the claw object, so it travels with the arm through each pose.
        // Centred 0.7 m forward, it covers z from -0.1 to 1.5.
        hitBox(claw, {0, 0, 0.7f}, {1.0f, 0.9f, 1.6f});
        part(claw, ("Pincer" + lr).c_str(), {-side * 0.05f, 0.35f, 0.35f}, m.pincer[s]);
    }
    return out;
}

// ---- poses ----

float wave(float t, float phase = 0) {
    return std::sin(kTwoPi * t + phase);
}

// Shared by all the poses. Lift raises legs in alternating groups, swing yaws them, and crouch
// turns all eight the opposite way from a lift; a negative crouch raises them. Angles are in
// degrees. With lift and swing at 0, t has no effect.
void legs(ProceduralRig& rig, float t, float lift, float swing, float crouch) {
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? -1.0f : 1.0f;
        const std::string lr = s == 0 ? "L" : "R";
        for (int i = 0; i < 4; ++i) {
            // Alternate legs step together, as crabs walk.
            float phase = static_cast<float>((i + s) % 2) * kTwoPi * 0.5f;
            // Only the positive half of the wave lifts, so a leg is up for half the cycle and
            // planted for the other half.
            float up = std::max(0.0f, wave(t, phase)) * lift;
            std::string n = std::to_string(i);
            // The extra 1.5 radians is close to a quarter cycle: the leg sweeps one way while
            // lifted and back again while planted.
            rig.pose("Shell/Leg" + lr + n,
                     {0, wave(t, phase + 1.5f) * swing, side * (up - crouch)});
            // The shin turns back by 60% of the lift so it stays nearer upright: a lift of 18
            // degrees bends the knee by -10.8.
            rig.pose("Shell/Leg" + lr + n + "/Shin" + lr + n, {0, 0, -side * up * 0.6f});
        }
    }
}

// Both arms take the same numbers: pitch is used as given, while yaw and roll change sign on the
// left, which mirrors the pose. A positive `open` becomes a negative pitch, lifting the moving jaw
// away from the fixed one below it.
void claw(ProceduralRig& rig, const char* lr, Vec3 arm, Vec3 forearm, float open) {
    float side = lr[0] == 'L' ? -1.0f : 1.0f;
    std::string s = lr;
    rig.pose("Shell/Arm" + s, {arm.x, arm.y * side, arm.z * side});
    rig.pose("Shell/Arm" + s + "/Forearm" + s, {forearm.x, forearm.y * side, forearm.z * side});
    rig.pose("Shell/Arm" + s + "/Forearm" + s + "/Claw" + s + "/Pincer" + s, {-open, 0, 0});
}

void poseIdle(ProceduralRig& rig, float t) {
    rig.pose("Shell", Vec3{0}, {0, -0.15f + 0.05f * wave(t), 0});
    legs(rig, 0, 0, 0, 8);
    // The two claws get opposite signs, so while one opens from 8 towards 14 degrees the other
    // closes towards 2.
    claw(rig, "L", {10 + 3 * wave(t), -10, 0}, {0, 0, 0}, 8 + 6 * wave(t));
    claw(rig, "R", {10 - 3 * wave(t), -10, 0}, {0, 0, 0}, 8 - 6 * wave(t));
}

void poseWalk(ProceduralRig& rig, float t) {
    // The shell bobs and rolls twice per cycle, once for each group of stepping legs, but sways
    // from side to side only once.
    rig.pose("Shell", {0, 4 * wave(t), 2 * wave(t * 2)}, {0, 0.08f * wave(t * 2), 0});
    legs(rig, t, 18, 14, 0);
    claw(rig, "L", {-8 + 6 * wave(t), -5, 0}, {-5, 0, 0}, 12);
    claw(rig, "R", {-8 - 6 * wave(t), -5, 0}, {-5, 0, 0}, 12);
}

// The strike: the claw rears high and gapes (the tell), then slams down at the slam.
void poseStrike(ProceduralRig& rig, float t, const char* striking, const char* other) {
    // Must equal the time of the "attack" event in the atkL and atkR states, or the damage would
    // come before or after the visible blow. In a 1.6 s clip it falls at 0.88 s.
    constexpr float kSlam = 0.55f;
    // Raise climbs from 0 to 1 by t = 0.45, drops to -0.6 at the slam and eases back to 0 at the
    // end, so the looping clip joins up. The striking arm's pitch goes from -70 to 42 degrees on
    // the way down.
    float raise = t < 0.45f   ? t / 0.45f
                  : t < kSlam ? 1 - (t - 0.45f) / (kSlam - 0.45f) * 1.6f
                              : -0.6f * (1 - (t - kSlam) / (1 - kSlam));
    rig.pose("Shell", {raise * -6, 0, 0}, {0, 0, 0});
    // Crouch stays at 4 while the claw is up and deepens to 8.8 at the slam, so the body drops
    // with the blow.
    legs(rig, 0, 0, 0, 4 - 8 * std::min(raise, 0.0f));
    claw(rig, striking, {-70 * raise, 15 * raise, 0}, {-25 * raise, 0, 0},
         raise > 0 ? 45 * raise : 0);
    claw(rig, other, {-5, -12, 0}, {0, 0, 0}, 10);
}

void poseRoar(ProceduralRig& rig, float t) {
    // A half sine: 0 at the start, 1 midway and 0 at the end. The clamp keeps it from going
    // negative past the end. The shake is scaled by it, so the roar begins and ends without a
    // jerk; 14 shakes over 2 s make 7 a second.
    float rise = std::sin(std::min(t, 1.0f) * kTwoPi * 0.5f);
    float shake = wave(t * 14) * rise;
    rig.pose("Shell", {-18 * rise, 2 * shake, 0}, {0, 0.4f * rise, 0});
    legs(rig, 0, 0, 0, -6 * rise);
    claw(rig, "L", {-55 * rise, -35 * rise, 0}, {-20 * rise, 0, 0}, 50 * rise + 5 * shake);
    claw(rig, "R", {-55 * rise, -35 * rise, 0}, {-20 * rise, 0, 0}, 50 * rise - 5 * shake);
}

void poseStagger(ProceduralRig& rig, float t) {
    // Thrown back and sideways, legs buckling, then a slow gather.
    float hit = t < 0.12f ? t / 0.12f : std::max(0.0f, 1 - (t - 0.12f) / 0.88f);
    float flail = wave(t * 6) * hit;
    rig.pose("Shell", {-14 * hit, 0, 12 * hit + 4 * flail}, {0, -0.5f * hit, -0.3f * hit});
    legs(rig, t * 3, 10 * hit, 10 * hit, 18 * hit);
    claw(rig, "L", {-40 * hit + 15 * flail, -40 * hit, 0}, {30 * hit, 0, 0}, 40 * hit);
    claw(rig, "R", {-30 * hit - 15 * flail, -30 * hit, 0}, {35 * hit, 0, 0}, 30 * hit);
}

void poseDie(ProceduralRig& rig, float t) {
    // The fall is complete at 60% of the clip, 1.5 s into 2.5 s, and the clamp then holds the body
    // down.
    float fall = std::min(t / 0.6f, 1.0f);
    rig.pose("Shell", {8 * fall, 0, -10 * fall}, {0, -1.3f * fall, 0});
    legs(rig, 0, 0, 0, 35 * fall);
    claw(rig, "L", {30 * fall, -30 * fall, 0}, {20 * fall, 0, 0}, 30 * fall);
    claw(rig, "R", {35 * fall, -20 * fall, 0}, {15 * fall, 0, 0}, 5);
}

// Pose names must match the state names in crabAnimatorController. The three roars share one pose
// and differ only in their screech.
void poseCrab(ProceduralRig& rig) {
    rig.setDefaultPose(poseIdle);
    rig.setPose("idle", poseIdle);
    rig.setPose("walk", poseWalk);
    rig.setPose("atkL", [](ProceduralRig& r, float t) { poseStrike(r, t, "L", "R"); });
    rig.setPose("atkR", [](ProceduralRig& r, float t) { poseStrike(r, t, "R", "L"); });
    for (const char* roar : {"roar1", "roar2", "roar3"}) rig.setPose(roar, poseRoar);
    rig.setPose("stagger", poseStagger);
    rig.setPose("die", poseDie);
}

// ---- the template ----

void buildCrabTemplate(GameObject& root, const CrabMeshes& meshes) {
    // Set before any part is created, because parts copy the layer. attack() leaves this layer out
    // of its rays, so the crab's own boxes don't stop them.
    root.setLayer(layers::Enemy);
    auto& voice = addEnemySource(root, 1, 120);
    (void)voice;
    auto& ai = root.addComponent<NavMeshAgent>();
    ai.setSpeed(0);  // it waits for the fight to start
    ai.setAcceleration(12);
    ai.setAngularSpeed(90);
    ai.setStoppingDistance(kStop);
    ai.setRadius(kRadius);
    ai.setHeight(kAgentHeight);
    ai.setBaseOffset(0);
    // The body's box, centred 0.3 m above the shell's origin. The claws have boxes of their own,
    // and the legs have none.
    hitBox(root, {0, kCrabShellHeight + 0.3f, 0}, {4.2f, 2.0f, 3.6f});

    GameObject& strike = part(root, "HitPoint", kStrikeOrigin, nullptr);
    CrabModel model = buildCrab(root, meshes);
    auto& anm = root.addComponent<Animator>(crabAnimatorController());
    auto& rig = model.model->addComponent<ProceduralRig>();
    poseCrab(rig);
    followAnimator(rig, anm);

    const SoundBank& bank = SoundBank::shared();
    auto& crab = root.addComponent<CrabMonster>();
    crab.hitpoint = &strike;
    crab.metal = std::string(weapon_templates::metalImpact);
    crab.blood = std::string(weapon_templates::bloodImpact);
    // One speed per stage; chase reads them by stage - 1 and sets no speed for a stage without an
    // entry.
    crab.speeds.assign(std::begin(kStageSpeeds), std::end(kStageSpeeds));
    crab.footsteps = bank.variants("step_metal");
    crab.screeches = bank.variants("crab_screech");
    // The same sound is listed three times because attack() looks it up by stage - 1; with a
    // shorter list the later stages would strike in silence.
    crab.attacks = {bank.get("crab_attack"), bank.get("crab_attack"), bank.get("crab_attack")};
    crab.dead = bank.get("crab_death");
    crab.hurt = bank.get("crab_hurt");

    auto& look = root.addComponent<CrabMonsterLook>();
    look.crab = &crab;
    look.plates = model.plates;
    look.flesh = model.flesh;
}

}  // namespace

// Built on the first call and shared by each later one. Parameter and event names here must match
// the strings CrabMonster sets and binds, since they are joined by text alone.
SharedAnimatorController crabAnimatorController() {
    static const SharedAnimatorController shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "CrabMonster";
        c->addInt("stage", 1);
        c->addBool("attack");
        c->addBool("type");
        c->addBool("explosion");
        c->addTrigger("start");
        c->addTrigger("dead");

        AnimatorLayer& base = c->addLayer("Base");
        base.addState("idle", 3.0f, true);
        for (int s = 1; s <= 3; ++s) {
            // The roar clears canrun at 0.04 s, screeches at 0.4 s with index s - 1, and sets
            // canrun again at 1.9 s, just before it exits to walk.
            AnimatorState& roar = base.addState("roar" + std::to_string(s), 2.0f);
            roar.addEvent(0.02f, "canrunn", 1);
            roar.addEvent(0.2f, "playScreech", s - 1);
            roar.addEvent(0.95f, "canrunn", 0);
            base.addTransition(roar.name, "walk").exitAt(1).blend(0.2f);
        }
        AnimatorState& walk = base.addState("walk", 1.4f, true);
        // The steps sound half a cycle apart, each shortly after one of the two leg groups comes
        // down at t = 0 or 0.5.
        walk.addEvent(0.1f, "footstep");
        walk.addEvent(0.6f, "footstep");
        base.addState("atkL", 1.6f, true).addEvent(0.55f, "attack");
        base.addState("atkR", 1.6f, true).addEvent(0.55f, "attack");
        base.addState("stagger", 2.8f);
        base.addState("die", 2.5f);

        base.addTransition("idle", "roar1").when("start").blend(0.15f);
        base.addTransition("walk", "atkL").when("attack").when("type", Mode::isFalse).blend(0.15f);
        base.addTransition("walk", "atkR").when("attack").when("type").blend(0.15f);
        // Claws change only at the end of a clip, so a strike isn't cut short. If "type" names the
        // current claw, no transition applies and the clip loops.
        base.addTransition("atkL", "atkR").when("attack").when("type").exitAt(1).blend(0.1f);
        base.addTransition("atkR", "atkL")
            .when("attack")
            .when("type", Mode::isFalse)
            .exitAt(1)
            .blend(0.1f);
        // The strike plays to its end even when the player has moved away and "attack" is already
        // false.
        for (const char* strike : {"atkL", "atkR"})
            base.addTransition(strike, "walk").when("attack", Mode::isFalse).exitAt(1).blend(0.2f);
        // Can interrupt a state at any point. stagger() clears the flag after 0.3 s, well before
        // the 2.8 s clip ends, which lets the next transition return to walk.
        base.addAnyStateTransition("stagger").when("explosion").blend(0.08f);
        base.addTransition("stagger", "walk")
            .when("explosion", Mode::isFalse)
            .exitAt(1)
            .blend(0.3f);
        base.addAnyStateTransition("die").when("dead").blend(0.1f);
        return c;
    }();
    return shared;
}

void registerCrabMonsterTemplate(Engine& engine) {
    auto meshes = makeCrabMeshes();
    // The lambda holds its own shared pointer, so the meshes outlive this function for as long as
    // the engine keeps the template.
    engine.addTemplate(std::string(kCrabMonsterTemplate),
                       [meshes](GameObject& root) { buildCrabTemplate(root, *meshes); });
}

// Acts only when the stage differs from the one last shown. CrabMonster changes its stage only
// while canStart is set, so health lost in a stagger has its effect here after the crab recovers.
void CrabMonsterLook::update() {
    if (!crab || crab->stage == shownStage) return;
    shownStage = crab->stage;
    if (shownStage >= 3) {
        if (plates) plates->setActive(false);
        if (flesh) flesh->setActive(true);
    }
    if (crab->deadd || !crab->canStart) return;  // a staggered crab roars when it gets up
    // The first roar comes from the "start" trigger; this cross-fade plays the later ones from
    // whatever state is active. A jump from stage 1 to 3 goes straight to roar3, and the min keeps
    // the name among the states that exist.
    if (crab->anm) crab->anm->crossFade("roar" + std::to_string(std::min(shownStage, 3)), 0.15f);
}

}  // namespace ob::game
