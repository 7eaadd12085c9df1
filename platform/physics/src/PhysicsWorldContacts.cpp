// The physics world: the touching pairs found after each step and the trigger and
// collision callbacks (enter, stay, exit) delivered for them.
#include "PhysicsWorldImpl.h"

namespace ob {

// Uses the owner's linear velocity only, without the part that comes from spin. A collider without
// a body in the world counts as standing still.
Vec3 PhysicsWorld::Impl::velocityBefore(const ColliderRec& r) const {
    if (!r.owner || !r.owner->inWorld) return Vec3(0);
    return r.owner->velocityBeforeStep;
}

// Expects a to have the lower id, so that the stored sides match the key: ids 3 and 7 give 3 in
// the upper half and 7 in the lower. The cached pointer survives insertions, as an unordered_map
// does not move its elements, but not the erasing of its pair.
PhysicsWorld::Impl::Pair& PhysicsWorld::Impl::pairFor(ColliderRec& a, ColliderRec& b) {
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

void PhysicsWorld::Impl::notePoint(ColliderRec& r0, ColliderRec& r1, const btManifoldPoint& pt) {
    // Bullet may report the two bodies in either order; sorting by id gives a pair the same sides
    // at each step.
    bool swapped = r0.id > r1.id;
    ColliderRec& a = swapped ? r1 : r0;
    ColliderRec& b = swapped ? r0 : r1;
    Pair& p = pairFor(a, b);
    // The first point of a step clears what the previous step left and marks the pair as touching;
    // further points only add contacts.
    if (p.lastSeen != step) {
        p.lastSeen = step;
        p.contacts.clear();
        p.relativeVelocity = velocityBefore(a) - velocityBefore(b);
    }
    if (p.trigger || static_cast<int>(p.contacts.size()) >= kMaxContactsPerPair) return;
    // Bullet's normal points from body 1 toward body 0.
    Vec3 n = toOb(pt.m_normalWorldOnB);
    ContactPoint cp;
    // The two surfaces can overlap or be slightly apart, so the point halfway between them is
    // reported.
    cp.point = (toOb(pt.getPositionWorldOnA()) + toOb(pt.getPositionWorldOnB())) * 0.5f;
    // After the possible flip the stored normal points from b toward a.
    cp.normal = swapped ? -n : n;
    cp.separation = pt.getDistance();
    cp.thisCollider = a.component;
    cp.otherCollider = b.component;
    p.contacts.push_back(cp);
}

// Marks the touching pairs with the new step number, then compares all pairs with it. A pair
// touching in steps 10 to 12 gets enter at 10, stay at 11 and 12, and exit at 13, when it is
// erased. Callbacks run only after the sweep, so they cannot change the map while it is being
// walked.
void PhysicsWorld::Impl::collectPairs() {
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
            // Bullet keeps points for shapes that are still slightly apart; for triggers those at
            // 1 cm or more are not yet a touch.
            if (trigger && pt.getDistance() >= kTriggerOffset) continue;
            // For a compound the index names the child. A body with a single plain shape has no
            // child index, and colliderAt then falls back to the first member.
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

void PhysicsWorld::Impl::dropPairsOf(std::uint32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        // Undoes pairKey: the smaller id is in the upper half. The removed collider can be on
        // either side, so both are checked.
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

void PhysicsWorld::Impl::deliver() {
    // A callback that removes a collider ends up here again; its events stay queued for the outer
    // loop, which reads the queue size anew each round.
    if (delivering) return;
    delivering = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Event e = std::move(queue[i]);  // callbacks may grow the queue
        dispatch(e);
    }
    queue.clear();
    delivering = false;
}

void PhysicsWorld::Impl::dispatch(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // If either collider is gone by now, the event is dropped for both sides.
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

// Receivers are the components on the collider's object and, if it is a different one, on its
// body's object; the check keeps a shared object from being told twice. The list is a copy, as
// callbacks may add or remove components.
void PhysicsWorld::Impl::gatherReceivers(const Collider& self) {
    receivers.clear();
    for (const auto& c : self.gameObject().components()) receivers.emplace_back(c.get());
    if (Rigidbody* rb = self.attachedRigidbody())
        if (&rb->gameObject() != &self.gameObject())
            for (const auto& c : rb->gameObject().components()) receivers.emplace_back(c.get());
}

// Asked right before each call, since an earlier callback may have disabled or destroyed the
// component.
bool PhysicsWorld::Impl::receives(Component* c) {
    return c && c->isActiveAndEnabled() && !c->beingDestroyed();
}

void PhysicsWorld::Impl::deliverTo(const Event& e, Collider& self, Collider& other,
                                   const Pair* pair, bool flipped) {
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
    // One Collision object is refilled for each delivery, so old contacts and velocity are cleared
    // first. An exit has no pair and reports none of either.
    Collision& col = collision;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
    col.thisCollider = &self;
    col.contacts.clear();
    col.relativeVelocity = Vec3(0);
    if (pair) {
        // Pairs are stored as seen from a. If a hits a resting b at 5 m/s along x, a is told (5,
        // 0, 0) and b is told (-5, 0, 0); normals and collider roles are turned round in the same
        // way.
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

}  // namespace ob
