// The physics world: Bullet shapes built from colliders (spheres, boxes, capsules,
// static meshes), scaled as their objects are.
#include "PhysicsWorldImpl.h"

namespace ob {

// Returns null when the collider has no usable size, so callers must handle a missing shape. Sizes
// use the absolute scale, because a mirrored object still needs positive extents.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::buildShape(ColliderRec& rec) {
    Collider& c = *rec.component;
    Vec3 s = glm::abs(c.transform().lossyScale());
    // The signed scale is stored before the switch because buildMesh() reads it from the record; a
    // mesh mirrors its vertices where the scale is negative.
    rec.scale = c.transform().lossyScale();
    const std::string& name = c.gameObject().name();
    std::unique_ptr<btCollisionShape> shape;
    switch (c.kind()) {
        case Collider::Kind::sphere: {
            // A Bullet sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale
            // (1, 3, 2) becomes 1.5.
            float r = static_cast<SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
            if (positive(r)) shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case Collider::Kind::box: {
            // Bullet boxes take half extents: size (2, 2, 2) at scale (1, 3, 0.5) gives (1, 3,
            // 0.5). A single flat axis is enough to leave the box out.
            Vec3 half = static_cast<BoxCollider&>(c).size() * s * 0.5f;
            if (positive(half.x) && positive(half.y) && positive(half.z))
                shape = std::make_unique<btBoxShape>(toBt(half));
            break;
        }
        case Collider::Kind::capsule:
            shape = buildCapsule(static_cast<CapsuleCollider&>(c), s);
            break;
        case Collider::Kind::mesh:
            // Returns directly because buildMesh() logs its own reason, and the general warning
            // below would be a second one.
            return buildMesh(rec, static_cast<MeshCollider&>(c));
    }
    if (!shape) log::warning(kTag, "collider on " + name + " has no size; it is left out");
    return shape;
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::buildCapsule(const CapsuleCollider& c,
                                                                   Vec3 s) {
    int axisIndex = static_cast<int>(c.direction());
    float along = s[axisIndex];
    // The radius follows the larger of the two axes across the capsule, found by stepping round x,
    // y, z with modulo 3. For y (1) these are z (2) and x (0).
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

// Bakes the scale into the vertices, so a change of scale needs a new shape.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::buildMesh(ColliderRec& rec,
                                                                const MeshCollider& c) {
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
    // One or two leftover indices at the end are ignored: 7 indices make two triangles.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
        // Checked before any position is read, so one bad index drops its own triangle and the
        // rest of the mesh still collides.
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
    // The Bullet shape refers to the triangle data without owning it, so the record must keep it
    // for as long as the shape is used. Moving the pointer does not move the data.
    rec.triangles = std::move(triangles);
    return shape;
}

}  // namespace ob
