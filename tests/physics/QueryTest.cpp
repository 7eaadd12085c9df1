#include "PhysicsFixture.h"

namespace ob::test {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, RayOnChildColliderReportsTheBodysObject) {
    GameObject& zombie = make("Zombie", Vec3(0, 0, 5));
    zombie.addComponent<Rigidbody>().setKinematic(true);
    zombie.addComponent<CapsuleCollider>();
    GameObject& head = make("Head", Vec3(0, 1.7f, 0), &zombie);
    head.addComponent<SphereCollider>().setRadius(0.2f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0, 1.7f, 0), axis::forward, hit));
    EXPECT_EQ(hit.collider.get(), head.getComponent<SphereCollider>());
    EXPECT_EQ(hit.gameObject.get(), &zombie);
    EXPECT_EQ(hit.rigidbody.get(), zombie.getComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace ob::test
