/*
 * Ties a mesh and a material to an object and answers whether the main camera can see it.
 * Visibility rests on a world bounding sphere cached in two steps, first from the mesh and then
 * from the transform, so that an unchanged object costs little. Materials are shared until a
 * caller asks for one to edit.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "Registry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace ob {

using Renderers = detail::Registry<MeshRenderer>;

MeshRenderer::MeshRenderer(SharedMesh mesh, SharedMaterial material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::onEnable() {
    Renderers::add(this);
}
void MeshRenderer::onDisable() {
    Renderers::remove(this);
}
MeshRenderer::~MeshRenderer() {
    Renderers::remove(this);
}

void MeshRenderer::setMesh(SharedMesh mesh) {
    mesh_ = std::move(mesh);
}

void MeshRenderer::setSharedMaterial(SharedMaterial m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    } else if (!ownsMaterial_) {
        // Copied once so that edits here leave other renderers' shared material alone; later calls
        // return this same copy until setSharedMaterial clears the flag.
        material_ = std::make_shared<Material>(*material_);
    }
    ownsMaterial_ = true;
    return *material_;
}

bool MeshRenderer::refreshLocalBounds() const {
    const MeshData* m = mesh_.get();
    if (m == boundsOf_ && (!m || m->version == boundsVersion_)) return false;
    boundsOf_ = m;
    boundsVersion_ = m ? m->version : 0;
    localBounds_ = {};
    if (!m || m->positions.empty()) return true;
    Vec3 lo = m->positions[0], hi = lo;
    for (const Vec3& p : m->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    localBounds_.centre = (lo + hi) * 0.5f;
    // Half the box diagonal: a 2 by 4 by 4 box gives radius 3.
    localBounds_.radius = glm::length(hi - lo) * 0.5f;
    return true;
}

BoundingSphere MeshRenderer::worldBounds() const {
    // Must run before the version test, since a changed mesh makes the world sphere stale even
    // under a still transform.
    const bool meshChanged = refreshLocalBounds();
    const Transform& t = transform();
    // Version 0 is never a transform's, so the first call always computes.
    if (!meshChanged && worldVersion_ == t.version()) return worldBounds_;
    const Mat4& m = t.localToWorld();
    // The longest axis scales the radius, so scale (1, 3, 2) turns radius 2 into 6 and the sphere
    // still encloses the mesh.
    float scale =
        std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    worldBounds_ = {Vec3(m * Vec4(localBounds_.centre, 1)), localBounds_.radius * scale};
    worldVersion_ = t.version();
    return worldBounds_;
}

bool MeshRenderer::isVisible() const {
    if (!isActiveAndEnabled() || !mesh_ || mesh_->empty()) return false;
    Camera* cam = Camera::main();
    if (!cam || !(cam->cullingMask & layers::bit(gameObject().layer()))) return false;
    BoundingSphere b = worldBounds();
    return cam->seesSphere(b.centre, b.radius);
}

}  // namespace ob
