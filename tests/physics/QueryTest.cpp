/*
 * Checks ray casts and sphere overlaps against colliders with and without a body, and how layers,
 * triggers, scale, shape changes and meshes affect them. The tests build objects with the
 * fixture's helpers and ask through the static Physics functions, often without a step in between,
 * because new colliders and changed settings must count at once. Where an existing object has been
 * moved or rescaled, a step, a frame or syncTransforms() comes before the query. The later tests
 * also let bodies fall and judge collisions by the height at which they end up.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace ob::test {
namespace {

// Layers of this test's own; the engine names none but Default and Ignore Raycast.
constexpr int kBodyLayer = 9;
constexpr int kGhostLayer = 16;
constexpr int kHeadLayer = 10;
constexpr int kWallLayer = 14;

using QueryTest = PhysicsFixture;

// A kinematic zombie at z = 5: a body capsule and a head sphere on a child object.
struct Zombie {
    // Carries the Rigidbody, and is therefore what a hit on either collider reports as its object.
    GameObject* root;
    CapsuleCollider* body;
    SphereCollider* head;
};

class ZombieQueryTest : public PhysicsFixture {
  protected:
    // The body capsule reaches from 0 to 1.6 m and the head sphere from 1.55 to 1.95 m. A level
    // ray at 1.75 m therefore passes over the body and meets just the head, which many tests here
    // depend on.
    Zombie makeZombie(Vec3 at = Vec3(0, 0, 5)) {
        GameObject& root = make("Zombie", at);
        root.setLayer(kBodyLayer);
        root.addComponent<Rigidbody>().setKinematic(true);
        auto& body = root.addComponent<CapsuleCollider>();
        body.setCenter(Vec3(0, 0.8f, 0));
        body.setHeight(1.6f);
        body.setRadius(0.3f);
        GameObject& head = make("Head", Vec3(0, 1.75f, 0), &root);
        head.setLayer(kHeadLayer);
        head.setTag("ZombieHead");
        auto& sphere = head.addComponent<SphereCollider>();
        sphere.setRadius(0.2f);
        return {&root, &body, &sphere};
    }
};

TEST_F(ZombieQueryTest, RayOnChildColliderReportsTheBodysObject) {
    Zombie z = makeZombie();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0, 1.75f, 0), axis::forward, hit));
    EXPECT_EQ(hit.collider.get(), z.head);
    // The collider names the part that was struck, while the object is the body's, so code that
    // deals with a hit finds the zombie and not its head.
    EXPECT_EQ(hit.gameObject.get(), z.root);
    EXPECT_EQ(hit.rigidbody.get(), z.root->getComponent<Rigidbody>());
    // The head's centre is at z = 5 and its radius is 0.2, so the ray from z = 0 enters it at 4.8.
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(ZombieQueryTest, ChildColliderFollowsTheMovingBody) {
    Zombie z = makeZombie();
    steps(1);
    // Only the root is moved. The head has to follow as its child, and nothing may remain at the
    // old place, which the second ray tests.
    z.root->transform().setPosition(Vec3(3, 0, 5));
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(3, 1.75f, 0), axis::forward, hit));
    EXPECT_EQ(hit.collider.get(), z.head);
    EXPECT_FALSE(Physics::raycast(Vec3(0, 1.75f, 0), axis::forward));
}

TEST_F(QueryTest, RayOnStaticColliderReportsItsOwnObject) {
    BoxCollider& ground = floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(2, 5, 1), Vec3(0, -3, 0), hit));  // not unit length
    EXPECT_EQ(hit.collider.get(), &ground);
    EXPECT_EQ(hit.gameObject.get(), &ground.gameObject());
    EXPECT_FALSE(hit.rigidbody);
    // Distance is in metres, not in multiples of the direction: from y = 5 to the floor's top at 0
    // is 5, although the direction has length 3.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

// One row of the mask table: the name becomes part of the test's name, and expectedHit is the name
// of the object that carries the collider.
struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expectedHit;  // nullptr: no hit
};

class RayMaskTest : public ZombieQueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMaskTest, SeesOnlyTheLayersOfTheMask) {
    makeZombie();
    // The wall stands behind the zombie and is centred on the ray's height, so the ray reaches it
    // once the head is masked out.
    GameObject& wall = make("Wall", Vec3(0, 1.75f, 10));
    wall.setLayer(kWallLayer);
    wall.addComponent<BoxCollider>().setSize(Vec3(4, 4, 0.5f));
    RaycastHit hit;
    bool any = Physics::raycast(Vec3(0, 1.75f, 0), axis::forward, hit, 100, GetParam().mask);
    if (!GetParam().expectedHit) {
        EXPECT_FALSE(any);
        return;
    }
    ASSERT_TRUE(any);
    // Compares the collider's own object, since hit.gameObject would be the zombie's root and not
    // "Head". The row for the body layer expects nothing because the ray passes over the capsule
    // and the wall is masked out.
    EXPECT_EQ(hit.collider->gameObject().name(), GetParam().expectedHit);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(MaskCase{"all", layers::kAll, "Head"},
                      MaskCase{"no heads", layers::kAll & ~layers::bit(kHeadLayer), "Wall"},
                      MaskCase{"heads only", layers::bit(kHeadLayer), "Head"},
                      MaskCase{"body layer only", layers::bit(kBodyLayer), nullptr},
                      MaskCase{"nothing", 0, nullptr}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "no heads"
        // becomes "no_heads".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    GameObject& glass = make("Glass", Vec3(0, 0, 3));
    glass.setLayer(layers::IgnoreRaycast);
    glass.addComponent<BoxCollider>();
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward));
    // The same ray with an explicit full mask hits, which shows that the first miss came from the
    // layer and not from the placement.
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward, 10, layers::kAll));
}

TEST_F(QueryTest, QueriesPassThroughTriggers) {
    GameObject& zone = make("FireZone", Vec3(0, 0, 3));
    auto& trigger = zone.addComponent<BoxCollider>();
    // The zone fills z = 2 to 4, directly between the ray's start and the wall, so a query that
    // counted triggers would report it first.
    trigger.setSize(Vec3(2));
    trigger.setTrigger(true);
    GameObject& wall = make("Wall", Vec3(0, 0, 8));
    wall.addComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), axis::forward, hit));
    EXPECT_EQ(hit.gameObject.get(), &wall);
    auto all = Physics::raycastAll(Vec3(0), axis::forward);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject.get(), &wall);
    // The sphere lies wholly inside the trigger, and the overlap query still finds nothing.
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0, 0, 3), 0.5f).empty());
}

// The ray passes over both bodies and through both heads, at about 4.8 and 8.8 m, so two hits are
// expected, in order of distance.
TEST_F(ZombieQueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    Zombie near = makeZombie(Vec3(0, 0, 5));
    Zombie far = makeZombie(Vec3(0, 0, 9));
    auto hits = Physics::raycastAll(Vec3(0, 1.75f, 0), axis::forward, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), near.head);
    EXPECT_EQ(hits[1].collider.get(), far.head);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(hits[1].gameObject.get(), far.root);
}

TEST_F(QueryTest, RayStopsAtMaxDistanceAndIgnoresAZeroDirection) {
    make("Wall", Vec3(0, 0, 10)).addComponent<BoxCollider>();
    // The two lengths bracket the wall's near face, half a metre in front of its centre at z = 10.
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward, 9.4f));
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward, 9.6f));
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward, 1000000.0f));  // a bullet's reach
    // A zero direction cannot be normalised; the query answers with no hit.
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0), 100));
}

// A centimetre is 1e-8 of this ray's length, finer than a float can resolve near 1 (about 1e-7),
// so precision must not depend on the full reach. The wall's near face is at 150.25 - 0.25 = 150.
TEST_F(QueryTest, LongRayKeepsCentimetrePrecision) {
    make("Wall", Vec3(0, 0, 150.25f)).addComponent<BoxCollider>().setSize(Vec3(2, 2, 0.5f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), axis::forward, hit, 1000000.0f));
    EXPECT_NEAR(hit.distance, 150.0f, 0.01f);
}

TEST_F(ZombieQueryTest, OverlapSphereFindsEveryColliderInReachOnce) {
    Zombie z = makeZombie(Vec3(0, 0, 2));
    floor();
    GameObject& barrel = make("Barrel", Vec3(10, 0.5f, 0));
    barrel.addComponent<BoxCollider>();

    // The zombie's parts are a little over 2 m from the sphere's centre and the floor's top is 1 m
    // below it, all within 3.4 m. The barrel, about 10 m away, is not.
    auto found = Physics::overlapSphere(Vec3(0, 1, 0), 3.4f);
    // Counts occurrences instead of testing for presence, so a collider reported twice would fail
    // the check.
    auto has = [&](const Collider* c) { return std::count(found.begin(), found.end(), c); };
    EXPECT_EQ(has(z.body), 1);
    EXPECT_EQ(has(z.head), 1);
    EXPECT_EQ(has(barrel.getComponent<BoxCollider>()), 0);
    EXPECT_EQ(found.size(), 3u);  // with the floor

    auto heads = Physics::overlapSphere(Vec3(0, 1, 0), 3.4f, layers::bit(kHeadLayer));
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0], z.head);
}

TEST_F(QueryTest, ColliderAddedThisFrameIsSeenAtOnce) {
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward));
    // No step or frame follows, so the second ray depends on the collider entering the world as it
    // is added.
    make("Crate", Vec3(0, 0, 4)).addComponent<BoxCollider>();
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward));
}

TEST_F(QueryTest, MovedStaticColliderIsSeenAfterSync) {
    GameObject& door = make("Door", Vec3(0, 0, 4));
    door.addComponent<BoxCollider>();
    steps(1);
    door.transform().setPosition(Vec3(5, 0, 4));
    // Takes the new position into the world without running a step. The move back further down
    // relies on the next frame for the same thing.
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward));
    EXPECT_TRUE(Physics::raycast(Vec3(5, 0, 0), axis::forward));
    door.transform().setPosition(Vec3(0, 0, 4));
    frames(1);  // each frame takes moved transforms before update
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward));
}

TEST_F(QueryTest, DisabledColliderIsNotHit) {
    auto& box = make("Crate", Vec3(0, 0, 4)).addComponent<BoxCollider>();
    // Both switches take effect without a step, and the first ray must miss although the collider
    // has just been added.
    box.setEnabled(false);
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward));
    box.setEnabled(true);
    EXPECT_TRUE(Physics::raycast(Vec3(0), axis::forward));
}

TEST_F(QueryTest, CapsuleChangesAtRunTime) {
    // A lying zombie's capsule turns from standing (Y) to along Z.
    GameObject& z = make("Zombie", Vec3(0));
    auto& capsule = z.addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(2);
    const Vec3 side(-5, 0.8f, 0);  // a ray from the left at chest height
    // Standing, the capsule reaches y = 1, so a ray at 0.8 m strikes its upper cap.
    EXPECT_TRUE(Physics::raycast(side, axis::right));
    capsule.setDirection(CapsuleCollider::Axis::z);
    // Lying along z it is just 0.3 m high and the same ray passes over it. Its length now covers z
    // = 0.8, where the next ray finds it.
    EXPECT_FALSE(Physics::raycast(side, axis::right));
    EXPECT_TRUE(Physics::raycast(Vec3(-5, 0, 0.8f), axis::right));
    // Raising the centre by 0.8 m lifts the lying capsule to the ray's old height, so the last ray
    // needs both y = 0.8 and z = 0.8.
    capsule.setCenter(Vec3(0, 0.8f, 0));
    EXPECT_TRUE(Physics::raycast(Vec3(-5, 0.8f, 0.8f), axis::right));
}

TEST_F(QueryTest, ShapesFollowTheObjectsScale) {
    GameObject& ball = make("Ball", Vec3(0, 0, 10));
    ball.transform().setLocalScale(Vec3(4));
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), axis::forward, hit));
    // Scale 4 turns the radius of 0.5 into 2, so the surface is met at 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ball.transform().setLocalScale(Vec3(2));
    // The collider already exists when the scale changes, so the new size has to be taken over
    // first. The radius is then 1 and the hit is at 9.
    Physics::syncTransforms();
    ASSERT_TRUE(Physics::raycast(Vec3(0), axis::forward, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

// Builds a flat square at y = 0 with sides of 2 * half from two triangles that share the diagonal
// between corners 0 and 2. Both are wound the same way, so their faces agree on one side.
std::shared_ptr<MeshData> quad(float half) {
    auto mesh = std::make_shared<MeshData>();
    mesh->name = "ground";
    mesh->positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(QueryTest, MeshColliderIsHitFromBothSidesAndHoldsBodies) {
    GameObject& ground = make("Ground", Vec3(0));
    ground.addComponent<MeshCollider>().setMesh(quad(10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(1, 5, 1), -axis::up, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::raycast(Vec3(1, -5, 1), axis::up, hit));
    // The normal faces the side the ray came from: up for the ray from above, down for the one
    // from below.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    // The ball drops onto the origin, which lies on the edge the two triangles share, and must
    // come to rest one radius above it.
    Rigidbody& rb = ball(Vec3(0, 2, 0));
    steps(100);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, BadMeshIsLoggedAndSkipped) {
    auto mesh = quad(10);
    // Adds a third triangle, 0-1-99, to a mesh of four positions. The two good triangles must
    // still work, so the ray hits, and one warning is logged.
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    mesh->indices.push_back(99);  // points past the positions
    log::Capture capture;
    make("Ground", Vec3(0)).addComponent<MeshCollider>().setMesh(mesh);
    EXPECT_TRUE(Physics::raycast(Vec3(1, 5, 1), -axis::up));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, log::Level::warning);

    // Drops the earlier warning so that the count below belongs to the collider without a mesh.
    // The ground cannot disturb the ray, which runs parallel to it, 1 m above.
    capture.clear();
    make("Empty", Vec3(0, 0, 5)).addComponent<MeshCollider>();
    EXPECT_FALSE(Physics::raycast(Vec3(0, 1, 0), axis::forward));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(QueryTest, ColliderWithoutSizeIsLoggedAndLeftOut) {
    log::Capture capture;
    // The ray is aimed straight at the centre, so it would hit if the sphere had been given a
    // size.
    make("Flat", Vec3(0, 0, 5)).addComponent<SphereCollider>().setRadius(0);
    EXPECT_FALSE(Physics::raycast(Vec3(0), axis::forward));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(QueryTest, IgnoredLayersPassThroughEachOther) {
    BoxCollider& ground = floor();
    ground.gameObject().setLayer(kWallLayer);
    Rigidbody& ghost = ball(Vec3(-2, 2, 0), 0.5f, "Ghost");
    ghost.gameObject().setLayer(kGhostLayer);
    Rigidbody& solid = ball(Vec3(2, 2, 0), 0.5f, "Solid");
    world.ignoreLayerCollision(kGhostLayer, kWallLayer);
    // Asked with the layers in the opposite order, to show that the ignore applies both ways.
    EXPECT_TRUE(world.getIgnoreLayerCollision(kWallLayer, kGhostLayer));
    steps(60);
    // The ghost has fallen through the floor, which is 1 m thick, while the solid ball beside it
    // rests at its radius.
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, LayerChangedAtRunTimeTakesEffect) {
    BoxCollider& ground = floor();
    ground.gameObject().setLayer(kWallLayer);
    world.ignoreLayerCollision(kGhostLayer, kWallLayer);
    // The ball starts resting on the floor, so the layer change has to end a contact that already
    // exists, not just prevent a new one.
    Rigidbody& rb = ball(Vec3(0, 0.5f, 0));
    steps(30);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    rb.gameObject().setLayer(kGhostLayer);
    steps(30);
    EXPECT_LT(rb.transform().position().y, -1.0f);
}

TEST_F(QueryTest, IgnoringAPairOfLayersInCompoundBodiesFiltersPerCollider) {
    // One body with a body collider that meets the floor and a head that does not.
    floor().gameObject().setLayer(kWallLayer);
    // The ignore concerns the head's layer alone. The root keeps its default layer, so its sphere
    // goes on carrying the body.
    world.ignoreLayerCollision(kHeadLayer, kWallLayer);
    GameObject& root = make("Zombie", Vec3(0, 0.5f, 0));
    root.addComponent<Rigidbody>();
    root.addComponent<SphereCollider>();
    // The head's centre is at 0.5 - 0.6 = -0.1, so with its radius of 0.2 it reaches from -0.3 to
    // 0.1 and cuts through the floor's top.
    GameObject& head = make("Head", Vec3(2, -0.6f, 0), &root);  // hangs below the floor top
    head.setLayer(kHeadLayer);
    head.addComponent<SphereCollider>().setRadius(0.2f);
    steps(30);
    // Were the head colliding, the body would be lifted (by about 2 cm) and tipped.
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.003f);
    EXPECT_LT(angleBetween(root.transform().rotation(), kIdentity), 0.1f);
}

}  // namespace
}  // namespace ob::test
