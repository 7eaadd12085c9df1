#pragma once
// Procedural models and effects of the world's interactables: drink machines,
// the roulette cabinet, barricades with their lock icon, doors, explosive
// barrels and their wreck. Low-poly, few colours, an emissive accent on
// everything the player can use so it reads in the dark.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game::art {

// Collects shapes placed in one model and merges them into one mesh.
class Assembly {
  public:
    // `mesh` centred at `at` (metres), turned by `euler` degrees.
    void add(MeshData mesh, Vec3 at, Vec3 euler = Vec3{0});
    SharedMesh build(std::string name) const;
    // Without the faces on the ground facing down: for a shadow caster.
    SharedMesh buildCaster(std::string name) const;

  private:
    std::deque<MeshData> meshes_;  // stable addresses for the parts
    std::vector<mesh::Part> parts_;
};

// The `...Caster` meshes are what a model casts its shadow with: its outline in a
// few plain shapes, shared by every copy. Bevels, a barrel's twelve sides and
// trim set into a face change no shadow a player can tell apart at the map's
// few centimetres a texel, and each costs its triangles in the shadow pass.

// ---- drink machines (front faces +Z; 1 m wide, 2 m tall, base at y = 0) ----
SharedMesh drinkCabinet(Vec4 body);
SharedMesh drinkCabinetCaster();
SharedMesh drinkFront();  // the lit panel, drawn with an emissive material

// ---- roulette cabinet (front faces +Z; 1.6 m wide, 2.2 m tall) ----
SharedMesh rouletteCabinet();
SharedMesh rouletteCabinetCaster();
SharedMesh rouletteGear();        // a cog seen from the front, about its centre
SharedMesh rouletteStripPanel();  // the background strip behind the icon
SharedMesh rouletteHolder();      // the tray the offered gun rises on

// ---- obstacles (4 m wide, across X; base at y = 0) ----
SharedMesh barricade();
SharedMesh barricadeCaster();
SharedMesh lockIcon();  // a padlock seen from the front; it glows, so casts no shadow
ParticleSystem::Settings clearingBurst();

// ---- doors (2.4 m tall; the leaf hangs from a hinge at local x = 0) ----
SharedMesh doorFrame();
SharedMesh doorLeaf();

// ---- explosive barrels (0.9 m tall, base at y = 0) ----
SharedMesh explosiveBarrel();
SharedMesh explosiveBarrelCaster();
SharedMesh barrelWreck();
ParticleSystem::Settings fireball();
ParticleSystem::Settings blastSmoke();
ParticleSystem::Settings smoulder();

}  // namespace ob::game::art
