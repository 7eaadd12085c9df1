#pragma once
// Base of the collider components. A collider gives its object a shape in the
// physics world; it belongs to the nearest enabled Rigidbody on its object or
// above it, and is static (or moved only by its transform) when there is none.
//
// Triggers take no part in contacts: they report onTriggerEnter/Stay/Exit to the
// components of both objects and of the owning body's object, and ray casts and
// overlaps pass through them. Disabling or destroying a collider sends the exits
// of everything it was touching at once.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {

class GameObject;
class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderRec;
struct Access;
}  // namespace physics_detail

class Collider : public Component {
  public:
    ~Collider() override;

    enum class Kind { capsule, box, sphere, mesh };
    virtual Kind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // Surface response, used when the pair next touches: friction 0..1 and
    // bounciness (restitution) 0..1.
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The enabled body this collider belongs to, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The body's object, or this collider's own when it has no body: what a ray
    // hit or a contact reports as the object that was struck.
    GameObject& hitObject() const;

    void onEnable() override;
    void onDisable() override;

  protected:
    // Subclasses call this when a shape setting changes; the world rebuilds the
    // shape before the next step or query.
    void shapeChanged();

  private:
    friend struct physics_detail::Access;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    physics_detail::ColliderRec* rec_ = nullptr;  // set while registered with a world
    PhysicsWorld* world_ = nullptr;
};

}  // namespace ob
