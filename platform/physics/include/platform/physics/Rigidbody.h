#pragma once
// A simulated body. Colliders on its object and on descendants (up to the next
// body below) make up its shape; its object's transform follows the simulation
// after every physics step, and moving the transform from code teleports it.
//
// Forces added with ForceMode::force or ::acceleration act over the next
// physics step and are then cleared; impulses and velocity changes act at once.
// A kinematic body is moved only by its transform (or movePosition/moveRotation)
// and pushes dynamic bodies without being pushed. Disabling or destroying the
// component removes the body from the world; its colliders then act as static
// colliders of their objects.
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {

class PhysicsWorld;
namespace physics_detail {
struct Body;
struct Access;
}  // namespace physics_detail

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; values at or below 0 are refused (logged) and keep the old mass.
    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag, 1/s: each step the velocity is divided by (1 + drag × dt).
    float drag() const { return drag_; }
    void setDrag(float drag);
    // The same for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t flags);
    // Shorthand for setting or clearing kFreezeRotation.
    void setFreezeRotation(bool freeze);

    // World velocity of the body's origin, m/s.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // World angular velocity, rad/s.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // The body's pose as the simulation holds it (equal to the transform after a step).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body and its transform (a teleport for dynamic bodies; kinematic
    // bodies reach the pose in the next step and push what is in the way).
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    void addForce(Vec3 force, ForceMode mode = ForceMode::force);
    // `force` in the body's local axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::force);
    // Applied at a world point, so it also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::force);
    // Torque in N·m (or its equivalents in the other modes), world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::force);
    // A push away from `position`: magnitude `force` × (1 − d / radius) where d is
    // the distance from `position` to the body's origin (nothing beyond the
    // radius; radius 0 means no falloff). The direction runs from `position`
    // lowered by `upwardsModifier` metres to the body, so a positive modifier
    // lifts the body.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

  private:
    friend struct physics_detail::Access;
    void applyMassAndFlags();
    void applyDamping();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = kConstraintNone;
    std::unique_ptr<physics_detail::Body> body_;
    PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace ob
