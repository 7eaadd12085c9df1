#include "game/missions/nightcity/CityBlocks.h"

#include "game/vocabulary/WorldNames.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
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

void placeBlock(Scene& scene, const char* name, const std::vector<Building>& block, Dice& dice) {
    static const SharedMaterial walls = material("city walls", 0.05f);
    static const SharedMaterial glow = material("lit windows", 0, true);
    BlockMeshes meshes = buildings(block, dice);
    GameObject& root = scene.create(name);
    root.setLayer(layers::Environment);
    root.addComponent<MeshRenderer>(mesh::share(std::move(meshes.walls)), walls);
    auto& lit = scene.create("Lit Windows", &root)
                    .addComponent<MeshRenderer>(mesh::share(std::move(meshes.litWindows)), glow);
    lit.castShadows = false;
    for (const Building& b : block)
        solid(scene, "Building", b.footprintCentre + Vec3{0, b.size.y / 2, 0}, b.size, 0,
              "Concrete", &root);
}

}  // namespace ob::game::citykit
