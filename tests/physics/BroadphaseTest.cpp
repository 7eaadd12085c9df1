// A horde's hit boxes are colliders without a body, moved by their transforms: the
// broadphase must never hand the pair filter a pair of two of them, however densely
// they walk, while bodies, triggers on bodies, rays and overlap queries still meet
// every one of them.
#include <btBulletDynamicsCommon.h>

#include <set>
#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/BulletHook.h"

namespace ob::test {
namespace {

constexpr int kCrowdLayer = 9;
constexpr int kHeadLayer = 10;
constexpr int kRows = 6;           // the crowd stands kRows x kRows ...
constexpr float kSpacing = 0.45f;  // ... this far apart (m), closer than two capsules' width
constexpr float kHeadHeight = 1.75f;

// The crowd's colliders are the only capsules without a body (Bullet's static
// objects) in these scenes; the floor is a box.
bool isWalker(const btBroadphaseProxy* p) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o->isStaticObject() && o->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

// Passes every candidate pair on to the world's own filter and counts those of two
// walkers.
struct WatchingFilter : btOverlapFilterCallback {
    btOverlapFilterCallback* inner = nullptr;
    mutable int candidates = 0;
    mutable int walkerPairs = 0;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        ++candidates;
        if (isWalker(a) && isWalker(b)) ++walkerPairs;
        return inner->needBroadphaseCollision(a, b);
    }
};

// Records the names of the other colliders that entered this object's trigger or
// touched its body.
class Met : public Component {
  public:
    std::set<std::string> names;
    void onTriggerEnter(Collider& c) override { names.insert(c.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        names.insert(c.collider->gameObject().name());
    }
};

struct Walker {
    GameObject* root;
    CapsuleCollider* body;
    CapsuleCollider* head;
};

class CrowdBroadphaseTest : public PhysicsFixture {
  protected:
    CrowdBroadphaseTest() {
        auto& cache = static_cast<btHashedOverlappingPairCache&>(
            *bullet_hook::dynamicsWorld(world).getPairCache());
        watcher.inner = cache.getOverlapFilterCallback();
        cache.setOverlapFilterCallback(&watcher);
        floor();
        for (int i = 0; i < kRows * kRows; ++i) crowd.push_back(walker(i));
    }
    ~CrowdBroadphaseTest() override {
        bullet_hook::dynamicsWorld(world).getPairCache()->setOverlapFilterCallback(watcher.inner);
    }

    static Vec3 spot(int i) { return Vec3((i % kRows) * kSpacing, 0, (i / kRows) * kSpacing); }

    // A body capsule on the crowd's layer and a head capsule on a child, no Rigidbody.
    Walker walker(int i) {
        GameObject& root = make("Walker " + std::to_string(i), spot(i));
        root.setLayer(kCrowdLayer);
        auto& body = root.addComponent<CapsuleCollider>();
        body.setRadius(0.3f);
        body.setHeight(1.5f);
        body.setCenter(Vec3(0, 0.75f, 0));
        GameObject& head = make("Head " + std::to_string(i), Vec3(0, kHeadHeight, 0), &root);
        head.setLayer(kHeadLayer);
        auto& cap = head.addComponent<CapsuleCollider>();
        cap.setRadius(0.15f);
        cap.setHeight(0.3f);
        return {&root, &body, &cap};
    }

    // Every walker takes a small step (1 cm, m) along x, forth or back by the step's
    // parity, so every box moves each step as a walking crowd's do.
    void shuffle(int step) {
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            float dx = ((step + static_cast<int>(i)) % 2 == 0) ? 0.01f : -0.01f;
            Transform& t = crowd[i].root->transform();
            t.setPosition(t.position() + Vec3(dx, 0, 0));
        }
    }
    void walk(int count) {
        for (int s = 0; s < count; ++s) {
            shuffle(s);
            steps(1);
        }
    }

    // A kinematic body at `at` carrying a trigger box of `size` (m); what enters it.
    Met& kinematicTrigger(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = make(name, at);
        o.addComponent<Rigidbody>().setKinematic(true);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o.addComponent<Met>();
    }

    WatchingFilter watcher;
    std::vector<Walker> crowd;
};

TEST_F(CrowdBroadphaseTest, NoPairOfTwoWalkersReachesTheFilter) {
    // A standing body beside the crowd keeps the broadphase busy with real pairs.
    GameObject& player = make("Player", spot(0) + Vec3(-0.5f, 1, 0));
    player.addComponent<CapsuleCollider>().setRadius(0.3f);
    player.addComponent<Rigidbody>().setFreezeRotation(true);
    walk(10);
    EXPECT_GT(watcher.candidates, 0);
    EXPECT_EQ(watcher.walkerPairs, 0);
}

// Only the walker moves: the pair must come from the walker's own box, looked up
// against the bodies' tree.
TEST_F(CrowdBroadphaseTest, AWalkerThatWalksIntoAStandingBodysTriggerEntersIt) {
    Met& met = kinematicTrigger("Post", Vec3(-1.5f, 1, 0), Vec3(0.4f, 1, 0.4f));
    steps(5);
    ASSERT_TRUE(met.names.empty());
    Transform& t = crowd[0].root->transform();
    for (int s = 0; s < 40 && met.names.empty(); ++s) {
        t.setPosition(t.position() + Vec3(-0.05f, 0, 0));
        steps(1);
    }
    EXPECT_EQ(met.names, std::set<std::string>{"Walker 0"});
    EXPECT_LT(t.position().x, -0.95f);  // entered when the two met, not before
}

TEST_F(CrowdBroadphaseTest, ATriggerCarriedByABodyMeetsEveryColliderOfTheCrowd) {
    // Clear of the floor (0.3 m to 3.9 m high), across the whole crowd's width.
    Met& met = kinematicTrigger("Sweep", Vec3(-10, 2.1f, 1), Vec3(1, 3.6f, 4));
    Transform& sweep = met.transform();
    for (int s = 0; s < 60; ++s) {
        sweep.setPosition(sweep.position() + Vec3(0.25f, 0, 0));
        shuffle(s);
        steps(1);
    }
    EXPECT_EQ(met.names.size(), crowd.size() * 2);  // every body and every head
    EXPECT_EQ(watcher.walkerPairs, 0);
}

TEST_F(CrowdBroadphaseTest, RaysAndOverlapsMeetEveryColliderWhereItHasWalked) {
    walk(3);
    crowd[7].root->transform().setPosition(Vec3(20, 0, 20));  // one walker runs off
    walk(2);
    for (const Walker& w : crowd) {
        const Vec3 above = w.root->transform().position() + Vec3(0, 5, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(above, -axis::up, hit, 10, layers::bit(kHeadLayer)));
        EXPECT_EQ(hit.collider.get(), w.head) << w.root->name();
        ASSERT_TRUE(Physics::raycast(above, -axis::up, hit, 10, layers::bit(kCrowdLayer)));
        EXPECT_EQ(hit.collider.get(), w.body) << w.root->name();
    }
    const LayerMask crowdMask = layers::bit(kCrowdLayer) | layers::bit(kHeadLayer);
    auto near = Physics::overlapSphere(spot(kRows * kRows / 2), 5, crowdMask);
    EXPECT_EQ(near.size(), (crowd.size() - 1) * 2);  // all but the walker that ran off
    auto far = Physics::overlapSphere(Vec3(20, 1, 20), 2, crowdMask);
    EXPECT_EQ(far.size(), 2u);
}

}  // namespace
}  // namespace ob::test
