/*
 * Turns a look (sizes and colours) into simple merged meshes, then hangs those meshes on a tree of
 * objects. The make functions need to run once per look and give shared meshes; the build
 * functions run per enemy and create the objects, joints and renderers. Meshes are modelled around
 * their joint, so the offsets in the make functions and the joint positions in the build functions
 * have to change together.
 */
#include "game/enemies/EnemyBodies.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

// Centimetre-scale chamfers keep the low-poly parts from looking stamped.
constexpr float kBevel = 0.015f;

Mat4 at(Vec3 offset) {
    return glm::translate(Mat4{1}, offset);
}

// A box hanging from (or standing on) its joint: `offset` moves it off the pivot.
MeshData block(Vec3 size, Vec4 colour, Vec3 offset, Detail detail) {
    // Boxes are centred, so an offset of half the length puts one end on the pivot: the 0.32 tall
    // arm moved by -0.16 spans 0 to -0.32, where the forearm's joint sits.
    MeshData b = mesh::box(size, colour, detail == Detail::full ? kBevel : 0);
    return mesh::merge({{&b, at(offset)}}, "part");
}

SharedMesh share(MeshData m) {
    return mesh::share(std::move(m));
}

// The object is created even when the mesh is null or empty, and just the renderer is left out.
// The crawler's missing shins rely on this: their named joints still exist.
GameObject& part(GameObject& parent, const char* name, Vec3 localPosition, const SharedMesh& m,
                 std::vector<MeshRenderer*>& renderers) {
    GameObject& o = parent.scene().create(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(localPosition);
    if (m && !m->empty()) renderers.push_back(&o.addComponent<MeshRenderer>(m));
    return o;
}

SharedMaterial glowMaterial(Vec4 glow) {
    auto m = std::make_shared<Material>("EnemyEyes", Vec4{glow.r, glow.g, glow.b, 1});
    m->setColor("_EmissionColor", glow);
    m->setUnlit(true);
    return m;
}

}  // namespace

HumanoidMeshes makeHumanoidMeshes(const HumanoidLook& look, Detail detail) {
    // Build widens the pelvis and chest in x and z but leaves heights alone, so the vertical
    // joints in buildHumanoid fit every look. At 1.25 the chest is 0.525 wide and still 0.5 tall.
    const float w = look.build;
    HumanoidMeshes m;
    m.pelvis = share(block({0.36f * w, 0.22f, 0.22f * w}, look.trousers, {0, -0.02f, 0}, detail));
    {
        MeshData chest = mesh::box({0.42f * w, 0.5f, 0.25f * w}, look.shirt,
                                   detail == Detail::full ? kBevel : 0);
        MeshData neck = mesh::box({0.12f, 0.1f, 0.12f}, look.skin);
        // Parts hold the addresses of these local meshes, so the merge has to happen before the
        // block ends.
        std::vector<mesh::Part> parts = {{&chest, at({0, 0.27f, 0})}};
        if (detail == Detail::full) parts.push_back({&neck, at({0, 0.55f, 0.02f})});
        m.torso = share(mesh::merge(parts, "torso"));
    }
    {
        MeshData skull = detail == Detail::full ? mesh::sphere(0.13f, look.skin, 10, 6)
                                                : mesh::box({0.22f, 0.26f, 0.22f}, look.skin);
        MeshData hair = mesh::box({0.24f, 0.07f, 0.24f}, look.hair, kBevel);
        MeshData jaw = mesh::box({0.16f, 0.05f, 0.12f}, look.skin * Vec4{0.8f, 0.8f, 0.8f, 1});
        std::vector<mesh::Part> parts = {{&skull, at({0, 0.13f, 0.03f})}};
        if (!look.bald && detail == Detail::full) parts.push_back({&hair, at({0, 0.25f, 0.01f})});
        if (detail == Detail::full) parts.push_back({&jaw, at({0, 0.02f, 0.08f})});
        m.head = share(mesh::merge(parts, "head"));
    }
    m.arm = share(block({0.12f, 0.32f, 0.12f}, look.shirt, {0, -0.16f, 0}, detail));
    {
        MeshData forearm =
            mesh::box({0.1f, 0.28f, 0.1f}, look.skin, detail == Detail::full ? kBevel : 0);
        MeshData hand = mesh::box({0.09f, 0.1f, 0.05f}, look.skin * Vec4{0.85f, 0.85f, 0.85f, 1});
        std::vector<mesh::Part> parts = {{&forearm, at({0, -0.14f, 0})}};
        if (detail == Detail::full) parts.push_back({&hand, at({0, -0.32f, 0.01f})});
        m.forearm = share(mesh::merge(parts, "forearm"));
        // A stump at the elbow: bone and torn flesh.
        MeshData stump = mesh::box({0.09f, 0.06f, 0.09f}, {0.45f, 0.08f, 0.07f, 1});
        m.forearmTorn = share(mesh::merge({{&stump, at({0, -0.03f, 0})}}, "stump"));
    }
    m.leg = share(block({0.15f, 0.42f, 0.15f}, look.trousers, {0, -0.21f, 0}, detail));
    if (!look.legless) {
        MeshData shin =
            mesh::box({0.13f, 0.38f, 0.13f}, look.trousers, detail == Detail::full ? kBevel : 0);
        // The hip joint is 0.08 below the model's origin, the knee 0.42 lower and the shoe's
        // underside 0.45 below that, 0.95 in all, which is kHipHeight. Changing a leg length means
        // changing that constant.
        MeshData shoe = mesh::box({0.13f, 0.08f, 0.22f}, look.shoes);
        m.shin = share(
            mesh::merge({{&shin, at({0, -0.19f, 0})}, {&shoe, at({0, -0.41f, 0.04f})}}, "shin"));
    }
    return m;
}

