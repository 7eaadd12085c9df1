// The physics world: colliders placed in the bodies above them or on their own,
// bodies rebuilt when their members change, poses taken from and given back to
// the objects' transforms.
#include "PhysicsWorldImpl.h"

namespace ob {

// Walks up from the collider's own object, so the closest body wins. A Rigidbody that is not
// registered with a world is passed over, which lets colliders of a removed body find one further
// up.
Body* PhysicsWorld::Impl::nearestBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>())
            if (Access::world(*rb) != nullptr) return &Access::body(*rb);
    return nullptr;
}

// Both flags are needed: reconcile returns early unless anyDirty is set, and then looks at the
// single flags.
void PhysicsWorld::Impl::markDirty(ColliderRec& rec) {
    rec.dirty = true;
    anyDirty = true;
}

void PhysicsWorld::Impl::markDirty(Body& b) {
    b.dirty = true;
    anyDirty = true;
}

void PhysicsWorld::Impl::detach(ColliderRec& rec, bool rebuildOwnerNow) {
    // A solo collider can have an owner too but is not among its members, so this case comes
    // first. The world holds only a plain pointer, hence the removal before the reset.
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
    // The owner's Bullet body may still point at this shape until its rebuild, so it is parked
    // here, not freed.
    if (rec.shape) retiredShapes.push_back(std::move(rec.shape));
    if (rec.triangles) retiredMeshes.push_back(std::move(rec.triangles));
}

// Puts a collider into Bullet from scratch, whatever its earlier state. Layer, version and
// ancestors are noted so that pullCollider can later tell what changed.
void PhysicsWorld::Impl::place(ColliderRec& rec) {
    rec.dirty = false;
    detach(rec, false);
    Collider& c = *rec.component;
    const Transform& t = c.transform();
    rec.layer = c.gameObject().layer();
    rec.seenVersion = t.version();
    rec.chain = ancestorsOf(t);
    rec.shape = buildShape(rec);
    // Without a shape the collider stays registered but has no Bullet object and no owner until it
    // is marked dirty again.
    if (!rec.shape) return;
    rec.shape->setUserPointer(&rec);
    Body* owner = nearestBody(c);
    bool isMesh = c.kind() == Collider::Kind::mesh;
    if (isMesh && owner && !owner->component->isKinematic()) {
        log::warning(kTag, "mesh collider on " + c.gameObject().name() +
                               " is under a moving body; it is left out");
        return;
    }
    // Solid primitives become part of the body's shape. Triggers need their own object because
    // Bullet's no-contact-response flag applies to a whole object, not to one child; meshes under
    // a kinematic body stand alone as well.
    if (owner && !isMesh && !c.isTrigger()) {
        joinBody(rec, *owner);
    } else {
        addSolo(rec, owner);
    }
}

// The collider's pose seen from the body. With an unrotated body at x = 10 and the collider at x =
// 12, the offset is x = 2.
btTransform PhysicsWorld::Impl::offsetIn(const ColliderRec& rec, const Body& body) {
    return poseOf(body.component->transform()).inverse() * colliderPose(*rec.component);
}

void PhysicsWorld::Impl::joinBody(ColliderRec& rec, Body& body) {
    rec.owner = &body;
    rec.offset = offsetIn(rec, body);
    // Only a collider on the body's own object with its centre at zero can do without an offset;
    // rebuildBody may then use its shape directly, and pullCollider need not compare offsets.
    rec.offsetIsIdentity = &rec.component->gameObject() == &body.component->gameObject() &&
                           centerOf(*rec.component) == Vec3(0);
    body.members.push_back(&rec);
    // The Bullet shape is not touched here; reconcile rebuilds the body after the colliders have
    // been placed.
    markDirty(body);
}

