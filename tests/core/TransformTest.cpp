// Transforms: parenting keeps or moves the world pose; directions follow rotation.
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Compares each axis on its own within a small tolerance, since rotations leave rounding errors
// that an exact comparison would reject.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {
  protected:
    TransformTest() {
        loadScene([](Scene&) {});
    }
    GameObject& make(std::string name) { return engine->activeScene()->create(std::move(name)); }
};

TEST_F(TransformTest, ChildFollowsParentPose) {
    GameObject& parent = make("p");
    GameObject& child = make("c");
    // With false the world pose is not preserved; the local position set next is what places the
    // child relative to its parent.
    child.setParent(&parent, false);
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The local offset (0, 0, 2) turns into (2, 0, 0), and adding the parent's (10, 0, 0) gives
    // (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});  // +Z turned right lands on +X
    expectNear(child.transform().forward(), axis::right);
}

// A chain of scaled, turned and moved parts: each world matrix is the parent's
// times translate * rotate * scale of its own local values, exactly.
TEST_F(TransformTest, WorldMatricesComposeTranslationRotationAndScale) {
    const struct {
        Vec3 position, degrees, scale;
    } parts[] = {{{3, 0, -2}, {0, 35, 0}, {1.2f, 1.2f, 1.2f}},
                 {{0, 0.9f, 0.1f}, {-20, 5, 12}, {1, 0.8f, 1.4f}},
                 {{0.2f, 0.3f, 0}, {70, -40, 3}, {0.5f, 2, 1}}};
    Transform* parent = nullptr;
    Mat4 expected{1};
    for (const auto& p : parts) {
        GameObject& o = make("part");
        if (parent) o.setParent(&parent->gameObject(), false);
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalEulerAngles(p.degrees);
        o.transform().setLocalScale(p.scale);
        const Quat q = o.transform().localRotation();
        expected = expected * glm::translate(Mat4{1}, p.position) * glm::mat4_cast(q) *
                   glm::scale(Mat4{1}, p.scale);
        const Mat4& world = o.transform().localToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(world[c][r], expected[c][r], 1e-5f) << c << r;
        parent = &o.transform();
    }
}

// Physics and culling compare versions to spot a moved body. A move visits no
// descendant (their world poses are rebuilt when read), so each move must still show
// in every descendant's version, read or not in between.
TEST_F(TransformTest, EveryMoveUpTheChainChangesTheVersionsBelow) {
    GameObject& root = make("root");
    GameObject& mid = make("mid");
    GameObject& leaf = make("leaf");
    mid.setParent(&root, false);
    leaf.setParent(&mid, false);
    leaf.transform().setLocalPosition({0, 0, 1});
    expectNear(leaf.transform().position(), {0, 0, 1});

    std::uint64_t seenLeaf = leaf.transform().version();
    std::uint64_t seenRoot = root.transform().version();
    root.transform().setPosition({1, 0, 0});  // the leaf is stale now, unread
    std::uint64_t afterFirst = leaf.transform().version();
    EXPECT_NE(afterFirst, seenLeaf);
    mid.transform().setLocalPosition({0, 2, 0});  // again while still stale
    EXPECT_NE(leaf.transform().version(), afterFirst);
    root.transform().setPosition({3, 0, 0});
    expectNear(leaf.transform().position(), {3, 2, 1});

    std::uint64_t rootNow = root.transform().version();
    EXPECT_NE(rootNow, seenRoot);
    leaf.transform().setLocalPosition({0, 0, 5});  // a child's move leaves its parents alone
    EXPECT_EQ(root.transform().version(), rootNow);
    expectNear(leaf.transform().position(), {3, 2, 5});

    GameObject& other = make("other");
    other.transform().setPosition({-10, 0, 0});
    std::uint64_t beforeMove = leaf.transform().version();
    mid.setParent(&other, false);  // a new parent moves the subtree
    EXPECT_NE(leaf.transform().version(), beforeMove);
    expectNear(leaf.transform().position(), {-10, 2, 5});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject& parent = make("p");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = make("c");
    child.transform().setPosition({1, 1, 1});
    child.setParent(&parent, true);
    expectNear(child.transform().position(), {1, 1, 1});
    // The parent's position is taken off and the rest divided by its scale: (1 - 5) / 2 = -2 and
    // (1 - 0) / 2 = 0.5.
    expectNear(child.transform().localPosition(), {-2, 0.5f, 0.5f});
    // Leaving the parent with true turns the local values back into world values, so the object
    // does not move.
    child.setParent(nullptr, true);
    expectNear(child.transform().position(), {1, 1, 1});
}

TEST_F(TransformTest, PointsRoundTripThroughLocalSpace) {
    GameObject& o = make("o");
    // Uneven angles and offsets are used so that a swapped axis or a wrong order would not cancel
    // out.
    o.transform().setPositionAndRotation({3, -1, 7}, fromEuler(20, 130, -15));
    Vec3 p{0.5f, 2, -4};
    expectNear(o.transform().inverseTransformPoint(o.transform().transformPoint(p)), p);
}

TEST_F(TransformTest, FindChildByPath) {
    GameObject& root = make("root");
    GameObject& arm = engine->activeScene()->create("Arm", &root);
    GameObject& hand = engine->activeScene()->create("Hand", &arm);
    EXPECT_EQ(root.findChild("Arm/Hand"), &hand);
    // A path starts at the direct children and leaves out the root's own name. Hand is a
    // grandchild, so its bare name does not match.
    EXPECT_EQ(root.findChild("Hand"), nullptr);
    EXPECT_EQ(&hand.root(), &root);
}

}  // namespace
}  // namespace ob::test
