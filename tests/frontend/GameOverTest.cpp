/*
 * Covers the game-over screen of a mission and a small panel of render settings. openMission()
 * sets up the ads, registers the scenes that can be left for and loads a mission whose blurCam
 * hides its own object; showing that object starts the blur and, after a short delay, perhaps an
 * advertisement. The tests then leave by continue, restart or menu and check which scene is
 * active. The panel test drives a debugger component directly and reads the engine's render
 * settings and the panel's texts.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/debugger.h"
#include "game/stage/blurCam.h"
#include "platform/ads/Ads.h"
#include "platform/ads/PlacementAds.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {
namespace {

class GameOverTest : public test::FrontendFixture {
  protected:
    void openMission(bool adsOn, bool failLoads = false) {
        // The stored switch and the ad settings come before the scene load, because blurCam takes
        // its ad at the start, and failLoads is set before initialize() so that it already holds
        // for the first loads.
        store().save(keys::ads, adsOn);
        ads::Settings s;
        s.failLoads = failLoads;
        ads::Ads::of(*engine).configure(s);
        ads::Ads::of(*engine).placement().initialize("game", true);
        engine->registerScene(1, "MainMenu", [](Scene& sc) { sc.create("Menu"); });
        engine->registerScene(3, "Loading", [](Scene& sc) { sc.create("Loading"); });
        // Runs again each time scene 7 is loaded, so screen, cam and volume always mean the latest
        // mission.
        engine->registerScene(7, "CarChase", [this](Scene& sc) {
            GameObject& fx = sc.create("Volume");
            volume = &fx.addComponent<PostProcessVolume>();
            screen = &sc.create("GameOver");
            cam = &screen->addComponent<blurCam>();
            cam->vol = volume;
        });
        engine->loadScene(7);
        frames(2);
    }
    void showScreen() {
        screen->setActive(true);
        // Half a second is enough to get past the delay between showing the screen and showing an
        // ad.
        seconds(0.5);
    }
    GameObject* screen = nullptr;
    blurCam* cam = nullptr;
    PostProcessVolume* volume = nullptr;
};

TEST_F(GameOverTest, HiddenAtStartAndBlursWhenShown) {
    openMission(false);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(volume->profile().depthOfField.active);
    screen->setActive(true);
    EXPECT_TRUE(volume->profile().depthOfField.active);
    // The blur is on at once at a focus distance of 10 and then closes in: after 130 frames it is
    // at most 0.1, but still above zero.
    EXPECT_EQ(volume->profile().depthOfField.focusDistance, 10);
    frames(130);
    EXPECT_LE(volume->profile().depthOfField.focusDistance, 0.1f);
    EXPECT_GT(volume->profile().depthOfField.focusDistance, 0.0f);
}

TEST_F(GameOverTest, InterstitialChoiceByAdsAndReadiness) {
    struct Case {
        const char* what;
        bool adsOn;
        bool failLoads;
        bool expectAd;
    };
    for (Case c : {Case{"ads off", false, false, false}, Case{"neither ready", true, true, false},
                   Case{"both ready", true, false, true}}) {
        SCOPED_TRACE(c.what);
        openMission(c.adsOn, c.failLoads);
        // Whether an ad object exists depends on the stored switch alone; with failing loads it is
        // still there, only never ready.
        EXPECT_EQ(static_cast<bool>(cam->ad), c.adsOn);
        seconds(1);  // the sandbox's loads finish
        showScreen();
        ads::Ads& ads = ads::Ads::of(*engine);
        EXPECT_EQ(ads.showing() != nullptr, c.expectAd);
        // The cases share one engine, so an ad left open would still be showing in the next one.
        ads.closeShowing();
    }
}

TEST_F(GameOverTest, NoAdvertisementWhenHiddenWithinTheDelay) {
    openMission(true);
    // Gives the ads time to load, so that nothing showing at the end is due to the hiding and not
    // to an ad that was not ready.
    seconds(1);
    screen->setActive(true);
    frames(5);
    screen->setActive(false);
    seconds(1);
    EXPECT_EQ(ads::Ads::of(*engine).showing(), nullptr);
}

TEST_F(GameOverTest, ContinueFromSevenLoadsTheLoadingSceneForEight) {
    openMission(true);
    engine->prefs().setInt(keys::curlvl, 7);
    int destads = 0;
    // Counts the calls of the screen's setmenu hook; continuing must make exactly one.
    cam->setmenu = [&] { ++destads; };
    showScreen();
    ads::Ads::of(*engine).closeShowing();
    cam->cont();
    frames(1);
    // The next mission, 7 + 1 = 8, is stored under curlvl and not loaded directly; the Loading
    // scene finds its target there.
    EXPECT_EQ(engine->prefs().getInt(keys::curlvl), 8);
    EXPECT_EQ(engine->activeSceneName(), "Loading");
    EXPECT_EQ(destads, 1);
}

TEST_F(GameOverTest, MenuAndRestartLeaveTheMission) {
    openMission(false);
    cam->restart();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 7);
    // restart() loaded scene 7 anew and its builder set cam again, so this call reaches the new
    // screen's component.
    cam->menu();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

class RenderPanelTest : public test::FrontendFixture {};

TEST_F(RenderPanelTest, RenderScaleCyclesAndBloomToggles) {
    debugger* panel = nullptr;
    loadScene([&](Scene& s) {
        GameObject& o = s.create("Panel");
        o.addComponent<PostProcessVolume>();
        panel = &o.addComponent<debugger>();
        panel->Volume = o.getComponent<PostProcessVolume>();
        panel->rr = &s.create("rr").addComponent<ui::Text>();
        panel->blom = &s.create("blom").addComponent<ui::Text>();
    });
    frames(1);
    RenderSettings& render = RenderSettings::of(*engine);
    struct Step {
        float before;
        float after;
        const char* text;
    };
    // The cycle is 1, 0.8, 1.4 and back to 1. A scale outside it, such as 0.5, also goes to 1, and
    // the text drops the trailing zeros.
    for (Step st :
         {Step{1, 0.8f, "0.8"}, Step{0.8f, 1.4f, "1.4"}, Step{1.4f, 1, "1"}, Step{0.5f, 1, "1"}}) {
        render.setRenderScale(st.before);
        panel->renderres();
        EXPECT_FLOAT_EQ(render.renderScale(), st.after);
        EXPECT_EQ(panel->rr->text, st.text);
    }
    // Read before the toggle, so the check holds whichever way the profile starts.
    bool bloomOn = panel->bloomm->active;
    panel->bloom();
    EXPECT_EQ(panel->blom->text, bloomOn ? "False" : "True");
    render.setShadowDistance(30);
    // Works on the shadow distance: the first call puts it to 0 and keeps the 30, the second
    // brings the 30 back.
    panel->depthopqaue();
    EXPECT_EQ(render.shadowDistance(), 0);
    panel->depthopqaue();
    EXPECT_EQ(render.shadowDistance(), 30);
}

}  // namespace
}  // namespace ob::game
