#pragma once
// An object that walks the navmesh: it plans paths to its destination and is
// steered by the crowd of the scene's NavigationWorld, so agents avoid one another.
//
// The agent moves its object's transform every physics step (0.02 s of game
// time, none at time scale 0): x and z follow the steering, y follows the
// mesh (plus baseOffset), and the yaw turns toward the direction of travel at
// angularSpeed. With updatePosition off the agent still simulates (nextPosition)
// but leaves the transform alone. Moving the transform from outside while
// updatePosition is on places the agent there, as a warp would.
//
// A disabled agent (or one on an inactive object) leaves the crowd: it neither
// moves nor plans, and forgets its path. An agent whose speed is 0, or that is
// stopped, stands still but keeps its path.
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavTypes.h"

namespace ob {

class NavigationWorld;
struct AgentRecord;

class NavMeshAgent : public Component {
  public:
    // ---- settings (metres, seconds, degrees) ----
    float speed() const { return speed_; }  // top speed, m/s
    void setSpeed(float metresPerSecond);
    float angularSpeed() const { return angularSpeed_; }  // turn rate, deg/s
    void setAngularSpeed(float degreesPerSecond) {
        angularSpeed_ = std::max(0.0f, degreesPerSecond);
    }
    float acceleration() const { return acceleration_; }  // m/s²
    void setAcceleration(float metresPerSecondSquared);
    // The agent brakes and holds once its remaining distance is within this.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = std::max(0.0f, metres); }
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    // Height of the object's pivot above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float metres) { baseOffset_ = metres; }
    AvoidanceQuality avoidanceQuality() const { return avoidance_; }
    void setAvoidanceQuality(AvoidanceQuality quality);
    bool updatePosition() const { return updatePosition_; }
    // Turning it back on moves the transform to nextPosition.
    void setUpdatePosition(bool on);
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }

    // ---- movement ----
    // Plans toward the navmesh point nearest `target`. False (and nothing
    // changes) when the agent is disabled, off the mesh, or no mesh point is near.
    bool setDestination(Vec3 target);
    // The destination on the mesh last accepted (the agent's position when it has none).
    Vec3 destination() const;
    // True while it has a path to follow (the previous one while a new one is searched).
    bool hasPath() const;
    // True while the path to a new destination is still being computed.
    bool pathPending() const;
    // Length of the current path from the agent to its end (the reachable end
    // when partial); the straight-line distance while the path is pending; 0 with no path.
    float remainingDistance() const;
    // Of the path being followed; invalid while none or while a new one is searched.
    NavPathStatus pathStatus() const;
    // Drops the path; the agent slows to a halt.
    void resetPath();
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    // Moves the agent to the mesh point nearest `position` at once, keeping
    // its destination. False (nothing moves) when no mesh point is near.
    bool warp(Vec3 position);
    // Plans a path from the agent to `target` without following it.
    bool calculatePath(Vec3 target, NavPath& out) const;

    // ---- state ----
    bool isOnNavMesh() const;
    // The simulated position (the transform's, when updatePosition is on).
    Vec3 nextPosition() const;
    // Moves the simulated position along the mesh toward `position`.
    void setNextPosition(Vec3 position);
    Vec3 velocity() const;         // m/s, world space
    Vec3 desiredVelocity() const;  // where the path wants to go, m/s
    // The next corner the agent steers to (its position when it has none).
    Vec3 steeringTarget() const;

    // Lifecycle: joins and leaves the crowd.
    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavigationWorld;
    // The world's simulation record of this agent; null while not registered.
    AgentRecord* record() const;
    void paramsChanged();

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    AvoidanceQuality avoidance_ = AvoidanceQuality::low;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool stopped_ = false;
    NavigationWorld* world_ = nullptr;  // set while registered
    int slot_ = -1;                     // the world's record for this agent
};

}  // namespace ob
