/*
 * Wraps a Bullet rigid body as a component whose settings can change whether or not it sits in a
 * physics world. The Bullet body exists from construction on; enabling and disabling the component
 * only hands it to the world or takes it back. Setters store a value in a member and then push it
 * to Bullet, mostly through applyMassAndFlags(), while mass and kinematic changes go through the
 * world when there is one. Forces and velocity writes go straight to the Bullet body and wake it,
 * apart from a few deliberate exceptions.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "PhysicsInternal.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob {
using namespace physics_detail;

namespace {

// Bullet damps by (1 - d)^dt each step; the game's drag divides the velocity by
// (1 + drag·dt) per step, as in the tools its numbers were tuned with.
float bulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag·dt) for d. With drag 1 and dt 0.02, keep is 1.02^-50,
    // about 0.37, so d is about 0.63; Bullet then raises 0.37 to 0.02 and gets back 1/1.02 per
    // step.
    float keep = std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

float fixedStep() {
    return Engine::hasCurrent() ? Engine::current().time().fixedDeltaTime : 0.02f;
}

// A frozen axis gets factor 0 and a free one 1; Bullet multiplies forces and impulses by it, so 0
// cancels motion on that axis.
btVector3 freezeFactor(std::uint32_t flags, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return {flags & x ? 0.0f : 1.0f, flags & y ? 0.0f : 1.0f, flags & z ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() : body_(std::make_unique<Body>()) {
    Body& b = *body_;
    b.component = this;
    // Bullet needs a shape even for a body without colliders, so this childless compound stands
    // in.
    b.empty = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, b.empty.get(),
                                                  btVector3(0, 0, 0));
    b.rb = std::make_unique<btRigidBody>(info);
    b.entry.object = b.rb.get();
    b.entry.body = &b;
    b.entry.moving = true;
    // Lets code that gets a bare Bullet object from a query or contact find its way back to the
    // entry, and from there to this component.
    b.rb->setUserPointer(&b.entry);
    applyMassAndFlags();
}

Rigidbody::~Rigidbody() {
    // Must run before body_ is destroyed, or the world would keep pointers into a freed body.
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    if (world_) return;
    if (PhysicsWorld* w = engine().system<PhysicsWorld>()) {
        w->addBody(*this);
    } else {
        static bool warned = false;
        if (!warned) log::warning("Rigidbody", "no PhysicsWorld in this engine; bodies stay still");
        warned = true;
    }
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::setMass(float kg) {
    // Written as a negated comparison so that NaN is refused too; the old mass then stays.
    if (!(kg > 0)) {
        log::warning("Rigidbody", "mass must be above 0 on " + gameObject().name());
        return;
    }
    mass_ = kg;
    if (world_)
        world_->bodyChanged(*this);
    else
        applyMassAndFlags();
}

void Rigidbody::setDrag(float drag) {
    // Negative drag becomes 0, and so does NaN, because std::max keeps its first argument when the
    // comparison fails.
    drag_ = std::max(0.0f, drag);
    applyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    applyDamping();
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    applyMassAndFlags();
    // A sleeping body is not integrated, so without this it would keep hanging or resting after
    // the switch.
    body_->rb->activate(true);
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (world_)
        world_->bodyChanged(*this);
    else
        applyMassAndFlags();
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    // Bits outside the freeze flags are dropped. The call below also wakes a non-kinematic body.
    constraints_ = flags & kFreezeAll;
    applyMassAndFlags();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::applyDamping() {
    float dt = fixedStep();
    body_->rb->setDamping(bulletDamping(drag_, dt), bulletDamping(angularDrag_, dt));
}

// Rebuilds the Bullet state that follows from mass, kinematic, gravity and constraint settings. It
// can be called repeatedly, since it derives everything from the members and not from earlier
// results.
void Rigidbody::applyMassAndFlags() {
    Body& b = *body_;
    btRigidBody& rb = *b.rb;
    // Both flags are cleared first because Bullet marks a body of mass 0 as static; a body leaving
    // kinematic mode must not keep that mark.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Kinematic bodies are moved from outside, so Bullet must not put them to sleep for lack
        // of velocity.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without colliders the inertia stays zero, which Bullet treats as infinite: torque then
        // causes no spin.
        if (!b.members.empty()) rb.getCollisionShape()->calculateLocalInertia(mass_, inertia);
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass_, inertia);
        // activate() cannot leave DISABLE_DEACTIVATION, so the state is forced; otherwise a body
        // that was once kinematic could never sleep again.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    int bodyFlags = rb.getFlags();
    if (useGravity_) {
        // While the flag is set, Bullet's world does not overwrite the body's own gravity.
        // setGravity() follows setMassProps() because Bullet turns the acceleration into a force
        // with the current mass.
        rb.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(world_ ? world_->gravity() : Vec3(0, -9.81f, 0)));
    } else {
        rb.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setLinearFactor(
        freezeFactor(constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    rb.setAngularFactor(
        freezeFactor(constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    b.entry.dynamic = !kinematic_;
    applyDamping();
}

Vec3 Rigidbody::velocity() const {
    return toOb(body_->rb->getLinearVelocity());
}

void Rigidbody::setVelocity(Vec3 v) {
    // Bullet does not apply the freeze factors to a directly assigned velocity, so frozen axes are
    // zeroed here.
    body_->rb->setLinearVelocity(toBt(v) * body_->rb->getLinearFactor());
    if (!v.x && !v.y && !v.z) return;  // zeroing must not wake a sleeping body
    body_->rb->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return toOb(body_->rb->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    body_->rb->setAngularVelocity(toBt(w) * body_->rb->getAngularFactor());
    if (!w.x && !w.y && !w.z) return;
    body_->rb->activate(true);
}

Vec3 Rigidbody::position() const {
    // In the world the simulated pose counts; outside it the Bullet transform may be stale, so the
    // component's transform answers.
    if (body_->inWorld) return toOb(body_->rb->getWorldTransform().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (body_->inWorld) return toOb(body_->rb->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::movePosition(Vec3 p) {
    transform().setPosition(p);
}

void Rigidbody::moveRotation(Quat q) {
    transform().setRotation(q);
}

// Force and acceleration add up in Bullet and act over the next step; impulse and velocityChange
// alter the velocity at once. On a 2 kg body, 10 as a force over a 0.02 s step adds 0.1 m/s, as an
// impulse 5 m/s.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& rb = *body_->rb;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::acceleration:
            rb.applyCentralForce(f * mass_);
            break;
        case ForceMode::impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::velocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& rb = *body_->rb;
    btVector3 f = toBt(force);
    // Bullet takes the point as an offset from the body's centre, not as a world position.
    btVector3 arm = toBt(point - position());
    switch (mode) {
        case ForceMode::force:
            rb.applyForce(f, arm);
            break;
        case ForceMode::acceleration:
            rb.applyForce(f * mass_, arm);
            break;
        case ForceMode::impulse:
            rb.applyImpulse(f, arm);
            break;
        case ForceMode::velocityChange:
            // Scaling by mass makes the linear velocity change equal f; the spin still depends on
            // the inertia.
            rb.applyImpulse(f * mass_, arm);
            break;
    }
    rb.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& rb = *body_->rb;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::force:
            rb.applyTorque(t);
            break;
        case ForceMode::acceleration:
            // Applied at once as one step's worth of spin, independent of inertia: 5 rad/s² at a
            // 0.02 s step adds 0.1 rad/s.
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  t * fixedStep() * rb.getAngularFactor());
            break;
        case ForceMode::impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::velocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 centre = this->position();
    float distance = glm::length(centre - position);
    if (radius > 0 && distance > radius) return;
    // Falls linearly from full strength at the centre to 0 at the radius. A radius of 0 or less
    // means no limit and no falloff.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without affecting the falloff. For a body 4 m to
    // the side and a modifier of 3, away is (4, 3, 0) and dir (0.8, 0.6, 0).
    Vec3 away = centre - (position - Vec3(0, upwardsModifier, 0));
    float len = glm::length(away);
    // A body right at the source has no direction to normalise, so it is pushed straight up.
    Vec3 dir = len > 1e-6f ? away / len : axis::up;
    addForce(dir * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const {
    return body_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (!kinematic_) body_->rb->activate(true);
}

void Rigidbody::sleep() {
    if (kinematic_) return;
    btRigidBody& rb = *body_->rb;
    // Cleared so that the body does not resume its old motion when something wakes it.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace ob
