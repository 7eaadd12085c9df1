/*
 * Makes enemy bodies in two steps: coloured boxes, spheres and cones are merged into one mesh per
 * body part, then a tree of game objects is built with those meshes on its joints. The first step
 * is done once per look and its shared meshes can serve many bodies; the second runs for each
 * body. Every part is modelled around its own joint, so turning an object bends the limb there.
 * Mesh lengths and joint positions are worked out separately from the same numbers, so a change to
 * one needs the same change in the other.
 */
#include "game/enemies/EnemyBodies.h"

#include <algorithm>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

// Centimetre-scale chamfers keep the low-poly parts from looking stamped.
constexpr float kBevel = 0.015f;

// Used as a part's placement in a merge, which bakes the offset into the vertices.
Mat4 at(Vec3 offset) {
    return glm::translate(Mat4{1}, offset);
}

// A box hanging from (or standing on) its joint: `offset` moves it off the pivot.
MeshData block(Vec3 size, Vec4 colour, Vec3 offset, Detail detail) {
    // Merging a single box is what applies the offset, leaving the mesh's origin on the joint. Low
    // detail passes a bevel of 0 and so gets a plain box.
    MeshData b = mesh::box(size, colour, detail == Detail::full ? kBevel : 0);
    return mesh::merge({{&b, at(offset)}}, "part");
}

SharedMesh share(MeshData m) {
    return mesh::share(std::move(m));
}

