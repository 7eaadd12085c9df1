/*
 * Checks the black cover that fades away when a scene opens and comes back before a scene switch.
 * Both tests read the cover's alpha at chosen moments, and its raycastTarget tells whether it
 * stops touches. The switch runs as a sequence on the fade object and is handed that object's
 * fade, so darkening and scene change stay in step.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/stage/SceneSwitch.h"
#include "game/stage/ScreenFade.h"
#include "platform/anim/AnimationSystem.h"

namespace ob::game {
namespace {

class ScreenFadeTest : public test::FrontendFixture {
  protected:
    void SetUp() override {
        engine->addSystem<AnimationSystem>();
        engine->registerScene(1, "Next", [](Scene& s) { s.create("Next"); });
        loadScene([this](Scene& s) { fade = &ScreenFade::build(s); });
        frames(1);
    }
    float alpha() const { return fade->cover->color.a; }

    ScreenFade* fade = nullptr;
};

TEST_F(ScreenFadeTest, AScreenOpensFromBlackAndLetsTouchesThrough) {
    EXPECT_GT(alpha(), 0.9f);
    seconds(ScreenFade::kRevealSeconds / 2);
    EXPECT_NEAR(alpha(), 0.5f, 0.1f);
    seconds(ScreenFade::kRevealSeconds);
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(fade->cover->raycastTarget);
}

TEST_F(ScreenFadeTest, TheSceneSwitchDarkensTheScreenBeforeTheNextSceneComesIn) {
    // Gives the opening reveal time to run, so the half-dark reading below comes from the switch.
    seconds(1);
    fade->startSequence("switch", switchScene(*engine, 1, fade->fade));
    seconds(0.5);
    EXPECT_NEAR(alpha(), 0.5f, 0.1f);
    EXPECT_TRUE(fade->cover->raycastTarget);  // no second tap during the switch
    // At 1.05 seconds the cover is full but scene 0 is still active; 0.2 seconds more brings in
    // scene 1.
    seconds(0.55);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(engine->activeSceneIndex(), 0);  // fully dark before the switch lets go
    seconds(0.2);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

}  // namespace
}  // namespace ob::game
