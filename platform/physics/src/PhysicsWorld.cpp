#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "PhysicsInternal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace ob {
using namespace physics_detail;

namespace {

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
const LayerMatrix* gMatrix = nullptr;

bool layersMeet(const LayerMatrix& m, int a, int b) {
    return (m[static_cast<std::size_t>(a)] & layers::bit(b)) != 0;
}

Entry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr;
}

// Which pairs of collision objects may touch at all.
bool pairAllowed(const Entry& a, const Entry& b) {
    if (a.body && a.body == b.body) return false;  // parts of one body
    if (!a.moving && !b.moving) return false;      // static against static
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic)
        return false;  // kinematic/static solids
    return (a.layers & b.collidesWith) != 0;
}

// Children of compound shapes carry their collider in the shape's user pointer.
bool childShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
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

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

Vec3 centerOf(const Collider& c) {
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
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    Vec3 centre = centerOf(c);
    Vec3 p = centre == Vec3(0) ? t.position() : t.transformPoint(centre);
    return btTransform(toBt(t.rotation()), toBt(p));
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kEps;
}

std::vector<const Transform*> ancestorsOf(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = t.parent(); p; p = p->parent()) out.push_back(p);
    return out;
}

bool sameAncestors(const Transform& t, const std::vector<const Transform*>& chain) {
    std::size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i] != p) return false;
    return i == chain.size();
}

