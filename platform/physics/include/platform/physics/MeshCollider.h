#pragma once
// Static triangle geometry (level floors, walls, props) from a shared mesh.
//
// The mesh is read when the collider enables or the mesh is replaced, in the
// object's local space with its scale. It never moves with a dynamic body: under
// one it is ignored with a warning. Under a kinematic body, or moved by its
// transform, it follows as a teleport. Rays hit both faces of its triangles.
#include "platform/core/MeshData.h"
#include "platform/physics/Collider.h"

namespace ob {

class MeshCollider : public Collider {
  public:
    Kind kind() const override { return Kind::mesh; }

    const SharedMesh& mesh() const { return mesh_; }
    // An empty or missing mesh leaves the collider without a shape (logged).
    void setMesh(SharedMesh mesh);

  private:
    SharedMesh mesh_;
};

}  // namespace ob
