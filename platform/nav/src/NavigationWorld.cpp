/*
 * Owns the navmesh and the Detour crowd that walks on it, and keeps game objects and crowd agents
 * in step. A bake drops the old crowd, query and mesh, gets tiles from memory, from disk or from a
 * fresh bake, starts a new crowd and places the known agents again. Each step first pushes moved
 * transforms and changed parameters into the crowd, then updates it, then writes positions and
 * headings back. Agents are held in reusable record slots, whose crowd index is -1 while they are
 * off the mesh. The step counter tells when a cached lookup or distance is out of date.
 */
#include "platform/nav/NavigationWorld.h"

#include <DetourCommon.h>

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <map>

#include "NavWorldImpl.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace ob {
namespace {

constexpr const char* kTag = "NavigationWorld";
// The node pool of the query used for planning; a search that uses it up returns the best route
// found so far.
constexpr int kQueryNodes = 2048;
// Caps both the polygons and the corners of a path, and sizes the fixed buffers for them. A longer
// route is cut off and so comes out as partial in plan().
constexpr int kMaxPathPolys = 256;
// Moves of the transform smaller than this are our own writes read back (metres).
constexpr float kExternalMoveEpsilon = 1e-3f;
constexpr float kMinTurnSpeed = 0.05f;  // m/s: slower agents keep their heading
// Velocity sampling per avoidance quality, low to high (divisions, rings, depth):
// cost grows with each, so most agents use the cheaper levels.
constexpr unsigned char kAvoidanceLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
// The coarse pattern of agents steered in reduced detail: one ring of five (six
// velocities tried, against eleven at the low quality). Far ahead of the camera an
// agent needs only to stay clear of the others, not to pick the best gap.
constexpr unsigned char kCoarseAvoidance[3] = {5, 1, 1};
// Slots 0 to 3 hold the quality levels, so this one must stay past them.
constexpr unsigned char kCoarseAvoidanceType = 4;  // the crowd's parameter slot

// Corners are packed x y z, and the leg from the start to the first corner counts. From (0,0,0)
// through (3,0,0) to (3,0,4) gives 3 + 4 = 7; no corners give 0.
float polylineLength(const Vec3& start, const float* corners, int count) {
    float length = 0;
    Vec3 prev = start;
    for (int i = 0; i < count; ++i) {
        const Vec3 c = toVec3(corners + i * 3);
        length += glm::distance(prev, c);
        prev = c;
    }
    return length;
}

// The key is padded to 16 hex digits, so 0x2a becomes 000000000000002a.nav. That is 20 characters
// and a terminator, which fits the buffer.
std::filesystem::path cacheFile(std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".nav", key);
    return DataDir::path() / "navcache" / name;
}

// Moves a refused cache file out of the way (kept for inspection, replacing an older
// refused one), so that a file that would fail again is never read again.
void setCacheAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // Deleting is the fallback when the rename fails. Both calls report through ec, so neither
    // throws in the middle of a bake.
    if (ec) std::filesystem::remove(file, ec);
}

}  // namespace

// ---- baking ------------------------------------------------------------------------

std::shared_ptr<const BakedNavMesh> NavigationWorld::Impl::loadOrBake(Scene& scene) {
    const NavGeometry geometry = gatherNavGeometry(scene);
    if (geometry.empty()) {
        log::info(kTag, "no geometry marked for navigation in scene \"" + scene.name() + "\"");
        return nullptr;
    }
    // The key covers the settings as well as the geometry, so changing either misses both caches
    // instead of returning a mesh built for something else.
    const std::uint64_t key = navCacheKey(geometry, settings);
    if (auto it = memoryCache.find(key); it != memoryCache.end()) {
        origin = NavMeshOrigin::memoryCache;
        return it->second;
    }
    const std::filesystem::path file = cacheFile(key);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and is set aside like a damaged file.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        std::string bytes, why;
        auto loaded = std::make_shared<BakedNavMesh>();
        // The file must be read, parsed and accepted by Detour in a trial build. The trial mesh is
        // thrown away, as bake() builds its own from the returned tiles. A reason still empty
        // after all that means Detour did the refusing.
        if (!readWholeFile(file, bytes, why))
            why = "cannot be read (" + why + ")";
        else if (readNavCache(bytes, key, *loaded, why) && createDetourNavMesh(*loaded)) {
            origin = NavMeshOrigin::diskCache;
            memoryCache[key] = loaded;
            return loaded;
        } else if (why.empty()) {
            why = "tiles refused";
        }
        setCacheAside(file);
        log::warning(kTag, "navmesh cache " + file.filename().string() + " " + why +
                               "; set aside as " + file.filename().string() + ".bad, baking again");
    }
    auto baked = bakeNavMesh(geometry, settings);
    if (!baked) return nullptr;
    origin = NavMeshOrigin::baked;
    memoryCache[key] = baked;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A failed write only costs a bake at the next launch; it logs itself.
    writeFileAtomically(file, writeNavCache(*baked, key), false, kTag);
    return baked;
}