bool positive(float v) {
    return v > 0 && std::isfinite(v);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace

// ---- state -------------------------------------------------------------------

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
    btDbvtBroadphase broadphase;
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

    Impl() {
        matrix.fill(layers::kAll);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        gMatrix = &matrix;
        gCompoundChildShapePairCallback = &childShapesMeet;
        gCompoundCompoundChildShapePairCallback = &childShapesMeet;
    }
    ~Impl() {
        if (gMatrix == &matrix) {
            gMatrix = nullptr;
            gCompoundChildShapePairCallback = nullptr;
            gCompoundCompoundChildShapePairCallback = nullptr;
        }
    }

    // ---- shapes -----------------------------------------------------------

    std::unique_ptr<btCollisionShape> buildShape(ColliderRec& rec) {
        Collider& c = *rec.component;
        Vec3 s = glm::abs(c.transform().lossyScale());
        rec.scale = c.transform().lossyScale();
        const std::string& name = c.gameObject().name();
        std::unique_ptr<btCollisionShape> shape;
        switch (c.kind()) {
            case Collider::Kind::sphere: {
                float r = static_cast<SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
                if (positive(r)) shape = std::make_unique<btSphereShape>(r);
                break;
            }
            case Collider::Kind::box: {
                Vec3 half = static_cast<BoxCollider&>(c).size() * s * 0.5f;
                if (positive(half.x) && positive(half.y) && positive(half.z))
                    shape = std::make_unique<btBoxShape>(toBt(half));
                break;
            }
            case Collider::Kind::capsule:
                shape = buildCapsule(static_cast<CapsuleCollider&>(c), s);
                break;
            case Collider::Kind::mesh:
                return buildMesh(rec, static_cast<MeshCollider&>(c));
        }
        if (!shape) log::warning(kTag, "collider on " + name + " has no size; it is left out");
        return shape;
    }

    static std::unique_ptr<btCollisionShape> buildCapsule(const CapsuleCollider& c, Vec3 s) {
        int axisIndex = static_cast<int>(c.direction());
        float along = s[axisIndex];
        float across = std::max(s[(axisIndex + 1) % 3], s[(axisIndex + 2) % 3]);
        float r = c.radius() * across;
        if (!positive(r) || !(c.height() * along >= 0)) return nullptr;
        // Bullet's height is the distance between the cap centres.
        float between = std::max(0.0f, c.height() * along - 2 * r);
        switch (c.direction()) {
            case CapsuleCollider::Axis::x:
                return std::make_unique<btCapsuleShapeX>(r, between);
            case CapsuleCollider::Axis::y:
                return std::make_unique<btCapsuleShape>(r, between);
            case CapsuleCollider::Axis::z:
                return std::make_unique<btCapsuleShapeZ>(r, between);
        }
        return nullptr;
    }

    std::unique_ptr<btCollisionShape> buildMesh(ColliderRec& rec, const MeshCollider& c) {
        const std::string& name = c.gameObject().name();
        const SharedMesh& mesh = c.mesh();
        if (!mesh || mesh->empty()) {
            log::warning(kTag, "mesh collider on " + name + " has no mesh; it is left out");
            return nullptr;
        }
        Vec3 s = rec.scale;
        auto triangles = std::make_unique<btTriangleMesh>(true, false);
        std::size_t bad = 0;
        const auto& pos = mesh->positions;
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            if (a >= pos.size() || b >= pos.size() || d >= pos.size()) {
                ++bad;
                continue;
            }
            triangles->addTriangle(toBt(pos[a] * s), toBt(pos[b] * s), toBt(pos[d] * s), false);
        }
        if (bad)
            log::warning(kTag, "mesh \"" + mesh->name + "\" on " + name + " has " +
                                   std::to_string(bad) + " triangles with bad indices; skipped");
        if (triangles->getNumTriangles() == 0) {
            log::warning(kTag, "mesh collider on " + name + " has no triangles; it is left out");
            return nullptr;
        }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        rec.triangles = std::move(triangles);
        return shape;
    }

    // ---- placing colliders --------------------------------------------------

    Body* nearestBody(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>())
                if (Access::world(*rb) != nullptr) return &Access::body(*rb);
        return nullptr;
    }

    void markDirty(ColliderRec& rec) {
        rec.dirty = true;
        anyDirty = true;
    }
    void markDirty(Body& b) {
        b.dirty = true;
        anyDirty = true;
    }

    // Takes a collider out of Bullet. Its old shape is kept until the owner's shape
    // is rebuilt (now, or at the end of reconcile).
    void detach(ColliderRec& rec, bool rebuildOwnerNow) {
        if (rec.solo) {
            world.removeCollisionObject(rec.solo.get());
            rec.solo.reset();
        } else if (Body* owner = rec.owner) {
            std::erase(owner->members, &rec);
            if (rebuildOwnerNow)
                rebuildBody(*owner);
            else
                markDirty(*owner);
        }
        rec.owner = nullptr;
        if (rec.shape) retiredShapes.push_back(std::move(rec.shape));
        if (rec.triangles) retiredMeshes.push_back(std::move(rec.triangles));
    }

    void place(ColliderRec& rec) {
        rec.dirty = false;
        detach(rec, false);
        Collider& c = *rec.component;
        const Transform& t = c.transform();
        rec.layer = c.gameObject().layer();
        rec.seenVersion = t.version();
        rec.chain = ancestorsOf(t);
        rec.shape = buildShape(rec);
        if (!rec.shape) return;
        rec.shape->setUserPointer(&rec);
        Body* owner = nearestBody(c);
        bool isMesh = c.kind() == Collider::Kind::mesh;
        if (isMesh && owner && !owner->component->isKinematic()) {
            log::warning(kTag, "mesh collider on " + c.gameObject().name() +
                                   " is under a moving body; it is left out");
            return;
        }
        if (owner && !isMesh && !c.isTrigger()) {
            joinBody(rec, *owner);
        } else {
            addSolo(rec, owner);
        }
    }

    btTransform offsetIn(const ColliderRec& rec, const Body& body) {
        return poseOf(body.component->transform()).inverse() * colliderPose(*rec.component);
    }

    void joinBody(ColliderRec& rec, Body& body) {
        rec.owner = &body;
        rec.offset = offsetIn(rec, body);
        rec.offsetIsIdentity = &rec.component->gameObject() == &body.component->gameObject() &&
                               centerOf(*rec.component) == Vec3(0);
        body.members.push_back(&rec);
        markDirty(body);
    }

    void addSolo(ColliderRec& rec, Body* owner) {
        Collider& c = *rec.component;
        rec.owner = owner;
        rec.solo = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *rec.solo;
        o.setCollisionShape(rec.shape.get());
        o.setWorldTransform(colliderPose(c));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setFriction(c.friction());
        o.setRestitution(c.bounciness());
        int flags =
            owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Static solids sleep (as Bullet's own static bodies do); triggers and
        // attached pieces stay awake so resting bodies keep being seen.
        o.forceActivationState(owner || c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        Entry& e = rec.entry;
        e = Entry{};
        e.object = &o;
        e.body = owner;
        e.solo = &rec;
        e.trigger = c.isTrigger();
        e.moving = owner != nullptr;
        e.layers = layers::bit(rec.layer);
        e.collidesWith = matrix[static_cast<std::size_t>(rec.layer)];
        o.setUserPointer(&e);
        world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    }

    void refreshMasks(Entry& e) {
        e.layers = 0;
        e.collidesWith = 0;
        auto add = [&](const ColliderRec& r) {
            e.layers |= layers::bit(r.layer);
            e.collidesWith |= matrix[static_cast<std::size_t>(r.layer)];
        };
        if (e.solo)
            add(*e.solo);
        else if (e.body)
            for (const ColliderRec* r : e.body->members) add(*r);
    }

    // Gives a body the shape of its member colliders and (re)inserts it.
    void rebuildBody(Body& b) {
        b.dirty = false;
        btRigidBody& rb = *b.rb;
        if (b.inWorld) {
            world.removeRigidBody(&rb);
            b.inWorld = false;
        }
        std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
        btCollisionShape* shape = b.empty.get();
        if (b.members.size() == 1 && b.members.front()->offsetIsIdentity) {
            shape = b.members.front()->shape.get();
        } else if (!b.members.empty()) {
            b.compound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
            for (ColliderRec* m : b.members) b.compound->addChildShape(m->offset, m->shape.get());
            shape = b.compound.get();
        }
        rb.setCollisionShape(shape);
        if (!b.members.empty()) {
            rb.setFriction(b.members.front()->component->friction());
            rb.setRestitution(b.members.front()->component->bounciness());
        }
        refreshMasks(b.entry);
        Access::applyMassAndFlags(*b.component);
        const Transform& t = b.component->transform();
        rb.setWorldTransform(poseOf(t));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        b.seenVersion = t.version();
        world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        Access::applyMassAndFlags(*b.component);  // addRigidBody resets gravity
        b.inWorld = true;
    }

    void reconcile() {
        if (!anyDirty) return;
        anyDirty = false;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->dirty) place(*colliders[i]);
        for (Body* b : bodies)
            if (b->dirty) rebuildBody(*b);
        retiredShapes.clear();
        retiredMeshes.clear();
    }

    // ---- transforms ----------------------------------------------------------

    // Takes poses, layers and scales that game code changed since the last look.
    void pullTransforms(bool beforeStep) {
        for (Body* b : bodies) {
            if (!b->inWorld) continue;
            btRigidBody& rb = *b->rb;
            const Transform& t = b->component->transform();
            if (t.version() != b->seenVersion) {
                b->seenVersion = t.version();
                rb.setWorldTransform(poseOf(t));
                // Kinematic bodies keep their previous pose here so Bullet derives
                // their velocity from the move; dynamic ones are teleported.
                if (!b->component->isKinematic()) {
                    rb.setInterpolationWorldTransform(rb.getWorldTransform());
                    rb.activate(true);
                }
                if (!beforeStep) world.updateSingleAabb(&rb);
            }
            if (beforeStep) b->velocityBeforeStep = toOb(rb.getLinearVelocity());
        }
        for (auto& owned : colliders) pullCollider(*owned, beforeStep);
        reconcile();
    }

    void pullCollider(ColliderRec& rec, bool beforeStep) {
        if (rec.dirty) return;
        Collider& c = *rec.component;
        const Transform& t = c.transform();
        int layer = c.gameObject().layer();
        if (layer != rec.layer) changeLayer(rec, layer);
        if (t.version() == rec.seenVersion) return;
        rec.seenVersion = t.version();
        if (t.lossyScale() != rec.scale || !sameAncestors(t, rec.chain)) {
            markDirty(rec);
            return;
        }
        if (rec.solo) {
            rec.solo->setWorldTransform(colliderPose(c));
            if (!beforeStep) world.updateSingleAabb(rec.solo.get());
        } else if (rec.owner && !rec.offsetIsIdentity) {
            btTransform now = offsetIn(rec, *rec.owner);
            if (!sameTransform(now, rec.offset)) {
                rec.offset = now;
                markDirty(*rec.owner);
            }
        }
    }

    void changeLayer(ColliderRec& rec, int layer) {
        rec.layer = layer;
        Entry* e = rec.solo ? &rec.entry : rec.owner ? &rec.owner->entry : nullptr;
        if (!e || !e->object) return;
        refreshMasks(*e);
        world.refreshBroadphaseProxy(e->object);
    }

    void pushTransforms() {
        for (Body* b : bodies) {
            if (!b->inWorld || b->component->isKinematic() || !b->rb->isActive()) continue;
            const btTransform& w = b->rb->getWorldTransform();
            Transform& t = b->component->transform();
            t.setPositionAndRotation(toOb(w.getOrigin()), toOb(w.getRotation()));
            b->seenVersion = t.version();
        }
    }

    // ---- contacts and triggers ---------------------------------------------------

    Vec3 velocityBefore(const ColliderRec& r) const {
        if (!r.owner || !r.owner->inWorld) return Vec3(0);
        return r.owner->velocityBeforeStep;
    }

    // The pair of the previous point: points of one manifold mostly share a pair.
    std::uint64_t lastKey = 0;
    Pair* lastPair = nullptr;

    Pair& pairFor(ColliderRec& a, ColliderRec& b) {
        std::uint64_t key = pairKey(a.id, b.id);
        if (lastPair && key == lastKey) return *lastPair;
        auto [it, inserted] = pairs.try_emplace(key);
        Pair& p = it->second;
        if (inserted) {
            p.a = a.ref;
            p.b = b.ref;
            p.trigger = a.component->isTrigger() || b.component->isTrigger();
        }
        lastKey = key;
        lastPair = &p;
        return p;
    }

    void notePoint(ColliderRec& r0, ColliderRec& r1, const btManifoldPoint& pt) {
        bool swapped = r0.id > r1.id;
        ColliderRec& a = swapped ? r1 : r0;
        ColliderRec& b = swapped ? r0 : r1;
        Pair& p = pairFor(a, b);
        if (p.lastSeen != step) {
            p.lastSeen = step;
            p.contacts.clear();
            p.relativeVelocity = velocityBefore(a) - velocityBefore(b);
        }
        if (p.trigger || static_cast<int>(p.contacts.size()) >= kMaxContactsPerPair) return;
        // Bullet's normal points from body 1 toward body 0.
        Vec3 n = toOb(pt.m_normalWorldOnB);
        ContactPoint cp;
        cp.point = (toOb(pt.getPositionWorldOnA()) + toOb(pt.getPositionWorldOnB())) * 0.5f;
        cp.normal = swapped ? -n : n;
        cp.separation = pt.getDistance();
        cp.thisCollider = a.component;
        cp.otherCollider = b.component;
        p.contacts.push_back(cp);
    }

    void collectPairs() {
        ++step;
        lastPair = nullptr;
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            if (points == 0) continue;
            Entry* e0 = entryOf(m->getBody0());
            Entry* e1 = entryOf(m->getBody1());
            if (!e0 || !e1) continue;
            bool trigger = e0->trigger || e1->trigger;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (trigger && pt.getDistance() >= kTriggerOffset) continue;
                ColliderRec* r0 = e0->colliderAt(pt.m_index0);
                ColliderRec* r1 = e1->colliderAt(pt.m_index1);
                if (r0 && r1 && r0 != r1) notePoint(*r0, *r1, pt);
            }
        }
        lastPair = nullptr;  // erasing below would leave it dangling
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.lastSeen != step) {
                queue.push_back({Phase::exit, p.trigger, p.a, p.b, it->first});
                it = pairs.erase(it);
                continue;
            }
            queue.push_back({p.fresh ? Phase::enter : Phase::stay, p.trigger, p.a, p.b, it->first});
            p.fresh = false;
            ++it;
        }
        deliver();
    }

    // Exits for everything a collider touched, sent at once (it is still alive).
    void dropPairsOf(std::uint32_t id) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            std::uint32_t lo = static_cast<std::uint32_t>(it->first >> 32);
            std::uint32_t hi = static_cast<std::uint32_t>(it->first);
            if (lo != id && hi != id) {
                ++it;
                continue;
            }
            if (!tearingDown)
                queue.push_back(
                    {Phase::exit, it->second.trigger, it->second.a, it->second.b, it->first});
            it = pairs.erase(it);
        }
        deliver();
    }

    // Runs queued callbacks. Callbacks that disable colliders queue more; they run
    // in the same loop, never nested.
    void deliver() {
        if (delivering) return;
        delivering = true;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            Event e = std::move(queue[i]);  // callbacks may grow the queue
            dispatch(e);
        }
        queue.clear();
        delivering = false;
    }

    void dispatch(const Event& e) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) return;
        const Pair* pair = nullptr;
        if (e.phase != Phase::exit) {
            auto it = pairs.find(e.key);
            if (it == pairs.end()) return;  // dropped by an earlier callback; its exit went out
            pair = &it->second;
        }
        deliverTo(e, *a, *b, pair, false);
        deliverTo(e, *b, *a, pair, true);
    }

    void gatherReceivers(const Collider& self) {
        receivers.clear();
        for (const auto& c : self.gameObject().components()) receivers.emplace_back(c.get());
        if (Rigidbody* rb = self.attachedRigidbody())
            if (&rb->gameObject() != &self.gameObject())
                for (const auto& c : rb->gameObject().components()) receivers.emplace_back(c.get());
    }

    static bool receives(Component* c) {
        return c && c->isActiveAndEnabled() && !c->beingDestroyed();
    }

    void deliverTo(const Event& e, Collider& self, Collider& other, const Pair* pair,
                   bool flipped) {
        gatherReceivers(self);
        if (e.trigger) {
            for (const Ref<Component>& r : receivers) {
                Component* c = r.get();
                if (!receives(c)) continue;
                if (e.phase == Phase::enter)
                    c->onTriggerEnter(other);
                else if (e.phase == Phase::stay)
                    c->onTriggerStay(other);
                else
                    c->onTriggerExit(other);
            }
            return;
        }
        Collision& col = collision;
        col.collider = &other;
        col.rigidbody = other.attachedRigidbody();
        col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
        col.thisCollider = &self;
        col.contacts.clear();
        col.relativeVelocity = Vec3(0);
        if (pair) {
            col.relativeVelocity = flipped ? -pair->relativeVelocity : pair->relativeVelocity;
            for (ContactPoint cp : pair->contacts) {
                if (flipped) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                col.contacts.push_back(cp);
            }
        }
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!receives(c)) continue;
            if (e.phase == Phase::enter)
                c->onCollisionEnter(col);
            else if (e.phase == Phase::stay)
                c->onCollisionStay(col);
            else
                c->onCollisionExit(col);
        }
    }

    // ---- queries ---------------------------------------------------------------

    static bool visible(const Entry* e, LayerMask mask) {
        return e && !e->trigger && (e->layers & mask) != 0;
    }

    static ColliderRec* hitCollider(const btCollisionWorld::LocalRayResult& r, LayerMask mask) {
        Entry* e = entryOf(r.m_collisionObject);
        if (!e) return nullptr;
        int child = (!e->solo && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = e->colliderAt(child);
        if (!rec || (layers::bit(rec->layer) & mask) == 0) return nullptr;
        return rec;
    }

    struct RayHitRaw {
        ColliderRec* rec = nullptr;
        float fraction = 1;
        btVector3 normal;
    };

    struct ClosestRay : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        RayHitRaw best;
        explicit ClosestRay(LayerMask m) : mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return visible(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            ColliderRec* rec = hitCollider(r, mask);
            if (!rec) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best.rec = rec;
            best.fraction = r.m_hitFraction;
            best.normal = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    struct AllRay : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        std::vector<RayHitRaw> hits;
        explicit AllRay(LayerMask m) : mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return visible(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            ColliderRec* rec = hitCollider(r, mask);
            if (!rec) return m_closestHitFraction;
            m_collisionObject = r.m_collisionObject;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            auto same = std::find_if(hits.begin(), hits.end(),
                                     [&](const RayHitRaw& h) { return h.rec == rec; });
            if (same == hits.end())
                hits.push_back({rec, r.m_hitFraction, n});
            else if (r.m_hitFraction < same->fraction)
                *same = {rec, r.m_hitFraction, n};
            return m_closestHitFraction;  // keep looking along the whole ray
        }
    };

    struct Ray {
        btVector3 from, to;
        float length = 0;
        bool valid = false;
    };

    static Ray makeRay(Vec3 origin, Vec3 direction, float maxDistance) {
        Ray ray;
        float len = glm::length(direction);
        if (!(len > 1e-12f) || !(maxDistance > 0)) return ray;
        ray.length = std::min(maxDistance, kMaxRayLength);
        ray.from = toBt(origin);
        ray.to = toBt(origin + direction / len * ray.length);
        ray.valid = true;
        return ray;
    }

    static void fill(RaycastHit& hit, const RayHitRaw& raw, const Ray& ray) {
        Collider& c = *raw.rec->component;
        hit.collider = Ref<Collider>(c);
        Rigidbody* rb = raw.rec->owner ? raw.rec->owner->component : nullptr;
        hit.rigidbody = Ref<Rigidbody>(rb);
        hit.gameObject = Ref<GameObject>(rb ? rb->gameObject() : c.gameObject());
        hit.point = toOb(ray.from.lerp(ray.to, raw.fraction));
        btVector3 n = raw.normal;
        hit.normal = n.length2() > 0 ? toOb(n.normalized()) : Vec3(0);
        hit.distance = raw.fraction * ray.length;
    }
};

