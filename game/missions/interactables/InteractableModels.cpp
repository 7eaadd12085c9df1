/*
 * Builds the interactables' low-poly meshes and particle settings. Each mesh function fills a
 * local Assembly with coloured boxes and cylinders and merges them into one shared mesh. The shell
 * and barricade helpers feed both the visible model and its shadow caster, which keeps the two
 * outlines alike. Casters are kept in function-local statics, while the other meshes are built
 * anew on every call. The colliders, hinge and lights set up by the template builders rely on
 * these dimensions.
 */
#include "game/missions/interactables/InteractableModels.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ob::game::art {

namespace {
// The palette: dark painted metal, warning yellow, charred black.
constexpr Vec4 kSteel{0.22f, 0.23f, 0.26f, 1};
constexpr Vec4 kDarkSteel{0.1f, 0.1f, 0.12f, 1};
constexpr Vec4 kChrome{0.7f, 0.72f, 0.75f, 1};
constexpr Vec4 kWarningYellow{0.95f, 0.8f, 0.05f, 1};
constexpr Vec4 kBarrelRed{0.55f, 0.08f, 0.05f, 1};
constexpr Vec4 kWood{0.42f, 0.28f, 0.16f, 1};
constexpr Vec4 kDarkWood{0.3f, 0.19f, 0.1f, 1};
constexpr Vec4 kCharred{0.06f, 0.05f, 0.05f, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr float kBevel = 0.02f;
}  // namespace

// The mesh is turned about its own centre first and then moved, so `euler` does not shift `at`.
// The part keeps a raw pointer to the stored mesh: push_back on a deque leaves earlier elements in
// place, whereas a vector could reallocate and leave older parts dangling.
void Assembly::add(MeshData mesh, Vec3 at, Vec3 euler) {
    meshes_.push_back(std::move(mesh));
    Mat4 placed = glm::translate(Mat4{1}, at) * glm::mat4_cast(fromEuler(euler));
    parts_.push_back({&meshes_.back(), placed, Vec4{1}});
}

SharedMesh Assembly::build(std::string name) const {
    return mesh::share(mesh::merge(parts_, std::move(name)));
}

SharedMesh Assembly::buildCaster(std::string name) const {
    return mesh::share(mesh::withoutUnderside(mesh::merge(parts_, std::move(name))));
}

namespace {

// The drink machine's body and roof cap; `bevel` 0 for the caster.
void addDrinkCabinetShell(Assembly& a, Vec4 body, float bevel) {
    a.add(mesh::box({1.0f, 2.0f, 0.8f}, body, bevel), {0, 1.0f, 0});
    a.add(mesh::box({1.04f, 0.12f, 0.84f}, kDarkSteel, bevel), {0, 2.0f, 0});  // roof cap
}

// The roulette's base, display housing and the two yellow edges.
void addRouletteCabinetShell(Assembly& a, float bevel) {
    a.add(mesh::box({1.6f, 1.2f, 0.9f}, kSteel, bevel), {0, 0.6f, 0});           // base
    // Spans z -0.45 to 0.05: flush with the base at the back, leaving a 0.4 m deep counter in
    // front.
    a.add(mesh::box({1.6f, 1.0f, 0.5f}, kDarkSteel, bevel), {0, 1.7f, -0.2f});   // display housing
    a.add(mesh::box({1.7f, 0.1f, 0.95f}, kWarningYellow, bevel), {0, 1.2f, 0});  // counter edge
    a.add(mesh::box({1.7f, 0.12f, 0.6f}, kWarningYellow, bevel), {0, 2.24f, -0.2f});
}

}  // namespace

SharedMesh drinkCabinet(Vec4 body) {
    Assembly a;
    addDrinkCabinetShell(a, body, kBevel);
    a.add(mesh::box({0.5f, 0.16f, 0.1f}, kDarkSteel, kBevel), {0, 0.3f, 0.42f});    // can slot
    a.add(mesh::box({0.12f, 0.3f, 0.06f}, kChrome, kBevel), {0.35f, 0.8f, 0.42f});  // coin slot
    return a.build("drink cabinet");
}

SharedMesh drinkCabinetCaster() {
    // Built on the first call and shared from then on. One caster serves every body colour, so it
    // gets plain white.
    static const SharedMesh caster = [] {
        Assembly a;
        addDrinkCabinetShell(a, Vec4{1}, 0);
        return a.buildCaster("drink cabinet caster");
    }();
    return caster;
}

SharedMesh drinkFront() {
    Assembly a;
    // The cabinet's front face is at z = 0.4 and the panel spans 0.39 to 0.43, so its back is sunk
    // in and the two surfaces do not coincide and flicker.
    a.add(mesh::box({0.8f, 1.1f, 0.04f}, kWhite), {0, 1.35f, 0.41f});
    return a.build("drink front");
}

SharedMesh rouletteCabinet() {
    Assembly a;
    addRouletteCabinetShell(a, kBevel);
    return a.build("roulette cabinet");
}

SharedMesh rouletteCabinetCaster() {
    static const SharedMesh caster = [] {
        Assembly a;
        addRouletteCabinetShell(a, 0);
        return a.buildCaster("roulette cabinet caster");
    }();
    return caster;
}

SharedMesh rouletteGear() {
    Assembly a;
    // A cylinder stands along Y; the 90 degree turn about X lays its axis along Z, towards the
    // viewer.
    a.add(mesh::cylinder(0.22f, 0.08f, kChrome, 12), Vec3{0}, {90, 0, 0});
    for (int tooth = 0; tooth < 8; ++tooth) {
        float angle = glm::radians(45.0f * tooth);
        // Each tooth is rolled by its own angle so that its 0.08 side points outward: tooth 2, at
        // 90 degrees, sits at (0, 0.25). Teeth reach from radius 0.21 to 0.29 and so overlap the
        // 0.22 disc without a gap.
        a.add(mesh::box({0.08f, 0.1f, 0.08f}, kChrome),
              {0.25f * std::cos(angle), 0.25f * std::sin(angle), 0}, {0, 0, 45.0f * tooth});
    }
    a.add(mesh::cylinder(0.06f, 0.1f, kDarkSteel, 8), Vec3{0}, {90, 0, 0});
    return a.build("roulette gear");
}

SharedMesh rouletteStripPanel() {
    Assembly a;
    a.add(mesh::box({1.3f, 0.75f, 0.03f}, kWhite), Vec3{0});
    return a.build("roulette strip");
}

SharedMesh rouletteHolder() {
    Assembly a;
    a.add(mesh::box({1.1f, 0.05f, 0.5f}, kChrome, kBevel), Vec3{0});
    return a.build("roulette holder");
}

namespace {

// Two trestles with planks across, slightly askew so no two look stamped, and
// hazard boards crossing the planks; `bevel` 0 for the plain caster.
void addBarricadeParts(Assembly& a, float bevel) {
    for (float x : {-1.6f, 1.6f}) {
        a.add(mesh::box({0.12f, 1.3f, 0.12f}, kDarkWood, bevel), {x, 0.6f, -0.25f}, {-15, 0, 0});
        a.add(mesh::box({0.12f, 1.3f, 0.12f}, kDarkWood, bevel), {x, 0.6f, 0.25f}, {15, 0, 0});
    }
    // Each row is height, depth and roll in degrees. A roll of 4 moves the ends of the top plank
    // up and down by 2 * sin 4°, about 0.14 m.
    const float planks[][3] = {{0.35f, 0, 2}, {0.75f, 0.03f, -3}, {1.15f, -0.02f, 4}};
    for (const auto& p : planks)
        a.add(mesh::box({4.0f, 0.24f, 0.06f}, kWood, bevel), {0, p[0], p[1]}, {0, 0, p[2]});
    // The boards reach z = 0.08 and the foremost plank 0.06, so the yellow stays in front.
    // Opposite rolls make both boards rise towards the middle.
    a.add(mesh::box({2.2f, 0.16f, 0.04f}, kWarningYellow, bevel), {-0.9f, 0.75f, 0.06f},
          {0, 0, 25});
    a.add(mesh::box({2.2f, 0.16f, 0.04f}, kWarningYellow, bevel), {0.9f, 0.75f, 0.06f},
          {0, 0, -25});
}

}  // namespace

SharedMesh barricade() {
    Assembly a;
    addBarricadeParts(a, kBevel);
    return a.build("barricade");
}

SharedMesh barricadeCaster() {
    static const SharedMesh caster = [] {
        Assembly a;
        addBarricadeParts(a, 0);
        return a.buildCaster("barricade caster");
    }();
    return caster;
}

SharedMesh lockIcon() {
    Assembly a;
    a.add(mesh::box({0.5f, 0.4f, 0.12f}, kWhite, kBevel), {0, -0.15f, 0});  // body
    // The bars start at y 0.03, 2 cm inside the body, whose top is at 0.05.
    a.add(mesh::box({0.08f, 0.3f, 0.08f}, kWhite), {-0.17f, 0.18f, 0});     // shackle
    a.add(mesh::box({0.08f, 0.3f, 0.08f}, kWhite), {0.17f, 0.18f, 0});
    a.add(mesh::box({0.42f, 0.08f, 0.08f}, kWhite), {0, 0.33f, 0});
    a.add(mesh::box({0.08f, 0.14f, 0.14f}, kDarkSteel), {0, -0.15f, 0});  // keyhole
    return a.build("lock icon");
}

ParticleSystem::Settings clearingBurst() {
    ParticleSystem::Settings s = particles::sparks();
    s.duration = 0.8f;
    // A smaller burst follows after a quarter second; with lifetimes up to 0.8 s its last spark is
    // gone by 1.05 s.
    s.bursts = {{0, 60}, {0.25f, 30}};
    s.lifetime = {0.3f, 0.8f};
    s.speed = {3, 9};
    s.size = {0.04f, 0.09f};
    s.startColor = {1.2f, 1.6f, 3.0f, 1};  // electric blue-white
    s.endColor = {0.3f, 0.5f, 2.0f, 0};
    s.shape = ParticleSystem::Shape::sphere;
    s.radius = 0.8f;
    s.gravity = 0.3f;
    return s;
}

SharedMesh doorFrame() {
    Assembly a;
    // The posts' inner faces are at x = -0.575 and 0.575, an opening exactly as wide as the 1.15 m
    // leaf. The lintel's underside, at 2.425, clears the leaf's 2.4 m.
    a.add(mesh::box({0.15f, 2.5f, 0.25f}, kDarkSteel, kBevel), {-0.65f, 1.25f, 0});
    a.add(mesh::box({0.15f, 2.5f, 0.25f}, kDarkSteel, kBevel), {0.65f, 1.25f, 0});
    a.add(mesh::box({1.45f, 0.15f, 0.25f}, kDarkSteel, kBevel), {0, 2.5f, 0});
    return a.build("door frame");
}

SharedMesh doorLeaf() {
    Assembly a;
    // Shifted by half its width so that the hinge edge lies on x = 0; centred, the leaf would spin
    // about its middle.
    a.add(mesh::box({1.15f, 2.4f, 0.08f}, kSteel, kBevel), {0.575f, 1.2f, 0});
    a.add(mesh::box({0.9f, 0.5f, 0.1f}, kDarkSteel, kBevel), {0.575f, 1.8f, 0});  // window plate
    a.add(mesh::box({0.08f, 0.25f, 0.16f}, kChrome), {1.0f, 1.1f, 0});            // handle
    return a.build("door leaf");
}

SharedMesh explosiveBarrel() {
    Assembly a;
    a.add(mesh::cylinder(0.3f, 0.9f, kBarrelRed, 12), {0, 0.45f, 0});
    for (float y : {0.07f, 0.45f, 0.83f})
        a.add(mesh::cylinder(0.315f, 0.05f, kDarkSteel, 12), {0, y, 0});
    a.add(mesh::cylinder(0.305f, 0.16f, kWarningYellow, 12), {0, 0.64f, 0});  // hazard band
    a.add(mesh::cylinder(0.05f, 0.05f, kChrome, 6), {0.15f, 0.92f, 0});       // bung
    return a.build("explosive barrel");
}

SharedMesh explosiveBarrelCaster() {
    static const SharedMesh caster = [] {
        Assembly a;
        // Uses the hoops' radius, not the drum's 0.3, so the shadow has the barrel's widest
        // outline.
        a.add(mesh::cylinder(0.315f, 0.9f, kBarrelRed, 8), {0, 0.45f, 0});
        return a.buildCaster("explosive barrel caster");
    }();
    return caster;
}

SharedMesh barrelWreck() {
    Assembly a;
    a.add(mesh::cylinder(0.33f, 0.45f, kCharred, 9), {0, 0.22f, 0}, {6, 0, -4});
    // Torn staves splayed outward.
    for (int i = 0; i < 5; ++i) {
        float angle = 72.0f * i + 10;
        float rad = glm::radians(angle);
        // Sine goes to x and cosine to z to match the yaw, which keeps each stave's flat side
        // along the rim. The first, at 10 degrees, lands near (0.05, 0.53, 0.30).
        a.add(mesh::box({0.14f, 0.35f, 0.03f}, kCharred),
              {0.3f * std::sin(rad), 0.53f, 0.3f * std::cos(rad)}, {-30, angle, 0});
    }
    return a.build("barrel wreck");
}

ParticleSystem::Settings fireball() {
    ParticleSystem::Settings s;
    s.duration = 0.6f;
    s.loop = false;
    s.emissionRate = 0;
    // With looping off and no steady emission, this one burst is the whole effect.
    s.bursts = {{0, 70}};
    s.lifetime = {0.35f, 0.9f};
    s.speed = {2, 7};
    s.size = {0.35f, 0.8f};
    s.startColor = {3.0f, 1.3f, 0.3f, 1};
    s.endColor = {0.8f, 0.15f, 0.02f, 0};
    s.endSize = 2.2f;
    s.drag = 2.5f;
    s.gravity = -0.2f;  // the hot cloud rises
    s.shape = ParticleSystem::Shape::sphere;
    s.radius = 0.4f;
    s.blend = ParticleSystem::BlendMode::additive;
    return s;
}

ParticleSystem::Settings blastSmoke() {
    ParticleSystem::Settings s = particles::smoke();
    s.duration = 1.5f;
    s.loop = false;
    s.emissionRate = 0;
    // Starts 0.1 s after the fireball. With lives of up to 3 s the last puff fades at 3.1 s, so
    // the object carrying it has to last that long.
    s.bursts = {{0.1f, 25}};
    s.lifetime = {1.5f, 3};
    s.speed = {0.8f, 2.5f};
    s.size = {0.6f, 1.2f};
    s.startColor = {0.12f, 0.11f, 0.1f, 0.8f};
    s.endColor = {0.3f, 0.3f, 0.3f, 0};
    s.shape = ParticleSystem::Shape::sphere;
    s.radius = 0.5f;
    return s;
}

ParticleSystem::Settings smoulder() {
    ParticleSystem::Settings s = particles::smoke();
    // At 3 particles a second living at most 3.5 s, steady emission keeps about 10 alive, well
    // under the cap of 30.
    s.emissionRate = 3;
    s.lifetime = {2, 3.5f};
    s.speed = {0.3f, 0.7f};
    s.size = {0.2f, 0.4f};
    s.startColor = {0.15f, 0.14f, 0.13f, 0.5f};
    s.coneAngle = 10;
    s.maxParticles = 30;
    return s;
}

}  // namespace ob::game::art
