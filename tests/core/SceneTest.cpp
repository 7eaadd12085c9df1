// Scenes and templates: asynchronous loads with held activation, survivors, copies.
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

class Marker : public Component {
  public:
    // Static, so it counts over all markers in all scenes; the fixture constructor sets it back to
    // zero for each test.
    static inline int awakened = 0;
    void awake() override { ++awakened; }
};

class SceneTest : public EngineFixture {
  protected:
    SceneTest() {
        Marker::awakened = 0;
        engine->registerScene(0, "Menu", [](Scene& s) { s.create("menuThing"); });
        engine->registerScene(1, "City",
                              [](Scene& s) { s.create("cityThing").addComponent<Marker>(); });
    }
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    engine->loadScene("Menu");
    auto op = engine->loadSceneAsync("City");
    // Held back before the first frame runs, so the load has no chance to activate early.
    op->setAllowSceneActivation(false);
    frames(5);
    // The last tenth stands for activation, so a load that is ready but held reports 0.9 and is
    // not done.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Marker::awakened, 0);  // staged objects stay asleep
    EXPECT_EQ(engine->activeSceneName(), "Menu");
    op->setAllowSceneActivation(true);
    // One frame after permission is enough: the staged objects wake, City becomes active and the
    // objects of Menu are gone.
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine->activeSceneName(), "City");
    EXPECT_EQ(Marker::awakened, 1);
    EXPECT_EQ(engine->find("menuThing"), nullptr);
}

TEST_F(SceneTest, UnknownScenesLogAndChangeNothing) {
    engine->loadScene("Menu");
    log::Capture capture;
    // The unknown name and the unknown index 42 log one line each, and the current scene stays in
    // place.
    engine->loadScene("Nowhere");
    engine->loadScene(42);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(engine->activeSceneName(), "Menu");
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
    engine->loadScene("Menu");
    GameObject& music = engine->activeScene()->create("music");
    // The object was created in Menu and would go with that scene if it were not marked as kept.
    engine->keepAcrossLoads(music);
    Ref<GameObject> ref(music);
    engine->loadScene("City");
    frames(1);
    EXPECT_TRUE(ref);
    // Checks that the name finds the very same object after the load, not a new one.
    EXPECT_EQ(engine->find("music"), &music);
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensNextFrame) {
    class Loader : public Component {
      public:
        void update() override { engine().loadScene("City"); }
    };
    // Called between frames, loadScene switches at once, so the next line can already create
    // objects in Menu. The same call from inside update is put off until the next frame, because
    // the running scene is still in use.
    engine->loadScene("Menu");
    engine->activeScene()->create("loader").addComponent<Loader>();
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), "Menu");
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), "City");
}

TEST_F(SceneTest, TemplatesBuildNamedCopiesAtThePoseGiven) {
    engine->loadScene("Menu");
    // The builder fills the root of a copy with its components and children. The marker count of 1
    // further down comes from the copy alone, so registering the template woke nothing.
    engine->addTemplate("Crate", [](GameObject& root) {
        root.addComponent<Marker>();
        root.scene().create("Lid", &root);
    });
    GameObject* copy = engine->instantiate("Crate", Vec3{1, 2, 3});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    EXPECT_NE(copy->findChild("Lid"), nullptr);
    EXPECT_EQ(Marker::awakened, 1);

    log::Capture capture;
    // An unknown template gives a null pointer and one log line, so callers need to check the
    // result.
    EXPECT_EQ(engine->instantiate("Nothing"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SceneTest, InactiveSceneObjectsServeAsTemplates) {
    engine->loadScene("Menu");
    GameObject& original = engine->makeTemplateObject(
        *engine->activeScene(), "Zombie", [](GameObject& root) { root.addComponent<Marker>(); });
    original.setActive(false);
    // Read after the original was built, so that a wake-up of the original is not mistaken for one
    // of the copy.
    int before = Marker::awakened;
    GameObject* copy = engine->instantiate(original, Vec3{0}, kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Zombie(Clone)");
    // The copy takes over the inactive state of its source, so its components stay asleep until it
    // is activated.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(Marker::awakened, before);
    copy->setActive(true);
    EXPECT_EQ(Marker::awakened, before + 1);
    // A copy can be a source in turn, and the suffix is then added a second time.
    GameObject* second = engine->instantiate(*copy, Vec3{0}, kIdentity);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Zombie(Clone)(Clone)");
}

}  // namespace
}  // namespace ob::test
