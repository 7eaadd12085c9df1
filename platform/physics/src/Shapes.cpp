// Settings of the concrete colliders. The world builds their Bullet shapes.
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace ob {

void CapsuleCollider::setCenter(Vec3 c) {
    // An unchanged value returns early, so scripts may set it every frame without causing a
    // shapeChanged() each time. The other box, sphere and capsule setters do the same.
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    // Called after the field is stored, so whatever reads the settings in response sees the new
    // radius.
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis a) {
    if (a == direction_) return;
    direction_ = a;
    shapeChanged();
}

void BoxCollider::setCenter(Vec3 c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void SphereCollider::setCenter(Vec3 c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void MeshCollider::setMesh(SharedMesh mesh) {
    // There is no equality check here: assigning the same mesh again still reports a change, and a
    // null mesh is passed on likewise.
    mesh_ = std::move(mesh);
    shapeChanged();
}

}  // namespace ob