// Needs navmesh to be set, as both the query and the crowd keep pointers into it. On failure all
// three are dropped together, so the rest of the code has only the crowd pointer to test.
void NavigationWorld::Impl::startCrowd() {
    query.reset(dtAllocNavMeshQuery());
    crowd.reset(dtAllocCrowd());
    // The largest agent radius the crowd is set up for, from which Detour sizes its neighbour
    // grid. An agent radius of 0.4 gives the floor of 1, and 0.8 gives 1.6.
    const float maxRadius = std::max(1.0f, settings.agentRadius * 2);
    if (!query || dtStatusFailed(query->init(navmesh.get(), kQueryNodes)) || !crowd ||
        !crowd->init(std::max(1, settings.maxAgents), maxRadius, navmesh.get())) {
        log::error(kTag, "cannot start the crowd; no navigation");
        query.reset();
        crowd.reset();
        navmesh.reset();
        return;
    }
    *crowd->getEditableFilter(0) = filter;
    // Starts from a copy of slot 0 so that fields not named here keep Detour's defaults. Slot 0 is
    // itself rewritten by the first call, which does no harm because the later calls set the same
    // four fields again.
    auto setPattern = [&](int slot, const unsigned char(&pattern)[3]) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = pattern[0];
        p.adaptiveRings = pattern[1];
        p.adaptiveDepth = pattern[2];
        crowd->setObstacleAvoidanceParams(slot, &p);
    };
    for (int i = 0; i < 4; ++i) setPattern(i, kAvoidanceLevels[i]);
    setPattern(kCoarseAvoidanceType, kCoarseAvoidance);
}

// Finds the closest walkable point inside a box around the given one. Detour reports success with
// a zero reference when the box holds no polygon, so both are tested. On failure ref is 0 and
// onMesh is left as it was.
bool NavigationWorld::Impl::nearest(Vec3 point, Vec3 halfExtents, dtPolyRef& ref,
                                    Vec3& onMesh) const {
    ref = 0;
    if (!query) return false;
    float pt[3];
    if (dtStatusFailed(query->findNearestPoly(v3(point), v3(halfExtents), &filter, &ref, pt)) ||
        !ref)
        return false;
    onMesh = toVec3(pt);
    return true;
}

// Answers repeated questions for the same point within a step from the last lookup, failures
// included. The search box is twice the one used to place agents, so a destination may lie further
// off the mesh than an agent. When this returns false, onMesh can hold an older result and must
// not be used.
bool NavigationWorld::Impl::nearestDestination(Vec3 point, dtPolyRef& ref, Vec3& onMesh) {
    DestinationLookup& last = lastDestination;
    if (last.step != stepCount || last.point != point) {
        last.point = point;
        last.step = stepCount;
        if (!nearest(point, settings.placementHalfExtents * 2.0f, last.ref, last.onMesh))
            last.ref = 0;
    }
    ref = last.ref;
    onMesh = last.onMesh;
    return ref != 0;
}

// ---- agents --------------------------------------------------------------------------