// ---- the service ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    m.tearingDown = true;
    for (auto& rec : m.colliders) {
        m.detach(*rec, false);
        Access::rec(*rec->component) = nullptr;
        Access::world(*rec->component) = nullptr;
    }
    for (Body* b : m.bodies) {
        if (b->inWorld) m.world.removeRigidBody(b->rb.get());
        b->inWorld = false;
        b->members.clear();
        b->rb->setCollisionShape(b->empty.get());
        b->compound.reset();
        Access::world(*b->component) = nullptr;
    }
}

Vec3 PhysicsWorld::gravity() const {
    return toOb(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    for (Body* b : impl_->bodies) {
        Access::applyMassAndFlags(*b->component);
        b->rb->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) {
        log::warning(kTag, "ignoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                               std::to_string(b) + ")");
        return;
    }
    Impl& m = *impl_;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        m.matrix[ua] &= ~layers::bit(b);
        m.matrix[ub] &= ~layers::bit(a);
    } else {
        m.matrix[ua] |= layers::bit(b);
        m.matrix[ub] |= layers::bit(a);
    }
    // Pairs already in the broadphase were filtered with the old rules.
    for (auto& rec : m.colliders)
        if (rec->solo) m.refreshMasks(rec->entry);
    for (Body* body : m.bodies) m.refreshMasks(body->entry);
    btCollisionObjectArray& objects = m.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) m.world.refreshBroadphaseProxy(objects[i]);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) return false;
    return !layersMeet(impl_->matrix, a, b);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) {
    Impl::Ray ray = Impl::makeRay(origin, direction, maxDistance);
    if (!ray.valid) return false;
    impl_->reconcile();
    Impl::ClosestRay cb(mask);
    impl_->world.rayTest(ray.from, ray.to, cb);
    if (!cb.best.rec) return false;
    Impl::fill(hit, cb.best, ray);
    return true;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit unused;
    return raycast(origin, direction, unused, maxDistance, mask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask) {
    std::vector<RaycastHit> out;
    Impl::Ray ray = Impl::makeRay(origin, direction, maxDistance);
    if (!ray.valid) return out;
    impl_->reconcile();
    Impl::AllRay cb(mask);
    impl_->world.rayTest(ray.from, ray.to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i) Impl::fill(out[i], cb.hits[i], ray);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    impl_->reconcile();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        LayerMask mask;
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Impl::visible(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)),
                                 mask);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* hit =
                probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Entry* e = entryOf(hit);
            if (!e) return 0;
            ColliderRec* rec = e->colliderAt(e->solo ? -1 : (probeFirst ? i1 : i0));
            if (!rec || (layers::bit(rec->layer) & mask) == 0) return 0;
            if (std::find(out->begin(), out->end(), rec->component) == out->end())
                out->push_back(rec->component);
            return 0;
        }
    } cb;
    cb.mask = mask;
    cb.probe = &probe;
    cb.out = &out;
    impl_->world.contactTest(&probe, cb);
    return out;
}