// Creates a joint and hangs its mesh there. A null or empty mesh still yields the object, only
// without a renderer, so the joint can be found and can carry children. Renderers are listed in
// the order of the calls.
GameObject& part(GameObject& parent, const char* name, Vec3 localPosition, const SharedMesh& m,
                 std::vector<MeshRenderer*>& renderers) {
    GameObject& o = parent.scene().create(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(localPosition);
    if (m && !m->empty()) renderers.push_back(&o.addComponent<MeshRenderer>(m));
    return o;
}

// Colours of the wounds, multiplied into the look's blood colour or used as they are.
constexpr Vec4 kRawFlesh{1.3f, 1.4f, 1.4f, 1};  // fresh meat, a shade lighter than dried blood
constexpr Vec4 kBone{0.46f, 0.43f, 0.36f, 1};
constexpr Vec4 kSocket{0.05f, 0.04f, 0.04f, 1};
constexpr Vec4 kMilkyEye{0.5f, 0.52f, 0.42f, 1};
constexpr Vec4 kTeeth{0.45f, 0.42f, 0.3f, 1};

// Alpha is kept, so darkening a colour never makes it transparent. Nothing is clamped, and a
// factor above 1 brightens.
Vec4 shade(Vec4 colour, float f) {
    return {colour.r * f, colour.g * f, colour.b * f, colour.a};
}

// Thin patches sit this far proud of the surface they mark, metres.
constexpr float kProud = 0.004f;

// Blood soaked into the shirt, front and back, as patches on the chest
// (half width 0.21 w, from 0.02 to 0.52 m above the torso's joint).
void addStains(std::deque<MeshData>& keep, std::vector<mesh::Part>& parts, const HumanoidLook& look,
               float front) {
    // Each stain is a soaked patch with a smaller blot at one corner, so none is a
    // clean square; the first also drips down the left of the shirt.
    const struct {
        // `blot` is measured from the centre of its own patch, not from the torso's joint.
        Vec2 at, size, blot;
    } spots[] = {{{-0.08f, 0.36f}, {0.13f, 0.11f}, {0.05f, -0.05f}},
                 {{0.09f, 0.13f}, {0.11f, 0.14f}, {-0.05f, 0.06f}},
                 {{0.03f, 0.45f}, {0.18f, 0.06f}, {0.08f, -0.03f}}};
    const float w = look.build;
    // The clamp keeps the index inside the three spots whatever count the look asks for.
    const int n = std::clamp(look.stains, 0, 3);
    for (int i = 0; i < n; ++i) {
        // Later stains get lighter, by factors of 1, 1.12 and 1.24, so overlapping patches stay
        // distinct.
        const Vec4 c = shade(look.blood, 1.0f + 0.12f * i);
        // Only widths follow the build; the torso is equally tall for thin and broad bodies. The
        // caller owns `keep`, because `parts` points into it until the merge.
        keep.push_back(mesh::box({spots[i].size.x * w, spots[i].size.y, 0.01f}, c));
        parts.push_back({&keep.back(), at({spots[i].at.x * w, spots[i].at.y, front})});
        keep.push_back(mesh::box({0.06f * w, 0.05f, 0.01f}, shade(c, 0.8f)));
        // The extra millimetre keeps the blot's face from flickering against the patch. At build 1
        // the first blot is centred at (-0.03, 0.31) and reaches past the patch's lower edge at
        // 0.305.
        parts.push_back({&keep.back(), at({(spots[i].at.x + spots[i].blot.x) * w,
                                           spots[i].at.y + spots[i].blot.y, front + 0.001f})});
    }
    if (n > 0) {
        keep.push_back(mesh::box({0.02f, 0.09f, 0.01f}, shade(look.blood, 0.9f)));
        // The drip spans 0.225 to 0.315 m, so its top tucks just under the first patch, which ends
        // at 0.305.
        parts.push_back({&keep.back(), at({-0.13f * w, 0.27f, front})});
        // A smear across the back.
        keep.push_back(mesh::box({0.16f * w, 0.1f, 0.01f}, shade(look.blood, 0.9f)));
        parts.push_back({&keep.back(), at({0.05f * w, 0.3f, -front})});
    }
}

MeshData torsoMesh(const HumanoidLook& look, Detail detail) {
    const float w = look.build;
    // Half the chest's depth plus the gap, 0.129 at build 1. Patches 0.01 thick are centred here,
    // so their backs sink 1 mm into the shirt and leave no slit.
    const float front = 0.125f * w + kProud;
    // Every mesh a part points at lives until the merge (a deque never moves them).
    std::deque<MeshData> keep;
    std::vector<mesh::Part> parts;
    keep.push_back(
        mesh::box({0.42f * w, 0.5f, 0.25f * w}, look.shirt, detail == Detail::full ? kBevel : 0));
    parts.push_back({&keep.back(), at({0, 0.27f, 0})});
    if (detail == Detail::low) {
        // Far away one dark patch is all that reads.
        if (look.stains > 0) {
            keep.push_back(mesh::box({0.2f * w, 0.18f, 0.01f}, look.blood));
            parts.push_back({&keep.back(), at({-0.04f * w, 0.32f, front})});
        }
        return mesh::merge(parts, "torso");
    }
    keep.push_back(mesh::box({0.12f, 0.1f, 0.12f}, look.skin));
    // The neck spans 0.5 to 0.6 m: it starts inside the shirt, which ends at 0.52, and stops where
    // buildHumanoid() joins the head.
    parts.push_back({&keep.back(), at({0, 0.55f, 0.02f})});
    if (look.stains >= 2) {
        // A bite in the side of the neck.
        keep.push_back(mesh::box({0.01f, 0.06f, 0.07f}, look.blood * kRawFlesh));
        parts.push_back({&keep.back(), at({0.062f, 0.55f, 0.03f})});
    }
    addStains(keep, parts, look, front);
    if (look.torn) {
        // Rags hanging from the hem and a rip showing the grey skin.
        const float rag[][2] = {{-0.13f, 0.1f}, {-0.02f, 0.06f}, {0.12f, 0.13f}};
        for (const auto& r : rag) {
            keep.push_back(mesh::box({0.07f * w, r[1], 0.02f}, shade(look.shirt, 0.75f)));
            // Subtracting half the length puts each rag's top on the hem at 0.02, whatever its
            // length: the 0.1 rag hangs from 0.02 down to -0.08.
            parts.push_back({&keep.back(), at({r[0] * w, 0.02f - r[1] / 2, 0.11f * w})});
        }
        keep.push_back(mesh::box({0.1f * w, 0.07f, 0.01f}, look.skin));
        parts.push_back({&keep.back(), at({0.12f * w, 0.28f, front})});
    }
    if (look.ribs) {
        // An open wound on the left of the chest: dark meat with three short ribs
        // showing through, each a little askew.
        const float x = 0.09f * w;
        keep.push_back(mesh::box({0.15f * w, 0.16f, 0.012f}, shade(look.blood, 0.6f)));
        // The wound is built in layers, each further forward than the last: dark edge at 2 mm,
        // meat at 4 mm, ribs at 8 mm. The edge also clears the blots, which sit at 1 mm.
        parts.push_back({&keep.back(), at({x, 0.3f, front + 0.002f})});
        // With the default blood the red is 0.28 * 1.3 = 0.364 here against 0.168 at the edge, so
        // the middle reads as fresh.
        keep.push_back(mesh::box({0.1f * w, 0.11f, 0.012f}, look.blood * kRawFlesh));
        parts.push_back({&keep.back(), at({x, 0.3f, front + 0.004f})});
        // Ribs lie at 0.255, 0.3 and 0.345 m, tilted -6, 8 and -6 degrees. The rotation is applied
        // after the translation in the matrix, so each turns about its own centre.
        for (int i = 0; i < 3; ++i) {
            keep.push_back(mesh::box({0.09f * w, 0.012f, 0.012f}, kBone));
            parts.push_back(
                {&keep.back(), glm::rotate(at({x, 0.255f + 0.045f * i, front + 0.008f}),
                                           glm::radians(i % 2 ? 8.0f : -6.0f), Vec3{0, 0, 1})});
        }
    }
    return mesh::merge(parts, "torso");
}

MeshData headMesh(const HumanoidLook& look, Detail detail) {
    std::deque<MeshData> keep;
    std::vector<mesh::Part> parts;
    // Far off, hair, jaw and wounds are left out, so `bald` and `headWound` change nothing at low
    // detail.
    if (detail == Detail::low) {
        keep.push_back(mesh::box({0.22f, 0.26f, 0.22f}, look.skin));
        parts.push_back({&keep.back(), at({0, 0.13f, 0.03f})});
        // Dark sockets: a face that is not a face, even far off.
        keep.push_back(mesh::box({0.16f, 0.04f, 0.01f}, kSocket));
        parts.push_back({&keep.back(), at({0, 0.15f, 0.145f})});
        return mesh::merge(parts, "head");
    }
    keep.push_back(mesh::sphere(0.13f, look.skin, 10, 6));
    parts.push_back({&keep.back(), at({0, 0.13f, 0.03f})});
    // Sunken sockets with milky eyes, a hanging jaw with a dark mouth and teeth.
    for (float side : {-1.0f, 1.0f}) {
        keep.push_back(mesh::box({0.05f, 0.035f, 0.02f}, kSocket));
        parts.push_back({&keep.back(), at({side * 0.045f, 0.15f, 0.145f})});
        // Only the milky eye is skipped; the dark socket stays behind the glowing one.
        if (look.eyes.a > 0) continue;  // glowing eyes of their own (buildHumanoid)
        keep.push_back(mesh::box({0.018f, 0.014f, 0.01f}, kMilkyEye));
        parts.push_back({&keep.back(), at({side * 0.045f, 0.15f, 0.155f})});
    }
    keep.push_back(mesh::box({0.16f, 0.05f, 0.12f}, shade(look.skin, 0.8f)));
    parts.push_back({&keep.back(), at({0, 0.01f, 0.08f})});
    keep.push_back(mesh::box({0.09f, 0.04f, 0.02f}, shade(look.blood, 0.5f)));
    // The mouth starts at 0.035 m, exactly where the jaw's top ends, and the teeth stand in front
    // of its upper edge.
    parts.push_back({&keep.back(), at({0, 0.055f, 0.14f})});
    keep.push_back(mesh::box({0.08f, 0.012f, 0.01f}, kTeeth));
    parts.push_back({&keep.back(), at({0, 0.072f, 0.15f})});
    // Blood down the chin.
    keep.push_back(mesh::box({0.04f, 0.05f, 0.01f}, look.blood));
    parts.push_back({&keep.back(), at({0.02f, 0.0f, 0.142f})});
    if (!look.bald) {
        // Patchy, matted tufts rather than a full head of hair.
        const struct {
            Vec3 size, at;
        } tufts[] = {{{0.11f, 0.05f, 0.15f}, {-0.055f, 0.24f, 0.0f}},
                     {{0.09f, 0.05f, 0.11f}, {0.06f, 0.235f, -0.03f}},
                     {{0.2f, 0.1f, 0.06f}, {0, 0.17f, -0.09f}}};
        for (const auto& t : tufts) {
            keep.push_back(mesh::box(t.size, look.hair, kBevel));
            parts.push_back({&keep.back(), at(t.at)});
        }
    }
    // Independent of `bald`: the wound's top, at 0.265 m, clears the tuft beside it by 5 mm, and
    // the bone rises another centimetre.
    if (look.headWound) {
        keep.push_back(mesh::box({0.09f, 0.03f, 0.09f}, look.blood * kRawFlesh));
        parts.push_back({&keep.back(), at({0.05f, 0.25f, 0.05f})});
        keep.push_back(mesh::box({0.04f, 0.02f, 0.04f}, kBone));
        parts.push_back({&keep.back(), at({0.05f, 0.265f, 0.05f})});
    }
    return mesh::merge(parts, "head");
}

// The upper arm; a torn sleeve stops short and shows the skin below it.
MeshData sleeveMesh(const HumanoidLook& look) {
    const float len = 0.32f * look.armLength;
    // A torn sleeve covers 60% of the arm, 0.192 of 0.32 m at arm length 1.
    MeshData sleeve = mesh::box({0.12f, look.torn ? len * 0.6f : len, 0.12f}, look.shirt, kBevel);
    MeshData skin = mesh::box({0.1f, len * 0.45f, 0.1f}, look.skin);
    MeshData rag = mesh::box({0.05f, 0.06f, 0.02f}, shade(look.shirt, 0.75f));
    if (!look.torn) return mesh::merge({{&sleeve, at({0, -len / 2, 0})}}, "arm");
    // The skin runs from 0.555 to about 1.005 of the length, so it begins inside the sleeve and
    // reaches the elbow with no gap. The rag hangs across the sleeve's torn edge.
    return mesh::merge({{&sleeve, at({0, -len * 0.3f, 0})},
                        {&skin, at({0, -len * 0.78f, 0})},
                        {&rag, at({0.03f, -len * 0.63f, 0.05f})}},
                       "arm");
}

MeshData forearmMesh(const HumanoidLook& look, Detail detail) {
    const float len = 0.28f * look.armLength;
    MeshData forearm = mesh::box({0.1f, len, 0.1f}, look.skin, detail == Detail::full ? kBevel : 0);
    // Low detail drops the hand as well as the scratch, so the arm ends at the wrist.
    if (detail == Detail::low) return mesh::merge({{&forearm, at({0, -len / 2, 0})}}, "forearm");
    // Hands dark with blood, one scratch down the arm.
    MeshData hand = mesh::box({0.09f, 0.1f, 0.05f}, shade(look.blood * kRawFlesh, 0.9f));
    MeshData scratch = mesh::box({0.02f, len * 0.5f, 0.01f}, look.blood);
    // The hand overlaps the wrist by 1 cm: at arm length 1 the forearm ends at -0.28 and the hand
    // spans -0.27 to -0.37.
    return mesh::merge({{&forearm, at({0, -len / 2, 0})},
                        {&hand, at({0, -len - 0.04f, 0.01f})},
                        {&scratch, at({0, -len * 0.45f, 0.05f + kProud})}},
                       "forearm");
}

MeshData shinMesh(const HumanoidLook& look, Detail detail) {
    MeshData shin =
        mesh::box({0.13f, 0.38f, 0.13f}, look.trousers, detail == Detail::full ? kBevel : 0);
    MeshData shoe = mesh::box({0.13f, 0.08f, 0.22f}, look.shoes);
    // The shoe is shifted forward to make toes and reaches 0.45 m below the knee. With the hip
    // joint at 0.08 and a thigh of 0.42 that gives 0.95, the value of kHipHeight, so the soles
    // meet the ground.
    std::vector<mesh::Part> parts = {{&shin, at({0, -0.19f, 0})}, {&shoe, at({0, -0.41f, 0.04f})}};
    // A bare, scraped knee through the torn trousers.
    MeshData knee = mesh::box({0.09f, 0.07f, 0.01f}, look.skin);
    // Declared outside the condition because `parts` keeps pointers to both until the merge at the
    // end.
    MeshData graze = mesh::box({0.05f, 0.03f, 0.01f}, look.blood);
    if (look.torn && detail == Detail::full) {
        parts.push_back({&knee, at({0, -0.05f, 0.065f + kProud})});
        // Twice the gap, so the graze lies in front of the bare knee rather than level with it.
        parts.push_back({&graze, at({0.01f, -0.06f, 0.065f + 2 * kProud})});
    }
    return mesh::merge(parts, "shin");
}

// The look's alpha serves as the switch for glowing eyes, so the base colour takes an alpha of 1
// instead. Unlit, the eyes keep their colour in the dark.
SharedMaterial glowMaterial(Vec4 glow) {
    auto m = std::make_shared<Material>("EnemyEyes", Vec4{glow.r, glow.g, glow.b, 1});
    m->setColor("_EmissionColor", glow);
    m->setUnlit(true);
    return m;
}

}  // namespace