dtCrowdAgentParams NavigationWorld::Impl::paramsFor(const AgentRecord& r) const {
    const NavMeshAgent& a = *r.agent;
    dtCrowdAgentParams p{};
    p.radius = a.radius();
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    // A speed limit of zero makes the crowd slow the agent at its own acceleration and keep its
    // path. That is what braking relies on; a pinned agent also has its velocity cleared.
    p.maxSpeed = (r.pinned || r.braking) ? 0.0f : a.speed();
    // These ranges scale with the agent: a radius of 0.5 gives 15 m here, and a neighbour range of
    // 6 m in full, 2 m in reduced and 1.5 m in minimal detail.
    p.pathOptimizationRange = a.radius() * 30;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    AvoidanceQuality quality = a.avoidanceQuality();
    switch (r.detail) {
        case CrowdDetail::full:
            p.collisionQueryRange = a.radius() * 12;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION |
                            DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
            break;
        case CrowdDetail::reduced:
            p.collisionQueryRange = a.radius() * 4;
            p.updateFlags =
                DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
            break;
        case CrowdDetail::minimal:
            // Only neighbours close enough to touch, for the crowd's push apart.
            // Separation stays: it costs a pass over those few, and without it a far
            // group closes ranks and arrives as one tight pack.
            p.collisionQueryRange = a.radius() * 3;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
            quality = AvoidanceQuality::none;
            break;
    }
    // An agent that asked for no avoidance gets none at any detail level. In reduced detail the
    // coarse pattern replaces the chosen quality; otherwise the enum value less one is the slot,
    // so value 1 uses slot 0.
    if (quality != AvoidanceQuality::none) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = r.detail == CrowdDetail::reduced
                                      ? kCoarseAvoidanceType
                                      : static_cast<unsigned char>(static_cast<int>(quality) - 1);
    }
    return p;
}

// Picks the steering detail from the horizontal distance to the focus. Without a focus, or with
// fewer agents than minimumCrowd, it is full. Agents inside fullDistance get full detail even
// behind the focus; further out, reduced is only for those ahead, and the rest get minimal.
CrowdDetail NavigationWorld::Impl::detailFor(const AgentRecord& r, Vec3 position) const {
    if (!focus.set || agentsInCrowd < detailSettings.minimumCrowd) return CrowdDetail::full;
    Vec3 offset = position - focus.point;
    offset.y = 0;
    const float distance = glm::length(offset);
    // The level the agent has now reaches `hysteresis` past its limit, so an agent
    // walking along a limit does not switch every step.
    auto within = [&](float limit, CrowdDetail level) {
        // The comparison needs the enum to run from full to minimal. With a limit of 20 and a
        // hysteresis of 2, an agent now at full keeps it up to 22, while one at reduced must come
        // within 20 to gain it.
        return distance <= limit + (r.detail <= level ? detailSettings.hysteresis : 0.0f);
    };
    if (within(detailSettings.fullDistance, CrowdDetail::full)) return CrowdDetail::full;
    // A zero forward makes the product 0, so no agent counts as behind when the focus has no
    // direction.
    const bool behind = glm::dot(offset, focus.forward) < 0;
    if (!behind && within(detailSettings.reducedDistance, CrowdDetail::reduced))
        return CrowdDetail::reduced;
    return CrowdDetail::minimal;
}

// Puts the agent into the crowd at the nearest mesh point, leaving its old place there first. The
// position is on the ground, with the base offset already taken off. When no polygon is near or
// the crowd is full, the agent ends up outside the crowd with index -1, its target still
// remembered. Each warning is given once: the off-mesh one again after a successful placing, the
// full one after a new bake.
void NavigationWorld::Impl::place(AgentRecord& r, Vec3 position) {
    leaveCrowd(r);
    if (!crowd) return;
    dtPolyRef ref = 0;
    Vec3 onMesh{0};
    if (!nearest(position, settings.placementHalfExtents, ref, onMesh)) {
        if (!r.warnedOffMesh)
            log::warning(kTag, r.agent->gameObject().name() +
                                   " is not close enough to the navmesh; it waits for a warp");
        r.warnedOffMesh = true;
        return;
    }
    const dtCrowdAgentParams params = paramsFor(r);
    r.crowdIndex = crowd->addAgent(v3(onMesh), &params);
    if (r.crowdIndex < 0) {
        if (!warnedFull)
            log::error(kTag, "the crowd is full (" + std::to_string(settings.maxAgents) +
                                 " agents); more agents stand still");
        warnedFull = true;
        return;
    }
    r.warnedOffMesh = false;
    r.paramsDirty = false;
    // The distance cached for this step belongs to the old position.
    r.remainingStep = std::numeric_limits<std::uint64_t>::max();
    writeTransform(r);
    // A newly added crowd agent has no corridor, so a remembered target has to be asked for again.
    if (r.hasTarget) requestTarget(r);
}

// The index is cleared even when there is no crowd, so crowdAgent() cannot hand out a place that
// now belongs to another agent.
void NavigationWorld::Impl::leaveCrowd(AgentRecord& r) {
    if (r.crowdIndex >= 0 && crowd) crowd->removeAgent(r.crowdIndex);
    r.crowdIndex = -1;
}

