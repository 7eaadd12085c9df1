#pragma once
// The city kit's pieces as scene objects, for every mission set in the city:
// plain materials, static solids that collide and block the navmesh, and blocks
// of buildings drawn in chunks (each its walls with their windows near, plain
// boxes far away, and its lit windows), with a solid per building.
#include <vector>

#include "game/missions/nightcity/NightCityKit.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game::citykit {

SharedMaterial material(const char* name, float metallic, bool unlit = false);

// A static solid on the Environment layer: a box collider of `size` turned `yaw`
// degrees about +Y, tagged `tag` for the hit routing and the footsteps; it blocks
// the navmesh unless `navObstacle` is off. It draws nothing by itself.
GameObject& solid(Scene& scene, const char* name, Vec3 centre, Vec3 size, float yaw,
                  const char* tag, GameObject* parent = nullptr, bool navObstacle = true);

// Draws `far` instead of `near` (a renderer on `o`) once `o` stands more than
// `metres` away in the player's view (the quality's LOD bias scales it): on a
// child of `o`, with `near`'s material and shadow.
void showFromAfar(Scene& scene, GameObject& o, MeshRenderer& near, SharedMesh far, float metres);

// The buildings of one block as a root object `name`: a concrete solid per
// building, and the walls and lit windows in chunks of neighbouring buildings
// about 30 m long, which the renderer culls and orders one by one. Windows
// against a neighbour's wall, and those `sight` says no camera can face, are
// left out (its `walls` are the block's own buildings).
void placeBlock(Scene& scene, const char* name, const std::vector<Building>& block, Dice& dice,
                Sight sight = {});

}  // namespace ob::game::citykit