// Low detail uses simpler shapes but the same joints and limb lengths, so either set fits the
// skeleton buildHumanoid() makes from the same look.
HumanoidMeshes makeHumanoidMeshes(const HumanoidLook& look, Detail detail) {
    const float w = look.build;
    const bool full = detail == Detail::full;
    HumanoidMeshes m;
    m.pelvis = share(block({0.36f * w, 0.22f, 0.22f * w}, look.trousers, {0, -0.02f, 0}, detail));
    m.torso = share(torsoMesh(look, detail));
    m.head = share(headMesh(look, detail));
    // The plain arm matches the sleeve's length and is centred at half of it, so the elbow stays
    // in place at both details.
    m.arm = share(full ? sleeveMesh(look)
                       : block({0.12f, 0.32f * look.armLength, 0.12f}, look.shirt,
                               {0, -0.16f * look.armLength, 0}, detail));
    m.forearm = share(forearmMesh(look, detail));
    {
        // A stump at the elbow: bone and torn flesh.
        MeshData stump = mesh::box({0.09f, 0.06f, 0.09f}, look.blood * kRawFlesh);
        MeshData bone = mesh::box({0.035f, 0.05f, 0.035f}, kBone);
        // The flesh ends 0.06 m below the elbow and the bone at 0.095, leaving 3.5 cm of bone in
        // sight.
        m.forearmTorn = share(
            mesh::merge({{&stump, at({0, -0.03f, 0})}, {&bone, at({0.01f, -0.07f, 0})}}, "stump"));
    }
    m.leg = share(block({0.15f, 0.42f, 0.15f}, look.trousers, {0, -0.21f, 0}, detail));
    // Without shins the mesh stays null, and part() then creates the shin joints with nothing to
    // draw.
    if (!look.legless) m.shin = share(shinMesh(look, detail));
    return m;
}

