#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
//
// World values are derived from the parent chain and cached; setting any local
// value marks this transform and its descendants stale. `version()` changes
// whenever the world pose may have changed, so physics and rendering can tell a
// teleport from a still object without comparing matrices.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ob {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    // Both at once: the subtree's cached poses are invalidated once, not twice (rigs pose every
    // part every frame).
    void setLocalPositionAndRotation(Vec3 p, Quat q);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    // Product of the scales up the chain (ignores shear, as the game never shears).
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 delta, bool worldSpace = false);
    // Rotates by Euler degrees in local space (or world space).
    void rotate(Vec3 degrees, bool worldSpace = false);
    void rotateAround(Vec3 point, Vec3 axisDir, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = axis::up);

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorldPose the world pose stays and the local one changes.
    void setParent(Transform* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name or slash-separated path ("Arm/Hand"); nullptr if absent.
    Transform* find(std::string_view path) const;
    // The topmost ancestor (itself when it has no parent).
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    // Rises whenever this transform's or an ancestor's local values or parent
    // change (the largest change stamp up the chain, so a move of a root need
    // not visit its subtree's versions).
    std::uint64_t version() const;
    // Engine use only: drops every link before a whole scene is torn down.
    void unlinkForTeardown() {
        parent_ = nullptr;
        children_.clear();
    }

  private:
    void markStale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::uint64_t stamp_ = 1;  // when the local values or the parent last changed
    // The world matrix and the newest stamp up the chain it was built from: it
    // is rebuilt when read after any change above, so a move never visits the
    // subtree below (a character's parts are found out of date only when read).
    mutable Mat4 world_{1};
    mutable std::uint64_t worldStamp_ = 0;
};

}  // namespace ob