// Pass the look the meshes were made from: its build places the shoulders and hips, and at another
// width the limbs would gap or sink in.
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
    // The pelvis is set up by hand, since part would add its renderer before the torso's.
    pelvis.setLayer(model.layer());
    GameObject& torso = part(pelvis, "Torso", {0, 0.1f, 0}, meshes.torso, r);
    if (meshes.pelvis) r.push_back(&pelvis.addComponent<MeshRenderer>(meshes.pelvis));
    GameObject& head = part(torso, "Head", {0, 0.6f, 0.04f}, meshes.head, r);
    out.head = &head;
    out.headRenderer = head.getComponent<MeshRenderer>();
    if (look.eyes.a > 0) {
        MeshData eye = mesh::box({0.04f, 0.025f, 0.02f}, Vec4{1});
        // The eyes reach 0.16 forward, as far as the skull sphere's foremost point, and the sphere
        // has curved back a little at their offset, so they show on the surface.
        MeshData eyes = mesh::merge(
            {{&eye, at({-0.045f, 0.15f, 0.15f})}, {&eye, at({0.045f, 0.15f, 0.15f})}}, "eyes");
        // As a child of the head, the eyes follow its pose and vanish when shrinkHead scales the
        // bone to zero.
        GameObject& glow = head.scene().create("Eyes", &head);
        glow.setLayer(head.layer());
        auto& er =
            glow.addComponent<MeshRenderer>(mesh::share(std::move(eyes)), glowMaterial(look.eyes));
        er.castShadows = false;
        r.push_back(&er);
    }
    // Side is -1 for left and 1 for right and mirrors the x offsets: at build 1.25 the shoulders
    // sit at -0.3375 and 0.3375.
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        GameObject& arm =
            part(torso, left ? "ArmL" : "ArmR", {side * 0.27f * w, 0.48f, 0}, meshes.arm, r);
        const SharedMesh& lower =
            left && look.missingForearmL ? meshes.forearmTorn : meshes.forearm;
        part(arm, left ? "ForearmL" : "ForearmR", {0, -0.32f, 0}, lower, r);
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
        MeshData ribs = mesh::box({0.31f, 0.12f, 0.3f}, look.flesh);
        m.body = share(
            mesh::merge({{&trunk, at({0, 0, 0})}, {&ribs, at({0, -0.06f, 0.08f})}}, "dogbody"));
    }
    m.neck = share(block({0.16f, 0.16f, 0.28f}, look.fur, {0, 0.02f, 0.12f}, Detail::full));
    {
        MeshData skull = mesh::box({0.2f, 0.18f, 0.22f}, look.fur, kBevel);
        MeshData snout = mesh::box({0.12f, 0.09f, 0.16f}, look.fur * Vec4{0.8f, 0.8f, 0.8f, 1});
        MeshData ear = mesh::cone(0.04f, 0.1f, look.fur, 4);
        m.head = share(mesh::merge({{&skull, at({0, 0.02f, 0.08f})},
                                    {&snout, at({0, -0.01f, 0.26f})},
                                    {&ear, at({-0.07f, 0.15f, 0.04f})},
                                    {&ear, at({0.07f, 0.15f, 0.04f})}},
                                   "doghead"));
    }
    m.jaw = share(block({0.11f, 0.04f, 0.15f}, look.flesh, {0, -0.02f, 0.07f}, Detail::full));
    m.leg = share(block({0.09f, 0.24f, 0.1f}, look.fur, {0, -0.12f, 0}, Detail::full));
    {
        MeshData shin = mesh::box({0.07f, 0.22f, 0.07f}, look.fur);
        MeshData paw = mesh::box({0.08f, 0.04f, 0.11f}, look.fur * Vec4{0.6f, 0.6f, 0.6f, 1});
        m.shin = share(
            mesh::merge({{&shin, at({0, -0.11f, 0})}, {&paw, at({0, -0.23f, 0.02f})}}, "dogshin"));
    }
    // Set back by half its length, the tail pivots at its front end, which buildDog puts on the
    // trunk's rear face at -0.4.
    m.tail = share(block({0.05f, 0.05f, 0.3f}, look.fur, {0, 0, -0.15f}, Detail::full));
    return m;
}

DogModel buildDog(GameObject& parent, const DogMeshes& meshes) {
    DogModel out;
    GameObject& model = parent.scene().create("Model", &parent);
    model.setLayer(parent.layer());
    out.model = &model;
    auto& r = out.renderers;
    GameObject& body = part(model, "Body", {0, 0, 0}, meshes.body, r);
    GameObject& neck = part(body, "Neck", {0, 0.08f, 0.38f}, meshes.neck, r);
    // The neck mesh ends at 0.26, so a head joint at 0.24 leaves an overlap of 0.02 at the join.
    GameObject& head = part(neck, "Head", {0, 0.04f, 0.24f}, meshes.head, r);
    out.head = &head;
    part(head, "Jaw", {0, -0.06f, 0.12f}, meshes.jaw, r);
    part(body, "Tail", {0, 0.1f, -0.4f}, meshes.tail, r);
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
        // The shin's joint is at the leg mesh's lower end, -0.24, so a swing of the leg carries it
        // along.
        part(leg, l.shin, {0, -0.24f, 0}, meshes.shin, r);
    }
    return out;
}

}  // namespace ob::game
