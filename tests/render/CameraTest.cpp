// Camera projections in the game's left-handed space, and renderer visibility,
// without a GPU.
#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Layers of this test's own; the engine names none but Default and Ignore Raycast.
constexpr int kBodyLayer = 9;

// A tagged main camera at its default pose, with a capsule ten units ahead of it on +Z. The scene
// holds both components and the fixture keeps plain pointers to them.
class CameraTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The pixel positions in the tests follow from this size: the centre is 640, 360.
        engine->setScreenSize({1280, 720});
        loadScene([this](Scene& scene) {
            GameObject& o = scene.create("Main Camera");
            o.setTag("MainCamera");
            camera = &o.addComponent<Camera>();
            GameObject& z = scene.create("Zombie");
            z.transform().setPosition({0, 0, 10});
            zombie = &z.addComponent<MeshRenderer>(mesh::share(mesh::capsule(0.4f, 1.8f)));
        });
    }
    Camera* camera = nullptr;
    MeshRenderer* zombie = nullptr;
};

TEST_F(CameraTest, PointsAheadLandOnScreenAndComeBack) {
    EXPECT_EQ(Camera::main(), camera);
    Vec3 centre = camera->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    // The third value is the distance ahead in world units, not a depth between 0 and 1.
    // screenToWorldPoint needs it to find the way back.
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    Vec3 right = camera->worldToScreenPoint({1, 1, 10});
    EXPECT_GT(right.x, 640) << "+X is right";
    EXPECT_GT(right.y, 360) << "+Y is up";
    for (Vec3 p : {Vec3{3, -2, 7}, Vec3{-5, 4, 30}}) {
        Vec3 back = camera->screenToWorldPoint(camera->worldToScreenPoint(p));
        EXPECT_NEAR(glm::length(back - p), 0, 1e-3f);
    }
    Ray ray = camera->screenPointToRay({640, 360});
    // Forward is +Z in the left-handed space; a right-handed projection would give -1 here.
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    // A size of 2 shows heights from -2 to 2 over 720 pixels, 180 pixels a unit: height 2 lands at
    // 360 + 360 = 720 and height 1 at 360 + 180 = 540. The depths 5 and 50 differ to show that
    // distance has no effect.
    camera->orthographic = true;
    camera->orthographicSize = 2;
    EXPECT_NEAR(camera->worldToScreenPoint({0, 2, 5}).y, 720, 1e-2f);
    EXPECT_NEAR(camera->worldToScreenPoint({0, 1, 50}).y, 540, 1e-2f);
}

TEST_F(CameraTest, ARendererIsVisibleOnlyInsideTheMainView) {
    // The rows place the zombie ahead, behind, to the side, and then on either side of the far
    // plane.
    struct Case {
        Vec3 zombieAt;
        bool visible;
    } cases[] = {{{0, 0, 10}, true},
                 {{0, 0, -10}, false},
                 {{40, 0, 10}, false},
                 {{0, 0, 999}, true},
                 {{0, 0, 1200}, false}};
    for (const Case& c : cases) {
        zombie->transform().setPosition(c.zombieAt);
        EXPECT_EQ(zombie->isVisible(), c.visible) << c.zombieAt.x << "," << c.zombieAt.z;
    }
    zombie->transform().setPosition({0, 0, 10});
    camera->cullingMask = ~layers::bit(kBodyLayer);
    zombie->gameObject().setLayer(kBodyLayer);
    EXPECT_FALSE(zombie->isVisible()) << "culled by layer";
    // Each cause is undone before the next is tried, so every false has one explanation only.
    camera->cullingMask = layers::kAll;
    zombie->setEnabled(false);
    EXPECT_FALSE(zombie->isVisible());
    zombie->setEnabled(true);
    camera->transform().setEulerAngles({0, 180, 0});  // the player looks away
    EXPECT_FALSE(zombie->isVisible());
}

// The view volume a camera keeps between questions follows every change that
// moves it: its own pose, its parent's, its lens and the screen's shape.
TEST_F(CameraTest, TheViewVolumeFollowsTheCameraAndItsLens) {
    GameObject& rig = engine->activeScene()->create("Rig");
    camera->transform().setParent(&rig.transform(), false);
    const Vec3 edge{9, 0, 10};  // 60 degrees tall: 10.3 m either side at 16:9, 7.7 m at 4:3
    // Small enough for the centre to decide: 9 + 0.1 is still inside 10.3, and 9 - 0.1 is still
    // outside 7.7.
    const float r = 0.1f;
    // The steps build on each other, so their order matters: each starts from the state the one
    // before left. With the 20 degree lens the half height at 10 m is about 1.76 and the half
    // width about 3.1, which loses the edge point but keeps the one ahead.
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool seesAhead, seesEdge;
    } steps[] = {
        {"as built", [] {}, true, true},
        {"the camera turns away",
         [&] {
             camera->transform().setEulerAngles({0, 180, 0});
         },
         false, false},
        {"it turns back",
         [&] {
             camera->transform().setEulerAngles({0, 0, 0});
         },
         true, true},
        {"its parent turns away",
         [&] {
             rig.transform().setEulerAngles({0, 180, 0});
         },
         false, false},
        {"the parent turns back",
         [&] {
             rig.transform().setEulerAngles({0, 0, 0});
         },
         true, true},
        {"a narrower lens", [&] { camera->fieldOfView = 20; }, true, false},
        {"the lens widens", [&] { camera->fieldOfView = 60; }, true, true},
        {"a 4:3 screen",
         [&] {
             engine->setScreenSize({960, 720});
         },
         true, false},
        {"a near far plane", [&] { camera->farClipPlane = 5; }, false, false},
    };
    for (const Step& s : steps) {
        s.apply();
        // Nothing tells the camera to refresh after a change, so a volume kept from the previous
        // step would give the old answer here.
        EXPECT_EQ(camera->seesSphere({0, 0, 10}, r), s.seesAhead) << s.change;
        EXPECT_EQ(camera->seesSphere(edge, r), s.seesEdge) << s.change;
    }
}

TEST_F(CameraTest, ChangingTheMaterialOfOneRendererLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("barrel", Vec4{1});
    zombie->setSharedMaterial(shared);
    // material() gives the renderer a material of its own, so the write does not reach the shared
    // one, whose emission stays black.
    zombie->material().setColor("_EmissionColor", {1, 0.5f, 0, 1});
    EXPECT_EQ(shared->getColor("_EmissionColor"), Vec4(0, 0, 0, 1));
    // A later call returns that same material, not a new copy of the shared one, so the colour set
    // above is still there.
    EXPECT_EQ(zombie->material().getColor("_EmissionColor"), Vec4(1, 0.5f, 0, 1));
    zombie->material().setFloat("_Metallic", 0.7f);
    EXPECT_FLOAT_EQ(zombie->material().getFloat("_Metallic"), 0.7f);
    // A name that was never set reads as zero in all four parts, without an error.
    EXPECT_EQ(zombie->material().getColor("_Unknown"), Vec4{0});
}

}  // namespace
}  // namespace ob::test
