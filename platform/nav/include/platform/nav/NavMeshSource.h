#pragma once
// Marks static geometry of its object for the navmesh bake.
//
// The mesh is in the object's local space; the bake reads the object's world
// pose when the scene activates (moving it later has no effect until the next
// bake). Walkable surfaces are the triangles whose slope is within the bake's
// limit. An obstacle is never walkable: its triangles block, and its footprint
// (the convex hull of its vertices seen from above, across its height) is cut
// out, so boxes leave no islands on their roofs or inside them. Split concave
// obstacles into convex pieces, as the hull of an L-shape covers its corner.
#include "platform/core/Component.h"
#include "platform/core/MeshData.h"

namespace ob {

class NavMeshSource : public Component {
  public:
    NavMeshSource() = default;
    explicit NavMeshSource(SharedMesh mesh, bool obstacle = false)
        : mesh_(std::move(mesh)), obstacle_(obstacle) {}

    const SharedMesh& mesh() const { return mesh_; }
    void setMesh(SharedMesh mesh) { mesh_ = std::move(mesh); }
    bool obstacle() const { return obstacle_; }
    void setObstacle(bool obstacle) { obstacle_ = obstacle; }

  private:
    SharedMesh mesh_;
    bool obstacle_ = false;
};

}  // namespace ob