// `look` must be the one the meshes were made from: its build and arm length place the joints, and
// another look would leave gaps at the shoulders or elbows.
HumanoidModel buildHumanoid(GameObject& parent, const std::string& name,
                            const HumanoidMeshes& meshes, const HumanoidLook& look) {
    const float w = look.build;
    HumanoidModel out;
    GameObject& model = parent.scene().create(name, &parent);
    model.setLayer(parent.layer());
    out.model = &model;
    auto& r = out.renderers;
    // The torso goes first: its renderer stands for the model's visibility.
    GameObject& pelvis = model.scene().create("Pelvis", &model);
    pelvis.setLayer(model.layer());
    GameObject& torso = part(pelvis, "Torso", {0, 0.1f, 0}, meshes.torso, r);
    // The pelvis is created by hand and gets its renderer only now, since part() would have listed
    // it ahead of the torso.
    if (meshes.pelvis) r.push_back(&pelvis.addComponent<MeshRenderer>(meshes.pelvis));
    GameObject& head = part(torso, "Head", {0, 0.6f, 0.04f}, meshes.head, r);
    out.head = &head;
    out.headRenderer = head.getComponent<MeshRenderer>();
    // The eyes are a separate object because they need their own material. The boxes are white so
    // that the material alone decides the colour, and they reach z 0.16, just in front of the
    // sockets at 0.155.
    if (look.eyes.a > 0) {
        MeshData eye = mesh::box({0.04f, 0.025f, 0.02f}, Vec4{1});
        MeshData eyes = mesh::merge(
            {{&eye, at({-0.045f, 0.15f, 0.15f})}, {&eye, at({0.045f, 0.15f, 0.15f})}}, "eyes");
        GameObject& glow = head.scene().create("Eyes", &head);
        glow.setLayer(head.layer());
        auto& er =
            glow.addComponent<MeshRenderer>(mesh::share(std::move(eyes)), glowMaterial(look.eyes));
        er.castShadows = false;
        r.push_back(&er);
    }
    // Left is negative x. At build 1 the arm's inner face is at 0.27 - 0.06 = 0.21, flush with the
    // side of the shirt.
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        GameObject& arm =
            part(torso, left ? "ArmL" : "ArmR", {side * 0.27f * w, 0.48f, 0}, meshes.arm, r);
        // Only the left forearm can be missing; the stump takes its place under the same object
        // name, so the joint can still be found.
        const SharedMesh& lower =
            left && look.missingForearmL ? meshes.forearmTorn : meshes.forearm;
        // The elbow offset repeats the upper arm's length from the mesh code; change both
        // together.
        part(arm, left ? "ForearmL" : "ForearmR", {0, -0.32f * look.armLength, 0}, lower, r);
        GameObject& leg =
            part(pelvis, left ? "LegL" : "LegR", {side * 0.1f * w, -0.08f, 0}, meshes.leg, r);
        part(leg, left ? "ShinL" : "ShinR", {0, -0.42f, 0}, meshes.shin, r);
    }
    return out;
}

