/*
 * Links a collider component to its engine's PhysicsWorld. It registers on enable and leaves on
 * disable or destruction, while setters only store a value and flag the shape, so the costly
 * rebuild waits for the world's next step or query.
 */
#include "platform/physics/Collider.h"

#include "PhysicsInternal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {
using namespace physics_detail;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
    // A second call while registered must not create a second record.
    if (world_) return;
    if (PhysicsWorld* w = engine().system<PhysicsWorld>()) {
        w->addCollider(*this);
    } else {
        static bool warned = false;
        if (!warned) log::warning("Collider", "no PhysicsWorld in this engine; colliders ignored");
        warned = true;
    }
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    // The trigger flag decides how the world places the collider, so it needs a full rebuild.
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setFriction(float f) {
    friction_ = std::max(0.0f, f);
    shapeChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // An up-to-date record already knows its owner; otherwise the parents are searched.
    if (rec_ && !rec_->dirty) return rec_->owner ? rec_->owner->component : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

GameObject& Collider::hitObject() const {
    Rigidbody* rb = attachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
}

}  // namespace ob
