#pragma once
// Draws a shared mesh with a material at its object's transform.
//
// Renderers that share a mesh and texture are drawn together in one instanced
// call whatever their colours, so repeated props (lamps, trees, windows, limbs)
// cost one draw call per mesh.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/core/Tags.h"
#include "platform/render/Material.h"

namespace ob {

// A world-space bounding sphere.
struct BoundingSphere {
    Vec3 centre{0};
    float radius = 0;
};

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(SharedMesh mesh, SharedMaterial material = nullptr);

    const SharedMesh& mesh() const { return mesh_; }
    void setMesh(SharedMesh mesh);

    // The material shared with other renderers (set by content). `material()`
    // gives this renderer its own copy on first use, so changing it (a barrel's
    // warning glow) leaves the others alone.
    const SharedMaterial& sharedMaterial() const { return material_; }
    void setSharedMaterial(SharedMaterial m);
    Material& material();

    // Whether it casts a shadow in the directional shadow map.
    bool castShadows = true;

    // A simpler closed mesh drawn into the shadow map in the mesh's place, in the
    // same object space: for a mesh whose fine detail (windows a hair proud of a
    // wall) casts no shadow worth its triangles. None: the mesh itself casts.
    const SharedMesh& shadowMesh() const { return shadowMesh_; }
    void setShadowMesh(SharedMesh mesh) { shadowMesh_ = std::move(mesh); }

    // Inside the main camera's view volume (and culling mask) right now: enabled,
    // on an active object, with a mesh. Used for "once the player looks away".
    bool isVisible() const;

    // Bounds of the mesh in world space (from the last transform). Kept until the
    // transform's version or the mesh changes, so still scenery costs a compare.
    BoundingSphere worldBounds() const;

    void onEnable() override;
    void onDisable() override;
    ~MeshRenderer() override;

    // Renderer bookkeeping: hidden by its level-of-detail group this pass.
    bool lodHidden = false;

  private:
    // True when the local bounds were recomputed (a new or edited mesh).
    bool refreshLocalBounds() const;
    SharedMesh mesh_;
    SharedMesh shadowMesh_;
    SharedMaterial material_;
    bool ownsMaterial_ = false;
    mutable const MeshData* boundsOf_ = nullptr;
    mutable std::uint32_t boundsVersion_ = 0;
    mutable BoundingSphere localBounds_;
    mutable std::uint64_t worldVersion_ = 0;  // Transform::version() the world bounds are for
    mutable BoundingSphere worldBounds_;
};

}  // namespace ob