DogMeshes makeDogMeshes(const DogLook& look) {
    DogMeshes m;
    {
        MeshData trunk = mesh::box({0.3f, 0.3f, 0.8f}, look.fur, kBevel);
        // The rib patch is 1 cm wider than the trunk, so it shows 5 mm proud on both flanks.
        MeshData ribs = mesh::box({0.31f, 0.12f, 0.3f}, look.flesh);
        m.body = share(
            mesh::merge({{&trunk, at({0, 0, 0})}, {&ribs, at({0, -0.06f, 0.08f})}}, "dogbody"));
    }
    m.neck = share(block({0.16f, 0.16f, 0.28f}, look.fur, {0, 0.02f, 0.12f}, Detail::full));
    {
        MeshData skull = mesh::box({0.2f, 0.18f, 0.22f}, look.fur, kBevel);
        MeshData snout = mesh::box({0.12f, 0.09f, 0.16f}, look.fur * Vec4{0.8f, 0.8f, 0.8f, 1});
        // One cone serves both ears: the merge below places it twice with different offsets.
        MeshData ear = mesh::cone(0.04f, 0.1f, look.fur, 4);
        m.head = share(mesh::merge({{&skull, at({0, 0.02f, 0.08f})},
                                    {&snout, at({0, -0.01f, 0.26f})},
                                    {&ear, at({-0.07f, 0.15f, 0.04f})},
                                    {&ear, at({0.07f, 0.15f, 0.04f})}},
                                   "doghead"));
    }
    m.jaw = share(block({0.11f, 0.04f, 0.15f}, look.flesh, {0, -0.02f, 0.07f}, Detail::full));
    // Like the other limbs, the leg hangs from its joint: its lower end at -0.24 is where
    // buildDog() hinges the shin.
    m.leg = share(block({0.09f, 0.24f, 0.1f}, look.fur, {0, -0.12f, 0}, Detail::full));
    {
        MeshData shin = mesh::box({0.07f, 0.22f, 0.07f}, look.fur);
        MeshData paw = mesh::box({0.08f, 0.04f, 0.11f}, look.fur * Vec4{0.6f, 0.6f, 0.6f, 1});
        m.shin = share(
            mesh::merge({{&shin, at({0, -0.11f, 0})}, {&paw, at({0, -0.23f, 0.02f})}}, "dogshin"));
    }
    // Shifted back by half its length, so the tail swings from its root and not from its middle.
    m.tail = share(block({0.05f, 0.05f, 0.3f}, look.fur, {0, 0, -0.15f}, Detail::full));
    return m;
}

