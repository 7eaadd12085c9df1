#pragma once
// The physics world's state, shared by the files that keep it by concern:
// PhysicsWorld.cpp (the service and its step), PhysicsWorldShapes.cpp (Bullet
// shapes from colliders), PhysicsWorldBodies.cpp (placing colliders in bodies and
// moving them with their transforms), PhysicsWorldContacts.cpp (contact pairs,
// triggers and their callbacks) and PhysicsWorldQueries.cpp (rays and overlaps).

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "PhysicsInternal.h"
#include "TwoTreeBroadphase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace ob::physics_detail {

constexpr const char* kTag = "Physics";
// Metres: a trigger counts as touched once a collider comes this close. Solid
// pairs touch from the first contact point Bullet keeps (within its 2 cm breaking
// distance), so the impact velocity is taken before the solver brakes it and a
// resting body does not flicker between enter and exit.
constexpr float kTriggerOffset = 0.01f;
// Metres: rays are cut to this length, as float hit fractions of longer rays lose
// centimetres (bullets ask for a million metres).
constexpr float kMaxRayLength = 10000.0f;
// Contact points kept per pair and step for onCollision callbacks.
constexpr int kMaxContactsPerPair = 4;

using LayerMatrix = std::array<LayerMask, layers::kCount>;

// The layer rules of the world whose shapes are being collided. Bullet's compound
// child filter is a global function; only one engine (and world) runs at a time.
inline const LayerMatrix* gMatrix = nullptr;

inline bool layersMeet(const LayerMatrix& m, int a, int b) {
    return (m[static_cast<std::size_t>(a)] & layers::bit(b)) != 0;
}

inline Entry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr;
}

// Which pairs of collision objects may touch at all.
inline bool pairAllowed(const Entry& a, const Entry& b) {
    if (a.body && a.body == b.body) return false;  // parts of one body
    if (!a.moving && !b.moving) return false;      // static against static
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic)
        return false;  // kinematic/static solids
    return (a.layers & b.collidesWith) != 0;
}

// Children of compound shapes carry their collider in the shape's user pointer.
inline bool childShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!r0 || !r1 || !gMatrix) return true;
    return layersMeet(*gMatrix, r0->layer, r1->layer);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Entry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Entry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && pairAllowed(*a, *b);
    }
};

inline btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

inline Vec3 centerOf(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case Collider::Kind::box:
            return static_cast<const BoxCollider&>(c).center();
        case Collider::Kind::sphere:
            return static_cast<const SphereCollider&>(c).center();
        case Collider::Kind::mesh:
            return Vec3(0);
    }
    return Vec3(0);
}

// World pose of a collider's shape: its object's pose moved to the scaled centre.
inline btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    Vec3 centre = centerOf(c);
    Vec3 p = centre == Vec3(0) ? t.position() : t.transformPoint(centre);
    return btTransform(toBt(t.rotation()), toBt(p));
}

inline bool sameTransform(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kEps;
}

inline std::vector<const Transform*> ancestorsOf(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = t.parent(); p; p = p->parent()) out.push_back(p);
    return out;
}

inline bool sameAncestors(const Transform& t, const std::vector<const Transform*>& chain) {
    std::size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i] != p) return false;
    return i == chain.size();
}

inline bool positive(float v) {
    return v > 0 && std::isfinite(v);
}

inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace ob::physics_detail

namespace ob {
using namespace physics_detail;

struct PhysicsWorld::Impl {
    enum class Phase { enter, stay, exit };

    // Two colliders that touch, keyed by their ids (a has the lower id).
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool fresh = true;
        std::uint64_t lastSeen = 0;
        Vec3 relativeVelocity{0};            // a relative to b, before the step
        std::vector<ContactPoint> contacts;  // seen from a
    };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a, b;
        std::uint64_t key;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TwoTreeBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    LayerMatrix matrix{};

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<Body*> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes;
    std::uint32_t nextId = 1;
    bool anyDirty = false;
    std::uint64_t step = 0;
    bool tearingDown = false;

    std::unordered_map<std::uint64_t, Pair> pairs;
    std::vector<Event> queue;
    bool delivering = false;
    std::vector<Ref<Component>> receivers;
    Collision collision;

    Impl();
    ~Impl();

    // ---- shapes -----------------------------------------------------------

    std::unique_ptr<btCollisionShape> buildShape(ColliderRec& rec);
    static std::unique_ptr<btCollisionShape> buildCapsule(const CapsuleCollider& c, Vec3 s);
    std::unique_ptr<btCollisionShape> buildMesh(ColliderRec& rec, const MeshCollider& c);

    // ---- placing colliders --------------------------------------------------

    Body* nearestBody(const Collider& c);
    void markDirty(ColliderRec& rec);
    void markDirty(Body& b);

    // Takes a collider out of Bullet. Its old shape is kept until the owner's shape
    // is rebuilt (now, or at the end of reconcile).
    void detach(ColliderRec& rec, bool rebuildOwnerNow);
    void place(ColliderRec& rec);
    btTransform offsetIn(const ColliderRec& rec, const Body& body);
    void joinBody(ColliderRec& rec, Body& body);
    void addSolo(ColliderRec& rec, Body* owner);
    void refreshMasks(Entry& e);

    // Gives a body the shape of its member colliders and (re)inserts it.
    void rebuildBody(Body& b);
    void reconcile();

    // ---- transforms ----------------------------------------------------------

    // Takes poses, layers and scales that game code changed since the last look.
    void pullTransforms(bool beforeStep);
    void pullCollider(ColliderRec& rec, bool beforeStep);
    void changeLayer(ColliderRec& rec, int layer);
    void pushTransforms();

    // ---- contacts and triggers ---------------------------------------------------

    Vec3 velocityBefore(const ColliderRec& r) const;

    // The pair of the previous point: points of one manifold mostly share a pair.
    std::uint64_t lastKey = 0;
    Pair* lastPair = nullptr;

    Pair& pairFor(ColliderRec& a, ColliderRec& b);
    void notePoint(ColliderRec& r0, ColliderRec& r1, const btManifoldPoint& pt);
    void collectPairs();

    // Exits for everything a collider touched, sent at once (it is still alive).
    void dropPairsOf(std::uint32_t id);

    // Runs queued callbacks. Callbacks that disable colliders queue more; they run
    // in the same loop, never nested.
    void deliver();
    void dispatch(const Event& e);
    void gatherReceivers(const Collider& self);
    static bool receives(Component* c);
    void deliverTo(const Event& e, Collider& self, Collider& other, const Pair* pair, bool flipped);
};

}  // namespace ob