void PhysicsWorld::syncTransforms() {
    impl_->pullTransforms(false);
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

void PhysicsWorld::onPhysicsStep(float dt) {
    Impl& m = *impl_;
    m.pullTransforms(true);
    m.world.stepSimulation(dt, 1, dt);
    m.pushTransforms();
    m.collectPairs();
}

void PhysicsWorld::onBeforeUpdate(float) {
    impl_->pullTransforms(false);
}

void PhysicsWorld::onSceneUnloading(Scene&) {
    impl_->tearingDown = true;
}

void PhysicsWorld::onSceneActivated(Scene&) {
    impl_->tearingDown = false;
}

// ---- registration ----------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    Impl& m = *impl_;
    auto rec = std::make_unique<ColliderRec>();
    rec->component = &c;
    rec->ref = Ref<Collider>(c);
    rec->id = m.nextId++;
    rec->index = m.colliders.size();
    Access::rec(c) = rec.get();
    Access::world(c) = this;
    m.markDirty(*rec);
    m.colliders.push_back(std::move(rec));
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& m = *impl_;
    ColliderRec* rec = Access::rec(c);
    if (!rec) return;
    std::uint32_t id = rec->id;
    m.detach(*rec, true);
    m.retiredShapes.clear();
    m.retiredMeshes.clear();
    std::size_t i = rec->index;
    std::swap(m.colliders[i], m.colliders.back());
    m.colliders[i]->index = i;
    m.colliders.pop_back();
    Access::rec(c) = nullptr;
    Access::world(c) = nullptr;
    m.dropPairsOf(id);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (ColliderRec* rec = Access::rec(c)) impl_->markDirty(*rec);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    Impl& m = *impl_;
    Body& b = Access::body(rb);
    b.index = m.bodies.size();
    m.bodies.push_back(&b);
    Access::world(rb) = this;
    b.rb->setWorldTransform(poseOf(rb.transform()));
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    b.seenVersion = rb.transform().version();
    m.markDirty(b);
    // Colliders below may now belong to this body.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (ColliderRec* rec = Access::rec(*c)) m.markDirty(*rec);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Impl& m = *impl_;
    Body& b = Access::body(rb);
    if (Access::world(rb) != this) return;
    if (b.inWorld) m.world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    // Its colliders fall back to static (or to a body further up).
    for (auto& rec : m.colliders)
        if (rec->owner == &b) {
            m.detach(*rec, false);
            m.markDirty(*rec);
        }
    b.members.clear();
    b.rb->setCollisionShape(b.empty.get());
    b.compound.reset();
    b.dirty = false;
    m.retiredShapes.clear();
    m.retiredMeshes.clear();
    std::size_t i = b.index;
    std::swap(m.bodies[i], m.bodies.back());
    m.bodies[i]->index = i;
    m.bodies.pop_back();
    Access::world(rb) = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    Impl& m = *impl_;
    Body& b = Access::body(rb);
    if (!b.inWorld) {
        Access::applyMassAndFlags(rb);
        return;
    }
    m.rebuildBody(b);
}

}  // namespace ob
