#include "game/missions/nightcity/CityBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/vocabulary/WorldNames.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game::citykit {

SharedMaterial material(const char* name, float metallic, bool unlit) {
    auto m = std::make_shared<Material>(name);
    m->setFloat("_Metallic", metallic);
    m->setUnlit(unlit);
    return m;
}

GameObject& solid(Scene& scene, const char* name, Vec3 centre, Vec3 size, float yaw,
                  const char* tag, GameObject* parent, bool navObstacle) {
    GameObject& o = scene.create(name, parent);
    o.setTag(tag);
    o.setLayer(layers::Environment);
    o.transform().setPosition(centre);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<BoxCollider>().setSize(size);
    if (navObstacle) o.addComponent<NavMeshSource>(mesh::share(mesh::box(size)), true);
    return o;
}

namespace {

constexpr float kPlayerFieldOfView = 60;  // degrees

// Screen height fraction of a one-metre object at `metres` in the player's view.
float screenHeightAt(float metres) {
    return 1.0f / (2 * metres * std::tan(glm::radians(kPlayerFieldOfView / 2)));
}

// Metres a chunk of a block may reach along its row. A whole ring of buildings in
// one mesh is never outside the view or the shadow box, and all of it is drawn
// from wherever one stands; pieces of about a building's height let the renderer
// skip what is behind or beside the camera and draw the rest front to back.
constexpr float kChunkSpan = 30;

// Metres between two buildings that still count as one run.
constexpr float kRunGap = 1.5f;

// Whether `next` carries on the run that `last` ends: it stands against it (or
// nearly), or further along the same row. A row behind another, across an
// alley, starts a run of its own, so the renderer can draw whichever row is
// nearer first instead of shading the far row where the near one covers it.
bool carriesOn(const Building& last, const Building& next) {
    const Vec3 apart = glm::abs(next.footprintCentre - last.footprintCentre);
    const Vec3 gap = apart - (next.size + last.size) / 2.0f;
    const bool against = gap.x <= kRunGap && gap.z <= kRunGap;
    const bool sameRow = apart.x < 0.5f || apart.z < 0.5f;
    return against || sameRow;
}

// Runs of neighbouring buildings (blocks are laid out row by row), each no longer
// than the chunk span.
std::vector<std::vector<Building>> chunks(const std::vector<Building>& block) {
    std::vector<std::vector<Building>> out;
    for (const Building& b : block) {
        const bool fits = !out.empty() && carriesOn(out.back().back(), b) &&
                          glm::length(b.footprintCentre - out.back().front().footprintCentre) +
                                  std::max(b.size.x, b.size.z) / 2 <=
                              kChunkSpan;
        if (!fits) out.emplace_back();
        out.back().push_back(b);
    }
    return out;
}

// The middle of a chunk's footprints, on the ground.
Vec3 middleOf(const std::vector<Building>& chunk) {
    Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (const Building& b : chunk) {
        lo = glm::min(lo, b.footprintCentre - b.size / 2.0f);
        hi = glm::max(hi, b.footprintCentre + b.size / 2.0f);
    }
    return {(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
}

}  // namespace

void showFromAfar(Scene& scene, GameObject& o, MeshRenderer& near, SharedMesh far, float metres) {
    GameObject& plain = scene.create("From Afar", &o);
    plain.setLayer(o.layer());
    auto& drawn = plain.addComponent<MeshRenderer>(std::move(far), near.sharedMaterial());
    drawn.castShadows = near.castShadows;
    drawn.setShadowMesh(near.shadowMesh());
    auto& lod = o.addComponent<LodGroup>();
    lod.levels = {{screenHeightAt(metres), {&near}}, {0, {&drawn}}};
}

void placeBlock(Scene& scene, const char* name, const std::vector<Building>& block, Dice& dice,
                Sight sight) {
    static const SharedMaterial walls = material("city walls", 0.05f);
    static const SharedMaterial glow = material("lit windows", 0, true);
    GameObject& root = scene.create(name);
    root.setLayer(layers::Environment);
    sight.walls = &block;
    // The chunks take the dice in the buildings' order, so the city is the same.
    for (const std::vector<Building>& chunk : chunks(block)) {
        BlockMeshes meshes = buildings(chunk, dice, sight);
        const SharedMesh blocks = mesh::share(std::move(meshes.blocks));
        GameObject& part = scene.create("Buildings", &root);
        part.setLayer(layers::Environment);
        auto& near = part.addComponent<MeshRenderer>(mesh::share(std::move(meshes.walls)), walls);
        scene.create("Lit Windows", &part)
            .addComponent<MeshRenderer>(mesh::share(std::move(meshes.litWindows)), glow)
            .castShadows = false;
        if (!std::isfinite(sight.detailUpTo)) continue;
        // Lit windows shine through the fog and stay; the rest goes plain far away.
        near.setShadowMesh(blocks);
        GameObject& plain = scene.create("Buildings From Afar", &part);
        plain.setLayer(layers::Environment);
        auto& far = plain.addComponent<MeshRenderer>(blocks, walls);
        auto& lod = part.addComponent<LodGroup>();
        lod.localReferencePoint = middleOf(chunk);
        lod.levels = {{screenHeightAt(sight.detailUpTo), {&near}}, {0, {&far}}};
    }
    for (const Building& b : block)
        solid(scene, "Building", b.footprintCentre + Vec3{0, b.size.y / 2, 0}, b.size, 0,
              "Concrete", &root);
}

}  // namespace ob::game::citykit
