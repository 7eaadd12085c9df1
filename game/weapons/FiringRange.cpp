/*
 * Builds a shooting range in a scene from a fixed table and constants: a row of tagged panels with
 * colliders and, nearer the shooter, staggered zombie dummies. buildFiringRange turns the yaw into
 * ahead and across directions, then places the objects through two helpers that take the point
 * their object stands on. The result holds plain pointers to objects created in the scene, panels
 * in table order, and does not own them.
 */
#include "game/weapons/FiringRange.h"
#include "game/vocabulary/WorldNames.h"

#include "game/weapons/PracticeDummy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

struct Panel {
    const char* tag;
    Vec4 colour;
    Vec3 size;
};

// Every surface the routing gives its own impact, and the destructible board.
const Panel kPanels[] = {
    {"Metal", {0.45f, 0.48f, 0.52f, 1}, {1.6f, 1.6f, 0.1f}},
    {"Concrete", {0.62f, 0.62f, 0.6f, 1}, {1.6f, 1.6f, 0.3f}},
    {"Wood", {0.55f, 0.37f, 0.2f, 1}, {1.6f, 1.6f, 0.12f}},
    {"Glass", {0.6f, 0.8f, 0.9f, 0.45f}, {1.6f, 1.6f, 0.03f}},
    {"Rock", {0.45f, 0.44f, 0.42f, 1}, {1.6f, 1.4f, 0.8f}},
    {"Dirt", {0.45f, 0.36f, 0.24f, 1}, {1.6f, 0.9f, 0.9f}},
    {"Tree", {0.35f, 0.24f, 0.12f, 1}, {0.5f, 2.6f, 0.5f}},
    {"Water", {0.2f, 0.38f, 0.5f, 0.8f}, {1.6f, 0.5f, 1.0f}},
    {"Destructible", {0.72f, 0.68f, 0.6f, 1}, {1.6f, 1.6f, 0.05f}},
};

constexpr float kPanelSpacing = 2.2f;  // metres between panel centres
constexpr float kPanelDistance = 18;   // metres from the shooter's line
constexpr float kDummyDistance = 11;
constexpr int kDummies = 3;
constexpr Vec4 kDummyCloth{0.3f, 0.32f, 0.26f, 1};
constexpr Vec4 kDummySkin{0.45f, 0.52f, 0.4f, 1};

GameObject& panel(Scene& scene, const Panel& p, Vec3 at, Quat facing) {
    GameObject& o = scene.create(std::string(p.tag) + " Panel");
    o.setTag(p.tag);
    o.setLayer(layers::Environment);
    // The box is centred on its object, so it is raised by half its height to stand on `at`: the
    // 2.6 m Tree panel has its centre 1.3 m up.
    o.transform().setPositionAndRotation(at + Vec3{0, p.size.y / 2, 0}, facing);
    o.addComponent<MeshRenderer>(mesh::share(mesh::box(p.size, p.colour, 0.01f)));
    o.addComponent<BoxCollider>().setSize(p.size);
    return o;
}

PracticeDummy& dummy(Scene& scene, Vec3 feet, Quat facing) {
    // The root stands at the feet so the dummy topples about them.
    GameObject& root = scene.create("Zombie Dummy");
    root.transform().setPositionAndRotation(feet, facing);
    GameObject& body = scene.create("Body", &root);
    body.setTag("Zombie");
    body.setLayer(layers::Enemy);
    body.transform().setLocalPosition({0, 0.8f, 0});
    body.transform().setLocalEulerAngles({12, 0, 0});  // hunched forward
    body.addComponent<MeshRenderer>(mesh::share(mesh::capsule(0.25f, 1.4f, kDummyCloth)));
    auto& box = body.addComponent<BoxCollider>();
    box.setSize({0.55f, 1.5f, 0.35f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& arm = scene.create("Arm", &body);
        arm.transform().setLocalPosition({0.32f * side, 0.25f, 0.25f});
        arm.transform().setLocalEulerAngles({-70, 0, 0});  // reaching
        arm.addComponent<MeshRenderer>(mesh::share(mesh::capsule(0.07f, 0.7f, kDummySkin)));
    }
    GameObject& head = scene.create("Head", &body);
    head.setTag("ZombieHead");
    head.setLayer(layers::EnemyHead);
    head.transform().setLocalPosition({0, 0.92f, 0.05f});
    head.addComponent<MeshRenderer>(mesh::share(mesh::sphere(0.15f, kDummySkin)));
    // The head sits 0.92 above the body's centre, so this sphere starts at 0.76, just over the
    // body box's top at 0.75, and the two hit areas do not overlap.
    head.addComponent<SphereCollider>().setRadius(0.16f);
    // Bullets test the body collider's own object for the zombie.
    return body.addComponent<PracticeDummy>();
}

}  // namespace

FiringRange buildFiringRange(Scene& scene, Vec3 origin, float yawDegrees) {
    FiringRange range;
    const Quat facing = fromEuler(0, yawDegrees, 0);
    const Vec3 ahead = facing * axis::forward;
    const Vec3 across = facing * axis::right;
    const Quat towardShooter = fromEuler(0, yawDegrees + 180, 0);
    // Starts half the row's width to the left so the row is centred: nine panels give -2.2 * 8 / 2
    // = -8.8, and the last one lands at +8.8.
    const float firstPanel = -kPanelSpacing * (std::size(kPanels) - 1) / 2.0f;
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        Vec3 at = origin + ahead * kPanelDistance + across * (firstPanel + kPanelSpacing * i);
        range.panels.push_back(&panel(scene, kPanels[i], at, towardShooter));
    }
    for (int i = 0; i < kDummies; ++i) {
        // Places the dummies 11, 13 and 15 m out at -3, 0 and 3 m across. The i - 1 centres a
        // group of three, so another kDummies needs another offset here.
        Vec3 at = origin + ahead * (kDummyDistance + 2.0f * i) + across * (3.0f * (i - 1));
        range.dummies.push_back(&dummy(scene, at, towardShooter));
    }
    return range;
}

}  // namespace ob::game
