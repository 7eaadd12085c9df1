// The physics world: ray casts and sphere overlaps. Triggers are never reported.
#include "PhysicsWorldImpl.h"

namespace ob {

namespace {

// Both ray callbacks and the overlap query filter with this before any narrow test. An object
// without an entry, a trigger, or one whose layers share no bit with the mask is skipped. With
// layers 0b0110 and mask 0b0100 the result is 0b0100, so the object is tested.
bool visible(const Entry* e, LayerMask mask) {
    return e && !e->trigger && (e->layers & mask) != 0;
}

// Turns a Bullet hit into the collider that was struck, or null when the hit must be ignored. The
// layer is tested again here because an entry may hold several colliders, and visible() only
// looked at the entry's combined value.
ColliderRec* hitCollider(const btCollisionWorld::LocalRayResult& r, LayerMask mask) {
    Entry* e = entryOf(r.m_collisionObject);
    if (!e) return nullptr;
    // For a compound shape Bullet reports the child's index in m_triangleIndex. A solo entry
    // passes -1 instead, so the triangle number of a mesh is not taken for a child index.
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

// Keeps the nearest accepted hit. Bullet shortens the ray to m_closestHitFraction as hits come in,
// so a later hit replaces the earlier one only by being nearer.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    RayHitRaw best;
    explicit ClosestRay(LayerMask m) : mask(m) {}
    // Replaces Bullet's own group and mask test without calling it, so the entry's layers and
    // trigger flag decide alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return visible(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderRec* rec = hitCollider(r, mask);
        // Returning the unchanged fraction leaves the ray at its current length, so a collider on
        // an excluded layer does not hide one behind it.
        if (!rec) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best.rec = rec;
        best.fraction = r.m_hitFraction;
        // Bullet gives some normals in the object's space; those are rotated by the object's basis
        // so that fill() receives world-space normals in either case.
        best.normal = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Collects one hit per collider. It leaves m_closestHitFraction at its initial 1, so a near hit
// does not cut off those further along.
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
        // One collider can be reported more than once, for example by several triangles of a mesh.
        // Its nearest hit is kept: reports at 0.6 and then 0.3 leave a single entry at 0.3.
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

// Normalises the direction and caps the length at kMaxRayLength, which also makes an infinite
// distance finite. With direction (0, 0, 2) and distance 10, the ray ends 10 units along z from
// the origin.
Ray makeRay(Vec3 origin, Vec3 direction, float maxDistance) {
    Ray ray;
    float len = glm::length(direction);
    // The negated comparisons also reject NaN, and a near-zero direction is refused before the
    // division by len. The ray then stays invalid, and callers return without touching the world.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return ray;
    ray.length = std::min(maxDistance, kMaxRayLength);
    ray.from = toBt(origin);
    ray.to = toBt(origin + direction / len * ray.length);
    ray.valid = true;
    return ray;
}

// Needs a raw hit with a non-null rec and the same ray that was cast, since point and distance are
// both derived from the fraction. On a ray of length 10, a fraction of 0.25 gives a distance of
// 2.5.
void fill(RaycastHit& hit, const RayHitRaw& raw, const Ray& ray) {
    Collider& c = *raw.rec->component;
    hit.collider = Ref<Collider>(c);
    Rigidbody* rb = raw.rec->owner ? raw.rec->owner->component : nullptr;
    hit.rigidbody = Ref<Rigidbody>(rb);
    // A collider that belongs to a body reports the body's object, which can differ from the
    // object carrying the collider.
    hit.gameObject = Ref<GameObject>(rb ? rb->gameObject() : c.gameObject());
    hit.point = toOb(ray.from.lerp(ray.to, raw.fraction));
    btVector3 n = raw.normal;
    // A zero normal cannot be normalised, so it is passed on as zero.
    hit.normal = n.length2() > 0 ? toOb(n.normalized()) : Vec3(0);
    hit.distance = raw.fraction * ray.length;
}

}  // namespace

// When this returns false, `hit` keeps whatever the caller had in it. An invalid ray leaves before
// reconcile(), which otherwise must run ahead of the ray test.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) {
    Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return false;
    impl_->reconcile();
    ClosestRay cb(mask);
    impl_->world.rayTest(ray.from, ray.to, cb);
    if (!cb.best.rec) return false;
    fill(hit, cb.best, ray);
    return true;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit unused;
    return raycast(origin, direction, unused, maxDistance, mask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask) {
    std::vector<RaycastHit> out;
    Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return out;
    impl_->reconcile();
    AllRay cb(mask);
    impl_->world.rayTest(ray.from, ray.to, cb);
    // Bullet reports hits in tree order, not by distance. The stable sort puts the nearest first
    // and keeps the reported order for equal fractions.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i) fill(out[i], cb.hits[i], ray);
    return out;
}

// Tests a temporary sphere that is never added to the world. The result lists each collider once,
// in no promised order; a zero, negative or NaN radius gives an empty list.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    impl_->reconcile();
    // The probe stores only a pointer to this shape, so the shape must live until contactTest()
    // has returned.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        LayerMask mask;
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return visible(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet may pass the probe as either side of the pair, so the other side, and the
            // index that goes with it, is chosen here.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* hit =
                probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Entry* e = entryOf(hit);
            if (!e) return 0;
            ColliderRec* rec = e->colliderAt(e->solo ? -1 : (probeFirst ? i1 : i0));
            if (!rec || (layers::bit(rec->layer) & mask) == 0) return 0;
            // A collider can yield several contact points; the search keeps it from being listed
            // twice.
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

}  // namespace ob
