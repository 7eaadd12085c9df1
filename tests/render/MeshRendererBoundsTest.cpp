// World bounds of mesh renderers are kept between frames; every way an object
// can move (itself, a parent, a new parent, a new mesh) must refresh them.
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

class MeshRendererBoundsTest : public EngineFixture {
  protected:
    void SetUp() override {
        loadScene([this](Scene& scene) {
            body = &scene.create("Body");
            GameObject& crate = scene.create("Crate", body);
            crate.transform().setLocalPosition({0, 1, 0});
            // A 2 m cube: a sphere of radius sqrt(3) about its centre.
            renderer = &crate.addComponent<MeshRenderer>(mesh::share(mesh::box(Vec3{2})));
            other = &scene.create("Truck");
            other->transform().setPosition({50, 0, 0});
        });
    }
    static bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }
    GameObject* body = nullptr;
    GameObject* other = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MeshRendererBoundsTest, FollowTheObjectWhenItMoves) {
    EXPECT_TRUE(near(renderer->worldBounds().centre, {0, 1, 0}));
    renderer->transform().setLocalPosition({3, 1, 0});
    EXPECT_TRUE(near(renderer->worldBounds().centre, {3, 1, 0}));
    renderer->transform().setLocalScale(Vec3{2});
    EXPECT_NEAR(renderer->worldBounds().radius, 2 * std::sqrt(3.0f), 1e-4f);
}

TEST_F(MeshRendererBoundsTest, FollowAParentThatMovesOrTurns) {
    (void)renderer->worldBounds();
    body->transform().setPosition({10, 0, 0});
    EXPECT_TRUE(near(renderer->worldBounds().centre, {10, 1, 0}));
    body->transform().setEulerAngles({0, 0, 90});  // the crate's +Y offset now points along -X
    Vec3 c = renderer->worldBounds().centre;
    EXPECT_NEAR(std::abs(c.x - 10), 1, 1e-4f);
    EXPECT_NEAR(c.y, 0, 1e-4f);
}

TEST_F(MeshRendererBoundsTest, FollowANewParent) {
    (void)renderer->worldBounds();
    renderer->transform().setParent(&other->transform(), false);
    EXPECT_TRUE(near(renderer->worldBounds().centre, {50, 1, 0}));
    other->transform().setPosition({60, 0, 0});
    EXPECT_TRUE(near(renderer->worldBounds().centre, {60, 1, 0}))
        << "and that parent's later moves";
    body->transform().setPosition({-20, 0, 0});
    EXPECT_TRUE(near(renderer->worldBounds().centre, {60, 1, 0})) << "not the old parent's";
}

TEST_F(MeshRendererBoundsTest, FollowANewOrEditedMesh) {
    EXPECT_NEAR(renderer->worldBounds().radius, std::sqrt(3.0f), 1e-4f);
    renderer->setMesh(mesh::share(mesh::box(Vec3{4})));
    EXPECT_NEAR(renderer->worldBounds().radius, 2 * std::sqrt(3.0f), 1e-4f);
    // Content that reshapes a mesh in place bumps its version.
    auto editable = std::make_shared<MeshData>(mesh::box(Vec3{2}));
    renderer->setMesh(editable);
    (void)renderer->worldBounds();
    for (Vec3& p : editable->positions) p += Vec3{0, 5, 0};
    ++editable->version;
    EXPECT_TRUE(near(renderer->worldBounds().centre, {0, 6, 0}));
}

}  // namespace
}  // namespace ob::test
