/*
 * Runs the physics step and keeps the world-wide rules: gravity, the layer matrix and Bullet's
 * global child-shape callbacks. A step first takes over changed transforms, which also rebuilds
 * dirty bodies, then simulates, writes poses back, and last collects contacts and runs callbacks,
 * so callbacks see the moved transforms. Layer rules live in the matrix but are copied into the
 * entries' masks, so a change to one must refresh the other.
 */
#include "platform/physics/PhysicsWorld.h"

#include "PhysicsWorldImpl.h"

namespace ob {

PhysicsWorld::Impl::Impl() {
    matrix.fill(layers::kAll);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    gMatrix = &matrix;
    gCompoundChildShapePairCallback = &childShapesMeet;
    gCompoundCompoundChildShapePairCallback = &childShapesMeet;
}

PhysicsWorld::Impl::~Impl() {
    // A world created later may have put its own matrix here; then the globals stay as they are.
    if (gMatrix == &matrix) {
        gMatrix = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    m.tearingDown = true;
    for (auto& rec : m.colliders) {
        m.detach(*rec, false);
        Access::rec(*rec->component) = nullptr;
        Access::world(*rec->component) = nullptr;
    }
    // The list holds plain pointers to bodies kept by their components, so each body goes back to
    // its own empty shape before the shapes it used are freed.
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
    // The pair test looks in one direction only, so both rows must agree: ignoring 3 and 5 clears
    // bit 5 in row 3 and bit 3 in row 5.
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
    // Elapsed time and substep are both dt, so Bullet advances by the caller's step, not by its
    // default of 1/60 s.
    m.world.stepSimulation(dt, 1, dt);
    m.pushTransforms();
    m.collectPairs();
}

void PhysicsWorld::onBeforeUpdate(float) {
    impl_->pullTransforms(false);
}

// While this is set, removed colliders lose their pairs without exit callbacks.
void PhysicsWorld::onSceneUnloading(Scene&) {
    impl_->tearingDown = true;
}

void PhysicsWorld::onSceneActivated(Scene&) {
    impl_->tearingDown = false;
}

// ---- registration ----------------------------------------------------------------

}  // namespace ob
