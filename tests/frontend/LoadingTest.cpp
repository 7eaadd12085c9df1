/*
 * Runs the loading screen between the menu and a mission, and the cover that fades at a mission's
 * start. The tests store the wanted scene number under curlvl and load the Loading scene, whose
 * loadingsvene component reads it, loads that scene in the background and meanwhile shows tips and
 * pictures. If the number has no registered scene, the screen gives a notice and goes back to the
 * menu. The number must be stored before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/loadingsvene.h"
#include "game/stage/ingameStartUp.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ob::game {
namespace {

constexpr int kMissionScene = 6;
constexpr int kLoadingScene = 3;

class LoadingTest : public test::FrontendFixture {
  protected:
    void SetUp() override {
        // Scene 1 is where the screen falls back to when the mission does not exist.
        engine->registerScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
        engine->registerScene(kMissionScene, "NightCity", [](Scene& s) { s.create("Mission"); });
        engine->registerScene(kLoadingScene, "Loading", [this](Scene& s) {
            GameObject& root = s.create("Loading");
            loading = &root.addComponent<loadingsvene>();
            loading->hints = {"tip a", "tip b", "tip c"};
            loading->hinttext = &s.create("hint", &root).addComponent<ui::Text>();
            loading->slid = &s.create("bar", &root).addComponent<ui::Slider>();
            for (int i = 0; i < 3; ++i) {
                ui::Image& img = s.create("picture", &root).addComponent<ui::Image>();
                // Fully transparent, so a picture with an alpha of 1 must have been faded in by
                // the component.
                img.color = Vec4{1, 1, 1, 0};
                loading->imgs.push_back(&img);
            }
        });
    }
    loadingsvene* loading = nullptr;
};

TEST_F(LoadingTest, MissionActivatesOneSecondAfterTheHeldProgress) {
    engine->prefs().setInt(keys::curlvl, kMissionScene);
    Time::setTimeScale(0);  // a paused game-over screen led here
    engine->loadScene("Loading");
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    // A negative value means that the held progress has not been seen yet.
    double heldAt = -1;
    for (int i = 0; i < 300 && engine->activeSceneIndex() == kLoadingScene; ++i) {
        frames(1);
        // Once heldAt is set, the first test fails and loading is no longer read, which matters in
        // the frame when the mission takes over and the loading scene is gone.
        if (heldAt < 0 && loading->async && loading->async->progress() >= 0.9f)
            heldAt = engine->time().realTime;
    }
    ASSERT_EQ(engine->activeSceneIndex(), kMissionScene);
    ASSERT_GE(heldAt, 0);
    // The small allowance takes up rounding in the summed time; the upper bound of 1.1 s leaves
    // room for a few frames.
    EXPECT_GE(engine->time().realTime - heldAt, 1.0 - 1e-6);
    EXPECT_LT(engine->time().realTime - heldAt, 1.1);
}

TEST_F(LoadingTest, NextTipWrapsToTheFirst) {
    engine->prefs().setInt(keys::curlvl, kMissionScene);
    engine->loadScene("Loading");
    frames(1);
    // The last of three tips, so the next index, 3, has to wrap to 0.
    loading->hint = 2;
    loading->ChangeHint();
    EXPECT_EQ(loading->hint, 0);
    EXPECT_EQ(loading->hinttext->text, "tip a");
}

TEST_F(LoadingTest, PicturesCrossFadeToAnotherPicture) {
    engine->prefs().setInt(keys::curlvl, kMissionScene);
    engine->registerScene(kMissionScene, "NightCity", [](Scene&) {});  // keep loading visible
    engine->loadScene("Loading");
    frames(1);
    // The first frame has already picked a picture, and its index is kept because cur may move on
    // while the frames run.
    int first = loading->cur;
    frames(40);  // 2 x opacity per second: fully shown after half a second
    EXPECT_GE(loading->imgs[first]->color.a, 1);
}

TEST_F(LoadingTest, MissingMissionReturnsToTheMenu) {
    engine->prefs().setInt(keys::curlvl, 11);
    log::Capture capture;
    engine->loadScene("Loading");
    frames(1);
    EXPECT_TRUE(capture.has("scene 11 is not in this build"));
    // The notice stays readable for a while before the menu comes, hence the longer wait.
    seconds(2.5);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(LoadingTest, MissingMissionNoticeShowsOverAPicture) {
    engine->prefs().setInt(keys::curlvl, 11);
    engine->loadScene("Loading");
    // Long enough for the picture to fade in, yet before the return to the menu, so loading is
    // still valid.
    frames(40);
    EXPECT_EQ(loading->hinttext->text, "This mission is not available yet.");
    EXPECT_GE(loading->imgs[loading->cur]->color.a, 1);
}

TEST_F(LoadingTest, StartCoverHoldsThenFades) {
    ui::Image* cover = nullptr;
    loadScene([&](Scene& s) {
        GameObject& o = s.create("Cover");
        cover = &o.addComponent<ui::Image>();
        o.addComponent<ingameStartUp>();
    });
    // At 1.4 s the cover is still opaque, and at 1.4 + 0.85 = 2.25 s it is gone. With a fade of
    // 0.75 s, it must therefore begin between 1.4 and 1.5 s.
    seconds(1.4);
    EXPECT_EQ(cover->color.a, 1);
    seconds(0.85);  // two fades side by side: 0.75 s
    // Switched off and not merely transparent.
    EXPECT_FALSE(cover->enabled());
}

}  // namespace
}  // namespace ob::game