// Looks the target point up again instead of keeping a polygon reference, since references from
// before a bake do not fit the new mesh. If no polygon is near, the target stays set but the crowd
// gets no request.
void NavigationWorld::Impl::requestTarget(AgentRecord& r) {
    dtPolyRef ref = 0;
    Vec3 onMesh{0};
    if (r.crowdIndex < 0 || !nearestDestination(r.target, ref, onMesh)) return;
    crowd->requestMoveTarget(r.crowdIndex, ref, v3(onMesh));
    r.plannedTarget = onMesh;
}

void NavigationWorld::Impl::writeTransform(AgentRecord& r, const Quat* rotation) {
    const dtCrowdAgent* ag = crowdAgent(r);
    if (!ag) return;
    Transform& t = r.agent->transform();
    // With position updates off, game code moves the object, so only the rotation is written and
    // lastWritten stays as it is.
    if (!r.agent->updatePosition()) {
        if (rotation) t.setRotation(*rotation);
        return;
    }
    const Vec3 p = toVec3(ag->npos) + Vec3(0, r.agent->baseOffset(), 0);
    // One write: the agent's subtree (a whole rig) is invalidated once.
    if (rotation)
        t.setPositionAndRotation(p, *rotation);
    else
        t.setPosition(p);
    // syncBeforeStep() compares the transform with this value. Without it, the agent's own
    // movement would look like a move by game code, and it would be taken out and placed again,
    // losing its corridor.
    r.lastWritten = p;
}

// Brings one agent's crowd state up to date before the crowd moves: first a jump made by game
// code, then braking, stopping and detail level, and last the parameters if one of these changed.
void NavigationWorld::Impl::syncBeforeStep(AgentRecord& r) {
    dtCrowdAgent* ag = crowdAgent(r);
    if (!ag) return;
    NavMeshAgent& a = *r.agent;
    if (a.updatePosition()) {
        const Vec3 now = a.transform().position();
        if (glm::distance(now, r.lastWritten) > kExternalMoveEpsilon) {
            // Game code moved the object: the agent follows it there.
            place(r, now - Vec3(0, a.baseOffset(), 0));
            // The agent may have a new place in the crowd after place(), or none, so the old
            // pointer is no longer usable.
            ag = crowdAgent(r);
            if (!ag) return;
        }
    }
    // The crowd keeps only the next few corners. The end flag on the last one shows that they
    // reach the end of the path, so their length is the true distance left.
    const bool nearEnd =
        ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    // Brake early enough to come to rest at the stopping distance: v² / 2a metres.
    const float speedNow = dtVlen(ag->vel);
    // At 4 m/s with an acceleration of 8, this is 16 / 16 = 1 m; with a stopping distance of 0.5
    // the agent then brakes 1.5 m before the end. Zero acceleration would divide by zero, so it
    // gives no braking distance.
    const float brakingDistance =
        a.acceleration() > 0 ? speedNow * speedNow / (2 * a.acceleration()) : 0.0f;
    const bool braking = r.hasTarget && a.stoppingDistance() > 0 && nearEnd &&
                         ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                         polylineLength(toVec3(ag->npos), ag->cornerVerts, ag->ncorners) <=
                             a.stoppingDistance() + brakingDistance;
    const bool pinned = a.isStopped() || a.speed() <= 0;
    const CrowdDetail detail = detailFor(r, toVec3(ag->npos));
    // Compared with the last step so that the crowd gets new parameters only on a change. Setters
    // raise the same flag, and it is cleared once the parameters are handed over.
    if (braking != r.braking || pinned != r.pinned || detail != r.detail) r.paramsDirty = true;
    r.braking = braking;
    r.pinned = pinned;
    r.detail = detail;
    if (r.paramsDirty) {
        const dtCrowdAgentParams params = paramsFor(r);
        crowd->updateAgentParameters(r.crowdIndex, &params);
        r.paramsDirty = false;
    }
    if (pinned) {
        // Noted before the update, so that syncAfterStep() can undo a push from neighbours.
        r.pinnedAt = toVec3(ag->npos);
        dtVset(ag->vel, 0, 0, 0);
    }
}