void PhysicsWorld::Impl::addSolo(ColliderRec& rec, Body* owner) {
    Collider& c = *rec.component;
    rec.owner = owner;
    rec.solo = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *rec.solo;
    o.setCollisionShape(rec.shape.get());
    o.setWorldTransform(colliderPose(c));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    // An attached piece follows its transform, so Bullet must treat it as kinematic; one without a
    // body does not move by itself and is static.
    int flags =
        owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static solids sleep (as Bullet's own static bodies do); triggers and
    // attached pieces stay awake so resting bodies keep being seen.
    o.forceActivationState(owner || c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The pair filter reaches this entry through the user pointer and rejects objects without one,
    // so it is filled before the object enters the world. Its address stays good because the
    // records are allocated one by one, not stored inside the vector.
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
    // Without a body it can meet only bodies; once it walks, the broadphase looks
    // for nothing else around it.
    int group = owner ? btBroadphaseProxy::DefaultFilter : TwoTreeBroadphase::kPlacedGroup;
    world.addCollisionObject(&o, group, btBroadphaseProxy::AllFilter);
}

// Joins the masks of the colliders in an entry. If a body has members on layers 2 and 5 and only 5
// ignores layer 7, the body still passes the broadphase against 7, and childShapesMeet then
// rejects the single child. A body without members gets zero masks and meets nothing.
void PhysicsWorld::Impl::refreshMasks(Entry& e) {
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

void PhysicsWorld::Impl::rebuildBody(Body& b) {
    b.dirty = false;
    btRigidBody& rb = *b.rb;
    // The body leaves the world before its shape changes, because Bullet keeps pairs and contact
    // data made for the old shape.
    if (b.inWorld) {
        world.removeRigidBody(&rb);
        b.inWorld = false;
    }
    // Held until the function returns, since the Bullet body points at it until setCollisionShape
    // below.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    btCollisionShape* shape = b.empty.get();
    // No members give the empty shape, one member without an offset gives its own shape, and
    // anything else needs a compound. Children are added in member order, as contact child indices
    // are looked up in that list.
    if (b.members.size() == 1 && b.members.front()->offsetIsIdentity) {
        shape = b.members.front()->shape.get();
    } else if (!b.members.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
        for (ColliderRec* m : b.members) b.compound->addChildShape(m->offset, m->shape.get());
        shape = b.compound.get();
    }
    rb.setCollisionShape(shape);
    // A Bullet body has a single friction and restitution, so the first member decides for all of
    // them.
    if (!b.members.empty()) {
        rb.setFriction(b.members.front()->component->friction());
        rb.setRestitution(b.members.front()->component->bounciness());
    }
    refreshMasks(b.entry);
    // Mass and flags must be set before the body is added, because Bullet sorts bodies into static
    // and non-static at that point.
    Access::applyMassAndFlags(*b.component);
    const Transform& t = b.component->transform();
    rb.setWorldTransform(poseOf(t));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // Noting the version keeps the next pull from taking this pose for a new move.
    b.seenVersion = t.version();
    world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    Access::applyMassAndFlags(*b.component);  // addRigidBody resets gravity
    b.inWorld = true;
}

// Colliders go first, since placing them marks bodies dirty; three changed colliders of one body
// thus cost one rebuild. The retired shapes are freed at the end, when the rebuilt bodies no
// longer point at them, and before the mesh data, which a Bullet mesh shape only refers to.
void PhysicsWorld::Impl::reconcile() {
    if (!anyDirty) return;
    anyDirty = false;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->dirty) place(*colliders[i]);
    for (Body* b : bodies)
        if (b->dirty) rebuildBody(*b);
    retiredShapes.clear();
    retiredMeshes.clear();
}

void PhysicsWorld::Impl::pullTransforms(bool beforeStep) {
    for (Body* b : bodies) {
        // A body not yet inserted gets its pose in rebuildBody.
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
            // A step updates the bounds itself; between steps they must follow at once or lookups
            // would use the old place.
            if (!beforeStep) world.updateSingleAabb(&rb);
        }
        // Read before the solver changes it, as contacts report the speed of the approach.
        if (beforeStep) b->velocityBeforeStep = toOb(rb.getLinearVelocity());
    }
    for (auto& owned : colliders) pullCollider(*owned, beforeStep);
    reconcile();
}

void PhysicsWorld::Impl::pullCollider(ColliderRec& rec, bool beforeStep) {
    // A dirty collider will be placed anew from its current state, so nothing here is worth
    // comparing.
    if (rec.dirty) return;
    Collider& c = *rec.component;
    const Transform& t = c.transform();
    int layer = c.gameObject().layer();
    if (layer != rec.layer) changeLayer(rec, layer);
    if (t.version() == rec.seenVersion) return;
    rec.seenVersion = t.version();
    // A new scale needs a new shape, and a new parent may mean another owner, so both go through
    // place.
    if (t.lossyScale() != rec.scale || !sameAncestors(t, rec.chain)) {
        markDirty(rec);
        return;
    }
    if (rec.solo) {
        rec.solo->setWorldTransform(colliderPose(c));
        if (!beforeStep) world.updateSingleAabb(rec.solo.get());
    } else if (rec.owner && !rec.offsetIsIdentity) {
        // Moving the body alone changes nothing here: from x = 10 to 15 with the collider 2 ahead,
        // the offset remains 2. Only a shift against the body beyond the small tolerance forces a
        // rebuild.
        btTransform now = offsetIn(rec, *rec.owner);
        if (!sameTransform(now, rec.offset)) {
            rec.offset = now;
            markDirty(*rec.owner);
        }
    }
}

void PhysicsWorld::Impl::changeLayer(ColliderRec& rec, int layer) {
    rec.layer = layer;
    // The entry is the collider's own or that of the body it belongs to; a collider that is not
    // placed has neither.
    Entry* e = rec.solo ? &rec.entry : rec.owner ? &rec.owner->entry : nullptr;
    if (!e || !e->object) return;
    refreshMasks(*e);
    world.refreshBroadphaseProxy(e->object);
}

void PhysicsWorld::Impl::pushTransforms() {
    for (Body* b : bodies) {
        if (!b->inWorld || b->component->isKinematic() || !b->rb->isActive()) continue;
        const btTransform& w = b->rb->getWorldTransform();
        Transform& t = b->component->transform();
        t.setPositionAndRotation(toOb(w.getOrigin()), toOb(w.getRotation()));
        // Without this the next pull would take the world's own write for a move by game code and
        // teleport the body.
        b->seenVersion = t.version();
    }
}

// Only registers the collider; its Bullet side is made at the next reconcile. Pairs are keyed by
// id, not by index, because removal changes indices.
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
    // Copied because the record is destroyed before the pairs are dropped.
    std::uint32_t id = rec->id;
    m.detach(*rec, true);
    m.retiredShapes.clear();
    m.retiredMeshes.clear();
    std::size_t i = rec->index;
    // The last record fills the gap, so its index must be corrected: removing 1 of 0 to 3 moves
    // record 3 to slot 1.
    std::swap(m.colliders[i], m.colliders.back());
    m.colliders[i]->index = i;
    m.colliders.pop_back();
    Access::rec(c) = nullptr;
    Access::world(c) = nullptr;
    // Comes last because it can run callbacks, which should find the lists and the collider's
    // links already updated.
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
            // Dropping the owner now leaves no record pointing at this body; the next reconcile
            // finds each collider a new place.
            m.detach(*rec, false);
            m.markDirty(*rec);
        }
    b.members.clear();
    b.rb->setCollisionShape(b.empty.get());
    b.compound.reset();
    // Detaching members marked the body dirty, but it is leaving the list and has nothing left to
    // rebuild.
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
    // Outside the world the settings are enough; inside, the body must be taken out and added
    // again for Bullet to sort it anew.
    if (!b.inWorld) {
        Access::applyMassAndFlags(rb);
        return;
    }
    m.rebuildBody(b);
}

}  // namespace ob
