/*
 * Connects a game object to its agent in the crowd: requests act on the navigation world's record
 * for this agent, and queries read back what Detour last computed. Enabling takes a record slot
 * and disabling gives it back; without a record, queries fall back to the transform or to empty
 * answers. Parameter setters store the value and mark the record dirty, and the world hands it to
 * the crowd before its next step. Positions given to the crowd have the base offset taken off, and
 * positions read back have it added.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include "NavWorldImpl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {

// Looks the record up by slot on each call, since the world's vector may move its records when it
// grows. Null while the agent is disabled or once the world is gone, so callers test it first.
AgentRecord* NavMeshAgent::record() const {
    if (!world_ || slot_ < 0) return nullptr;
    return &world_->impl_->records[static_cast<std::size_t>(slot_)];
}

void NavMeshAgent::paramsChanged() {
    if (AgentRecord* r = record()) r->paramsDirty = true;
}

void NavMeshAgent::onEnable() {
    NavigationWorld* world = engine().system<NavigationWorld>();
    if (!world) {
        log::error("NavMeshAgent",
                   gameObject().name() + ": no NavigationWorld; the agent stays put");
        return;
    }
    world_ = world;
    slot_ = world->impl_->addRecord(*this);
    AgentRecord& r = *record();
    world->impl_->place(r, transform().position() - Vec3(0, baseOffset_, 0));
}

void NavMeshAgent::onDisable() {
    if (record()) world_->impl_->removeRecord(slot_);
    world_ = nullptr;
    slot_ = -1;
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    speed_ = std::max(0.0f, metresPerSecond);
    paramsChanged();
}

void NavMeshAgent::setAcceleration(float metresPerSecondSquared) {
    acceleration_ = std::max(0.0f, metresPerSecondSquared);
    paramsChanged();
}

void NavMeshAgent::setRadius(float metres) {
    radius_ = std::max(0.01f, metres);
    paramsChanged();
}

void NavMeshAgent::setHeight(float metres) {
    height_ = std::max(0.01f, metres);
    paramsChanged();
}

void NavMeshAgent::setAvoidanceQuality(AvoidanceQuality quality) {
    avoidance_ = quality;
    paramsChanged();
}

void NavMeshAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    paramsChanged();
}

void NavMeshAgent::setUpdatePosition(bool on) {
    if (on == updatePosition_) return;
    updatePosition_ = on;
    // Brings the object to where the crowd has the agent. If game code moved the object meanwhile,
    // the next step would otherwise take that for a jump and place the agent there.
    if (AgentRecord* r = record(); r && on) world_->impl_->writeTransform(*r);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    AgentRecord* r = record();
    if (!r || !isActiveAndEnabled()) return false;
    NavigationWorld::Impl& w = *world_->impl_;
    dtCrowdAgent* ag = w.crowdAgent(*r);
    dtPolyRef ref = 0;
    Vec3 onMesh{0};
    if (!ag || !w.nearestDestination(target, ref, onMesh)) return false;
    // Measured from the last full plan, not from the previous call, so small moves add up: a
    // target moving 0.4 m per call is slid three times (1.2 m) and planned again at the fourth
    // (1.6 m).
    const bool nearPlan = r->hasTarget && glm::distance(onMesh, r->plannedTarget) < kNavSlideLimit;
    r->hasTarget = true;
    r->target = onMesh;
    r->remainingStep = std::numeric_limits<std::uint64_t>::max();
    // A chased target moves a little every step. Planning again each time would
    // restart the crowd's queued search, so far agents would never get a path:
    // a search in flight is left to finish (the agent follows its old path
    // meanwhile), a complete path near the last plan has its end slid along the
    // mesh, and a partial one is left to the crowd, which replans it itself.
    if (navTargetPending(*ag)) return true;
    if (nearPlan && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        if (ag->partial) return true;
        // The slide can stop at a wall, so the corridor's end is compared with the wanted point:
        // more than 1 cm off on the ground plane (1e-4 square metres) falls through to a full
        // plan.
        if (ag->corridor.moveTargetPosition(v3(onMesh), w.query.get(), &w.filter) &&
            dtVdist2DSqr(ag->corridor.getTarget(), v3(onMesh)) < 1e-4f) {
            // The crowd checks its own copy of the target against the mesh, so that copy must
            // follow the corridor's new end.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            return true;
        }
    }
    w.crowd->requestMoveTarget(r->crowdIndex, ref, v3(onMesh));
    r->plannedTarget = onMesh;
    return true;
}

Vec3 NavMeshAgent::destination() const {
    if (AgentRecord* r = record(); r && r->hasTarget) return r->target;
    return transform().position();
}

bool NavMeshAgent::hasPath() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    if (!ag || !r->hasTarget) return false;
    // While a new plan is searched the agent keeps following its previous one.
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
           (navTargetPending(*ag) && ag->ncorners > 0);
}

bool NavMeshAgent::pathPending() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    return ag && r->hasTarget && navTargetPending(*ag);
}

float NavMeshAgent::remainingDistance() const {
    AgentRecord* r = record();
    return r ? world_->impl_->remainingDistance(*r) : 0.0f;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    // A pending search counts as invalid even while the old path is still followed. hasPath() also
    // guarantees the record and the crowd agent used below.
    if (!hasPath() || pathPending()) return NavPathStatus::invalid;
    return world_->impl_->crowdAgent(*record())->partial ? NavPathStatus::partial
                                                         : NavPathStatus::complete;
}

void NavMeshAgent::resetPath() {
    AgentRecord* r = record();
    if (!r) return;
    if (r->crowdIndex >= 0) world_->impl_->crowd->resetMoveTarget(r->crowdIndex);
    // With the flag left set, place() would ask for the old target again after the next bake or
    // jump.
    r->hasTarget = false;
}

bool NavMeshAgent::warp(Vec3 position) {
    AgentRecord* r = record();
    if (!r || !isActiveAndEnabled()) return false;
    NavigationWorld::Impl& w = *world_->impl_;
    dtPolyRef ref = 0;
    Vec3 onMesh{0};
    // Tested before place(), which takes the agent out of the crowd first: a warp to a point off
    // the mesh leaves the agent where it was.
    if (!w.nearest(position - Vec3(0, baseOffset_, 0), w.settings.placementHalfExtents, ref,
                   onMesh))
        return false;
    w.place(*r, onMesh);
    return r->crowdIndex >= 0;
}

bool NavMeshAgent::calculatePath(Vec3 target, NavPath& out) const {
    out.clear();
    if (!record() || !isActiveAndEnabled() || !isOnNavMesh()) return false;
    return world_->impl_->plan(nextPosition() - Vec3(0, baseOffset_, 0), target, out);
}

bool NavMeshAgent::isOnNavMesh() const {
    AgentRecord* r = record();
    return r && world_->impl_->crowdAgent(*r) != nullptr;
}

Vec3 NavMeshAgent::nextPosition() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    return ag ? toVec3(ag->npos) + Vec3(0, baseOffset_, 0) : transform().position();
}

void NavMeshAgent::setNextPosition(Vec3 position) {
    AgentRecord* r = record();
    NavigationWorld::Impl* w = r ? world_->impl_.get() : nullptr;
    dtCrowdAgent* ag = w ? w->crowdAgent(*r) : nullptr;
    if (!ag) return;
    // Goes through the corridor so that its first polygon stays the one under the agent. The move
    // slides along the mesh and may end short of the point asked for.
    ag->corridor.movePosition(v3(position - Vec3(0, baseOffset_, 0)), w->query.get(), &w->filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
    w->writeTransform(*r);
}

Vec3 NavMeshAgent::velocity() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    return ag ? toVec3(ag->vel) : Vec3{0};
}

Vec3 NavMeshAgent::desiredVelocity() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    return ag ? toVec3(ag->dvel) : Vec3{0};
}

Vec3 NavMeshAgent::steeringTarget() const {
    AgentRecord* r = record();
    const dtCrowdAgent* ag = r ? world_->impl_->crowdAgent(*r) : nullptr;
    if (!ag || !r->hasTarget || ag->ncorners == 0) return nextPosition();
    return toVec3(ag->cornerVerts);
}

}  // namespace ob