void NavigationWorld::Impl::syncAfterStep(AgentRecord& r, float dt) {
    dtCrowdAgent* ag = crowdAgent(r);
    if (!ag) return;
    NavMeshAgent& a = *r.agent;
    if (r.pinned) {
        // Neighbours pushing a standing agent do not move it.
        if (dtVdistSqr(ag->npos, v3(r.pinnedAt)) > 0) {
            // The agent goes back through the corridor, not just by copying the position, so that
            // the path still starts at the polygon it stands on.
            ag->corridor.movePosition(v3(r.pinnedAt), query.get(), &filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
        }
        dtVset(ag->vel, 0, 0, 0);
    }
    // Height is left out so that the object turns about the vertical and does not tilt on slopes.
    const Vec3 heading(ag->vel[0], 0, ag->vel[2]);
    if (!a.updateRotation() || a.angularSpeed() <= 0 || glm::length(heading) < kMinTurnSpeed)
        return writeTransform(r);
    // Turns by at most the angular speed times the step: at 120 per second and a step of 0.02,
    // that is 2.4.
    const Quat turned =
        rotateTowards(a.transform().rotation(), lookRotation(heading), a.angularSpeed() * dt);
    writeTransform(r, &turned);
}

// Gives the path length left to the target. Without a target or a crowd agent it is 0; while a
// search is pending it is the straight line to the target; with no valid path it is infinity.
// Otherwise the length is worked out once per step and kept, until a new destination or a new
// placing drops it.
float NavigationWorld::Impl::remainingDistance(AgentRecord& r) {
    const dtCrowdAgent* ag = crowdAgent(r);
    if (!ag || !r.hasTarget) return 0;
    const Vec3 pos = toVec3(ag->npos);
    if (navTargetPending(*ag)) return glm::distance(pos, r.target);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    if (r.remainingStep == stepCount) return r.remaining;
    const bool endInCorners =
        ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    // The cheapest source comes first: the crowd's own corners if they reach the end, then those
    // corners joined to the stored tail, and a walk along the whole corridor only when neither
    // serves.
    if (endInCorners)
        r.remaining = polylineLength(pos, ag->cornerVerts, ag->ncorners);
    else if (!remainingFromTail(r, *ag))
        walkCorridor(r, *ag);  // the crowd keeps only the next few corners
    r.remainingStep = stepCount;
    return r.remaining;
}

// The crowd's own corners, then the rest of the path as last walked: valid while the
// corridor leads to the same end and the crowd's last corner is one of the path's.
bool NavigationWorld::Impl::remainingFromTail(AgentRecord& r, const dtCrowdAgent& ag) const {
    const AgentRecord::PathTail& tail = r.tail;
    // An end that moved (a chased target) is walked again: estimating the new last
    // leg changes what the chasers decide near their target.
    if (ag.ncorners == 0 || tail.corners.empty() || tail.lastPoly != ag.corridor.getLastPoly() ||
        tail.end != toVec3(ag.corridor.getTarget()))
        return false;
    const float* lastCorner = ag.cornerVerts + (ag.ncorners - 1) * 3;
    constexpr float kSameCorner = 1e-6f;  // m²
    // The tail is stored from the end of the path backwards, with fromCorner at matching indices.
    // If the crowd's corners measure 5 m and the last of them matches a stored corner 12 m from
    // the end, the answer is 17 m. The tolerance of 1e-6 square metres is 1 mm.
    for (std::size_t i = 0; i < tail.corners.size(); ++i) {
        if (dtVdistSqr(v3(tail.corners[i]), lastCorner) > kSameCorner) continue;
        r.remaining =
            polylineLength(toVec3(ag.npos), ag.cornerVerts, ag.ncorners) + tail.fromCorner[i];
        return true;
    }
    return false;
}

// Walks the whole corridor, stores its corners as the new tail and sets the remaining distance.
// The static buffer stays off the stack but is shared between calls, so two threads must not run
// this at once.
void NavigationWorld::Impl::walkCorridor(AgentRecord& r, const dtCrowdAgent& ag) {
    static float corners[kMaxPathPolys * 3];
    int count = 0;
    const Vec3 end = toVec3(ag.corridor.getTarget());
    query->findStraightPath(ag.npos, v3(end), ag.corridor.getPath(), ag.corridor.getPathCount(),
                            corners, nullptr, nullptr, &count, kMaxPathPolys);
    AgentRecord::PathTail& tail = r.tail;
    tail.lastPoly = ag.corridor.getLastPoly();
    tail.end = end;
    tail.corners.clear();
    tail.fromCorner.clear();
    // From the far end back: each corner's share of the path to the end.
    float toEnd = count > 0 ? glm::distance(toVec3(corners + (count - 1) * 3), end) : 0.0f;
    // For corners A, B, C with A to B 3 m, B to C 4 m and C at the end, this stores C with 0, B
    // with 4 and A with 7. toEnd starts above zero if the corner list stops short of the end.
    for (int i = count - 1; i >= 0; --i) {
        const Vec3 c = toVec3(corners + i * 3);
        if (i < count - 1) toEnd += glm::distance(c, toVec3(corners + (i + 1) * 3));
        tail.corners.push_back(c);
        tail.fromCorner.push_back(toEnd);
    }
    const Vec3 pos = toVec3(ag.npos);
    // The last entry stored is the path's first corner, so its share plus the way to it is the
    // whole length.
    r.remaining = count > 0 ? glm::distance(pos, tail.corners.back()) + tail.fromCorner.back() : 0;
}

// Plans a route without touching the crowd or any agent. The start must lie within the placement
// box and the end within one twice that size. On failure out stays empty, since corners are added
// only after both Detour calls succeed.
bool NavigationWorld::Impl::plan(Vec3 from, Vec3 to, NavPath& out) const {
    out.clear();
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start{0}, end{0};
    if (!nearest(from, settings.placementHalfExtents, startRef, start) ||
        !nearest(to, settings.placementHalfExtents * 2.0f, endRef, end))
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(query->findPath(startRef, endRef, v3(start), v3(end), &filter, polys,
                                       &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    // When the end cannot be reached, Detour returns the route to the polygon nearest to it. The
    // end point is then moved onto that last polygon, so that the corners stop where the route
    // does.
    const bool partial = polys[npolys - 1] != endRef;
    if (partial) {
        float closest[3];
        if (dtStatusSucceed(
                query->closestPointOnPoly(polys[npolys - 1], v3(end), closest, nullptr)))
            end = toVec3(closest);
    }
    float corners[kMaxPathPolys * 3];
    int count = 0;
    if (dtStatusFailed(query->findStraightPath(v3(start), v3(end), polys, npolys, corners, nullptr,
                                               nullptr, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    for (int i = 0; i < count; ++i) out.corners.push_back(toVec3(corners + i * 3));
    out.status = partial ? NavPathStatus::partial : NavPathStatus::complete;
    return true;
}

// Reuses the slot freed last, or grows the vector. Growing can move the records, so references to
// them must not be held across this call; agents keep the slot number instead.
int NavigationWorld::Impl::addRecord(NavMeshAgent& agent) {
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(records.size());
        records.emplace_back();
    }
    records[static_cast<std::size_t>(slot)] = AgentRecord{};
    records[static_cast<std::size_t>(slot)].agent = &agent;
    return slot;
}

// Emptied, not erased, because other agents' slot numbers are indices into the same vector. The
// null agent pointer marks the slot as free for the loops over the records.
void NavigationWorld::Impl::removeRecord(int slot) {
    AgentRecord& r = records[static_cast<std::size_t>(slot)];
    leaveCrowd(r);
    r = AgentRecord{};
    freeSlots.push_back(slot);
}

// ---- the service -------------------------------------------------------------------

NavigationWorld::NavigationWorld(NavBakeSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
}

// Agents may outlive the service. With the pointer cleared, their record() gives null, and
// disabling them later does not touch freed memory.
NavigationWorld::~NavigationWorld() {
    for (AgentRecord& r : impl_->records)
        if (r.agent) r.agent->world_ = nullptr;
}

const NavBakeSettings& NavigationWorld::settings() const {
    return impl_->settings;
}

// Does not rebuild by itself: the mesh and the crowd's size follow at the next bake. The placement
// box is read at each lookup and so changes at once.
void NavigationWorld::setSettings(const NavBakeSettings& settings) {
    impl_->settings = settings;
}

void NavigationWorld::bake(Scene& scene) {
    Impl& m = *impl_;
    // Cleared while the crowd is torn down, as these indices would mean other agents, or none, in
    // the next one. Crowd and query go before the mesh they point into.
    for (AgentRecord& r : m.records) r.crowdIndex = -1;  // the old crowd goes with its mesh
    m.crowd.reset();
    m.query.reset();
    m.navmesh.reset();
    m.origin = NavMeshOrigin::none;
    m.warnedFull = false;
    // The step counter does not advance here, so an old lookup could still match and return a
    // polygon reference from the previous mesh.
    m.lastDestination = {};
    auto baked = m.loadOrBake(scene);
    if (!baked) {
        m.origin = NavMeshOrigin::none;
        return;
    }
    m.navmesh = createDetourNavMesh(*baked);
    if (!m.navmesh) {
        log::error(kTag, "Detour refused the baked navmesh; no navigation");
        m.origin = NavMeshOrigin::none;
        return;
    }
    m.startCrowd();
    // Records keep their targets over a bake, so place() also sends each agent back on its way.
    for (AgentRecord& r : m.records)
        if (r.agent)
            m.place(r, r.agent->transform().position() - Vec3(0, r.agent->baseOffset(), 0));
}

// startCrowd() keeps the crowd only when the mesh and the query are in place as well, so this one
// pointer answers for all three.
bool NavigationWorld::hasNavMesh() const {
    return impl_->crowd != nullptr;
}

NavMeshOrigin NavigationWorld::lastOrigin() const {
    return impl_->origin;
}

// The running navmesh holds its own copies of the tiles, so navigation goes on; the next bake
// looks on disk first.
void NavigationWorld::clearMemoryCache() {
    impl_->memoryCache.clear();
}

bool NavigationWorld::samplePosition(Vec3 point, float maxDistance, NavMeshHit& out) const {
    out = NavMeshHit{};
    // Written as a negated test so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return false;
    dtPolyRef ref = 0;
    Vec3 onMesh{0};
    if (!impl_->nearest(point, Vec3(maxDistance), ref, onMesh)) return false;
    const float d = glm::distance(point, onMesh);
    // The search box is a cube whose corners lie further off than maxDistance. With a limit of 2,
    // a point 1.5 m away along both x and z is 2.12 m off and is refused here.
    if (d > maxDistance) return false;
    out = {onMesh, d, true};
    return true;
}

bool NavigationWorld::calculatePath(Vec3 from, Vec3 to, NavPath& out) const {
    return impl_->plan(from, to, out);
}

// The counter goes up first, which retires the distances and the destination lookup of the step
// before. The crowd is counted before the first sync, because detailFor() compares that count with
// minimumCrowd. All agents are synced before the update, so that it sees their changes together.
// Does nothing without a crowd or when dt is not positive.
void NavigationWorld::step(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0) return;
    ++m.stepCount;
    m.agentsInCrowd = 0;
    for (const AgentRecord& r : m.records) m.agentsInCrowd += r.crowdIndex >= 0 ? 1 : 0;
    for (AgentRecord& r : m.records)
        if (r.agent) m.syncBeforeStep(r);
    m.crowd->update(dt, nullptr);
    for (AgentRecord& r : m.records)
        if (r.agent) m.syncAfterStep(r, dt);
}

void NavigationWorld::setDetailFocus(Vec3 point, Vec3 forward) {
    DetailFocus& f = impl_->focus;
    f.set = true;
    f.point = point;
    forward.y = 0;
    const float length = glm::length(forward);
    // A direction that is almost vertical has no usable horizontal part; zero then means that no
    // side counts as behind.
    f.forward = length > 1e-4f ? forward / length : Vec3(0);
}

void NavigationWorld::clearDetailFocus() {
    impl_->focus = {};
}

const CrowdDetailSettings& NavigationWorld::detailSettings() const {
    return impl_->detailSettings;
}

void NavigationWorld::setDetailSettings(const CrowdDetailSettings& settings) {
    impl_->detailSettings = settings;
}

// An agent outside the crowd reports full, whatever level its record last had.
CrowdDetail NavigationWorld::detailOf(const NavMeshAgent& agent) const {
    const AgentRecord* r = agent.record();
    return r && r->crowdIndex >= 0 ? r->detail : CrowdDetail::full;
}

// Counts enabled agents by their records, including those waiting off the mesh, unlike
// agentsInCrowd.
int NavigationWorld::agentCount() const {
    int n = 0;
    for (const AgentRecord& r : impl_->records) n += r.agent ? 1 : 0;
    return n;
}

int NavigationWorld::velocitySamples() const {
    return impl_->crowd ? impl_->crowd->getVelocitySampleCount() : 0;
}

void NavigationWorld::onSceneActivated(Scene& scene) {
    bake(scene);
}

void NavigationWorld::onPhysicsStep(float dt) {
    step(dt);
}

}  // namespace ob
