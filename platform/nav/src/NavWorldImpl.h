#pragma once
// Internal: the navigation service's state, shared by NavigationWorld and
// NavMeshAgent sources. Detour types stay inside the nav library.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "NavBake.h"
#include "platform/nav/NavigationWorld.h"

namespace ob {

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// A destination that moved less than this from where the path was last planned
// slides the path's end along the mesh instead of planning again (metres).
inline constexpr float kNavSlideLimit = 1.5f;

inline bool navTargetPending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

inline const float* v3(const Vec3& v) {
    return &v.x;
}
inline Vec3 toVec3(const float* f) {
    return {f[0], f[1], f[2]};
}

struct AgentRecord {
    NavMeshAgent* agent = nullptr;
    int crowdIndex = -1;  // -1: not on the mesh
    bool hasTarget = false;
    Vec3 target{0};         // the destination on the mesh
    Vec3 plannedTarget{0};  // where the last full plan aimed
    Vec3 lastWritten{0};    // transform position the agent last set
    Vec3 pinnedAt{0};       // where a stopped agent is held during a step
    bool paramsDirty = true;
    bool braking = false;  // within stopping distance of the path's end
    bool pinned = false;
    bool warnedOffMesh = false;
    CrowdDetail detail = CrowdDetail::full;
    std::uint64_t remainingStep = std::numeric_limits<std::uint64_t>::max();
    float remaining = 0;
    // The whole path's corners past the crowd's few, kept from the last walk of the
    // corridor: the remaining distance sums them until the corridor changes.
    struct PathTail {
        dtPolyRef lastPoly = 0;
        Vec3 end{0};
        std::vector<Vec3> corners;      // the straight path, start excluded
        std::vector<float> fromCorner;  // path length from each corner to the end
    } tail;
};

// Where agents' steering detail is measured from.
struct DetailFocus {
    bool set = false;
    Vec3 point{0};
    Vec3 forward{0};  // horizontal unit vector, or zero
};

struct NavigationWorld::Impl {
    NavBakeSettings settings;
    std::map<std::uint64_t, std::shared_ptr<const BakedNavMesh>> memoryCache;
    NavMeshOrigin origin = NavMeshOrigin::none;
    DetourNavMeshPtr navmesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<AgentRecord> records;
    std::vector<int> freeSlots;
    std::uint64_t stepCount = 0;
    bool warnedFull = false;
    CrowdDetailSettings detailSettings;
    DetailFocus focus;
    int agentsInCrowd = 0;  // counted at the start of each step
    // This step's full-detail limit (metres), and the distances to the focus of
    // the agents inside fullDistance seen this step, which set the next limit.
    float fullLimit = std::numeric_limits<float>::max();
    std::vector<float> nearDistances;
    // The last destination looked up: a crowd chasing one target asks for the
    // same point once per agent each step.
    struct DestinationLookup {
        Vec3 point{0};
        std::uint64_t step = std::numeric_limits<std::uint64_t>::max();
        dtPolyRef ref = 0;
        Vec3 onMesh{0};
    } lastDestination;

    Impl() {
        filter.setIncludeFlags(kWalkableFlag);
        filter.setExcludeFlags(0);
    }

    // ---- mesh ----
    std::shared_ptr<const BakedNavMesh> loadOrBake(Scene& scene);
    void startCrowd();
    bool nearest(Vec3 point, Vec3 halfExtents, dtPolyRef& ref, Vec3& onMesh) const;
    bool nearestDestination(Vec3 point, dtPolyRef& ref, Vec3& onMesh);

    // ---- agents ----
    dtCrowdAgent* crowdAgent(const AgentRecord& r) const {
        return r.crowdIndex >= 0 && crowd ? crowd->getEditableAgent(r.crowdIndex) : nullptr;
    }
    dtCrowdAgentParams paramsFor(const AgentRecord& r) const;
    // The agent's level this step; notes its distance for the next step's limit.
    CrowdDetail detailFor(const AgentRecord& r, Vec3 position);
    float nextFullLimit();
    void place(AgentRecord& r, Vec3 position);
    void leaveCrowd(AgentRecord& r);
    void requestTarget(AgentRecord& r);
    // Puts the object at the agent's position, turned to `rotation` when given.
    void writeTransform(AgentRecord& r, const Quat* rotation = nullptr);
    void syncBeforeStep(AgentRecord& r);
    void syncAfterStep(AgentRecord& r, float dt);
    float remainingDistance(AgentRecord& r);
    bool remainingFromTail(AgentRecord& r, const dtCrowdAgent& ag) const;
    void walkCorridor(AgentRecord& r, const dtCrowdAgent& ag);
    bool plan(Vec3 from, Vec3 to, NavPath& out) const;
    int addRecord(NavMeshAgent& agent);
    void removeRecord(int slot);
};

}  // namespace ob
