/*
 * Keeps each object's pose relative to its parent and derives world values on demand. A setter
 * changes only local fields and takes a fresh stamp, without visiting the children. localToWorld
 * compares stamps up the chain and rebuilds its cached matrix when this transform or an ancestor
 * has changed. World setters convert into the parent's space first, so they need a parent chain
 * without zero scale.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace ob {

namespace {

// Stamps of pose changes, rising across every transform: the scene graph lives
// on the frame's thread.
std::uint64_t lastStamp = 1;

}  // namespace

// The newest stamp on the path to the root. It rises when this transform or any ancestor changes,
// so a caller can store it and compare later.
std::uint64_t Transform::version() const {
    std::uint64_t v = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
    return v;
}

void Transform::markStale() {
    stamp_ = ++lastStamp;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markStale();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    markStale();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    markStale();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markStale();
}

const Mat4& Transform::localToWorld() const {
    // The parent's matrix first: that brings the whole chain above up to date.
    const Mat4* parentWorld = parent_ ? &parent_->localToWorld() : nullptr;
    // The parent's worldStamp_ already covers its whole chain. With the parent built at 5 and this
    // stamp at 3, built is 5; a matrix cached at 3 is then rebuilt, and the next call returns it
    // as it is.
    const std::uint64_t built = parent_ ? std::max(stamp_, parent_->worldStamp_) : stamp_;
    if (worldStamp_ == built) return world_;
    // translate * rotate * scale, built in place: the same numbers without
    // two full matrix products (a moved character recomputes every part).
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix equals rotation * scale, so scale acts first,
    // along the local axes.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1);
    world_ = parentWorld ? *parentWorld * local : local;
    worldStamp_ = built;
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

// Multiplies the local rotations up the chain instead of reading the matrix, whose columns also
// carry scale.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Ignores rotation between levels, so it is exact only when the axes line up. Under a parent
// scaled (2, 1, 1), a child turned 90 degrees about z reports x as 2, though its x axis lies along
// the parent's unscaled y.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    if (!parent_) return setLocalPositionAndRotation(p, q);
    setLocalPositionAndRotation(Vec3(parent_->worldToLocal() * Vec4(p, 1)),
                                glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit whatever the object's
    // scale.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 degrees, bool worldSpace) {
    Quat r = fromEuler(degrees);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axisDir, float degrees) {
    Quat r = angleAxis(degrees, axisDir);
    // Turns the offset from the point: about (1, 0, 0), position (3, 0, 0) has offset (2, 0, 0),
    // which half a turn about y makes (-2, 0, 0), giving (-1, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it was.
    if (glm::dot(d, d) > 1e-12f) setRotation(lookRotation(d, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(wp, 1)) : wp;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * wr : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides by the parent's scale with its size kept at 1e-6 or more, then restores the
        // sign; a zero counts as positive. World scale 2 under -4 gives 2 / 4 * -1 = -0.5.
        localScale_ = ws / glm::max(glm::abs(ps), Vec3(1e-6f)) * glm::sign(ps + Vec3(1e-12f));
    }
    // Needed even when the local pose is unchanged: a new stamp, higher than all before it, stops
    // the matrix built under the old parent from passing as current.
    markStale();
    owner_.refreshActiveInHierarchyFromParent();
}

Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // If the rest of the path fails here, the search goes on to the next sibling of the same
        // name: "arm/hand" finds the hand under a second "arm".
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child here, because the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace ob