// The joint offsets are fixed numbers that match the sizes in makeDogMeshes(), so every dog has
// the same proportions and only the colours vary by look.
DogModel buildDog(GameObject& parent, const DogMeshes& meshes) {
    DogModel out;
    GameObject& model = parent.scene().create("Model", &parent);
    model.setLayer(parent.layer());
    out.model = &model;
    auto& r = out.renderers;
    GameObject& body = part(model, "Body", {0, 0, 0}, meshes.body, r);
    // The neck is hinged 2 cm inside the trunk's front face at 0.4, which hides the seam when it
    // turns.
    GameObject& neck = part(body, "Neck", {0, 0.08f, 0.38f}, meshes.neck, r);
    GameObject& head = part(neck, "Head", {0, 0.04f, 0.24f}, meshes.head, r);
    out.head = &head;
    part(head, "Jaw", {0, -0.06f, 0.12f}, meshes.jaw, r);
    part(body, "Tail", {0, 0.1f, -0.4f}, meshes.tail, r);
    // Front legs have positive z and left legs negative x; a shin has no position here because it
    // hangs at the same offset below each leg.
    const struct {
        const char* leg;
        const char* shin;
        Vec3 at;
    } legs[] = {{"LegFL", "ShinFL", {-0.11f, -0.08f, 0.3f}},
                {"LegFR", "ShinFR", {0.11f, -0.08f, 0.3f}},
                {"LegBL", "ShinBL", {-0.11f, -0.08f, -0.3f}},
                {"LegBR", "ShinBR", {0.11f, -0.08f, -0.3f}}};
    for (const auto& l : legs) {
        GameObject& leg = part(body, l.leg, l.at, meshes.leg, r);
        // Parented to its leg, so the shin follows when the hip turns and adds its own bend at the
        // knee.
        part(leg, l.shin, {0, -0.24f, 0}, meshes.shin, r);
    }
    return out;
}

}  // namespace ob::game
