// Both settings screens on a small mission (a player with its camera and
// post-processing, the controls canvas with the pause toggle) and as the menu's
// panel: what each widget writes to the saved "setting" and what it does to the
// running game.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveRecords.h"
#include "game/stage/SettingsScreenBuilder.h"
#include "game/stage/controlsSet.h"
#include "game/stage/settingMenu.h"
#include "game/stage/settingOtherControl.h"
#include "platform/ads/Ads.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

// Kept apart from index 1, which the fixture gives to the main menu that exit(1) leads to.
constexpr int kMissionScene = 6;

// The pointers are filled by openMission or openMenuPanel, so one of them must run before a test
// uses a widget. The menu panel sets only screen: camera, volume, controls and toggle stay null
// there, and bloom() must not be called.
class SettingsTest : public test::FrontendFixture {
  protected:
    SettingsTest() {
        engine->addSystem<AnimationSystem>();
        engine->addSystem<ui::UiSystem>(*engine);
        engine->addSystem<AudioSystem>(*engine);
        firstRunInit(store());
        engine->registerScene(1, "MainMenu", [](Scene& sc) { sc.create("Menu"); });
    }

    // Starts from the defaults each time, so edits from an earlier call do not add up. The edit is
    // a plain function pointer, which a capturing lambda cannot become; a test that needs its own
    // value has to pass it through a static. Call it before opening a screen, since the tests
    // expect the record to be applied on opening.
    void saveSetting(void (*edit)(settings&)) {
        settings s = defaultSettings();
        edit(s);
        store().save(keys::setting, s);
    }

    // Saves the advertisement flag first, so that it is in place when the scene is built. The
    // variant is captured by value because the registered builder stays with the engine after this
    // call returns.
    void openMission(SettingsVariant variant, bool adsOn = false) {
        store().save(keys::ads, adsOn);
        engine->registerScene(kMissionScene, "Mission", [this, variant](Scene& sc) {
            GameObject& player = sc.create("Player");
            player.setTag("Player");
            GameObject& cam = sc.create("Main Camera", &player);
            cam.setTag("MainCamera");
            camera = &cam.addComponent<Camera>();
            volume = &sc.create("Post Processing", &player).addComponent<PostProcessVolume>();
            controls = &ui::createCanvas(sc, "Controls Canvas");
            toggle = &controls->gameObject().addComponent<controlsSet>();
            GameObject& root = ui::createCanvas(sc, "Settings Canvas", 30).gameObject();
            screen = &buildSettingsScreen(root, variant, true, {});
            // Screen and toggle are tied in both directions: the screen gets the controls canvas
            // and the toggle, and the toggle gets the screen's root, which pause() opens.
            screen->gamepad = controls;
            screen->ct = toggle;
            toggle->menu = &root;
        });
        engine->loadScene(kMissionScene);
        // By the end of these frames the screen has applied the saved settings and hidden itself,
        // so a test has to call pause() to see it open.
        frames(2);
    }

    // No player, camera or controls exist here, and the panel is open from the start, so no
    // pause() is needed before using its widgets.
    void openMenuPanel() {
        loadScene([this](Scene& sc) {
            GameObject& canvas = ui::createCanvas(sc, "MenuCanvas").gameObject();
            screen = &buildSettingsScreen(sc.create("Settings", &canvas), SettingsVariant::full,
                                          false, {});
        });
        frames(2);
    }

    settings saved() { return store().load<settings>(keys::setting); }
    // Null for the reduced screen. The difficulty test uses that to tell the two apart; the other
    // callers have opened the full one.
    settingMenu* full() { return dynamic_cast<settingMenu*>(screen); }
    GameObject& screenObject() { return screen->gameObject(); }
    Bloom& bloom() { return volume->profile().bloom; }
    int targetFps() { return RenderSettings::of(*engine).targetFrameRate(); }

    SettingsScreen* screen = nullptr;
    Camera* camera = nullptr;
    PostProcessVolume* volume = nullptr;
    ui::Canvas* controls = nullptr;
    controlsSet* toggle = nullptr;
};

TEST_F(SettingsTest, SoundAndVolumeSetTheListener) {
    struct Case {
        int sound, volume;
        float listener;
    };
    openMenuPanel();
    // A sound value of 1 mutes whatever the volume is, and 0 lets it through as tenths: 7 gives
    // 0.7 and 10 gives 1.
    for (Case c : {Case{1, 7, 0}, Case{0, 7, 0.7f}, Case{0, 0, 0}, Case{0, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " volume " << c.volume);
        // None of the cases expects 0.5, so a save that left the listener alone would fail each of
        // them.
        AudioListener::setVolume(0.5f);
        screen->sound->setValue(c.sound);
        screen->volume->setValue(static_cast<float>(c.volume));
        screen->save();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.listener);
        EXPECT_EQ(saved().sound, c.sound);
        EXPECT_EQ(saved().volume, c.volume);
    }
}

TEST_F(SettingsTest, FrameRateStepsSetTheTargetAndTheLabel) {
    openMenuPanel();
    GameObject* label = screenObject().findChild("Settings Page/Frame Rate Value");
    ASSERT_NE(label, nullptr);
    // A step is worth 30 frames a second, so 2, 1 and 4 give 60, 30 and 120, and the label shows
    // the product rather than the step.
    for (int step : {2, 1, 4}) {
        SCOPED_TRACE(step);
        screen->fps->setValue(static_cast<float>(step));
        screen->save();
        EXPECT_EQ(targetFps(), 30 * step);
        EXPECT_EQ(saved().fps, step);
        EXPECT_EQ(label->getComponent<ui::Text>()->text, std::to_string(30 * step));
    }
}

TEST_F(SettingsTest, AnImpossibleFrameRateStepOnDiskFallsBackToThirty) {
    // Step 0 would come to 0 frames a second. Opening the panel is enough to set the target to 30;
    // nothing is saved here.
    saveSetting([](settings& s) { s.fps = 0; });
    openMenuPanel();
    EXPECT_EQ(targetFps(), 30);
}

TEST_F(SettingsTest, EachQualityLevelSetsTheMissionsProfileAndTheEngineLevel) {
    struct Case {
        int quality;
        bool postProcessing;
        bool bloomOn;
        int bloomSkip;
        float farClip;
    };
    // Levels 0 and 1 do not write the skip count. Reading it from a fresh Bloom keeps the table
    // right if that default changes.
    const int untouchedSkip = Bloom{}.skipIterations;
    // Level 0 switches off the whole volume and leaves the bloom flag alone; level 1 keeps the
    // volume and switches off only bloom. Levels 2 and 3 differ in the skip count, 5 against 3.
    for (Case c :
         {Case{0, false, true, untouchedSkip, 130}, Case{1, true, false, untouchedSkip, 150},
          Case{2, true, true, 5, 500}, Case{3, true, true, 3, 500}}) {
        SCOPED_TRACE(c.quality);
        // Static so that the lambda can read it without a capture, as saveSetting requires.
        static int quality;
        quality = c.quality;
        saveSetting([](settings& s) { s.quality = quality; });
        // Each level gets a newly built mission. Level 1 leaves bloom off, and in the same mission
        // that would carry over to levels 2 and 3.
        openMission(SettingsVariant::full);
        EXPECT_EQ(volume->enabled(), c.postProcessing);
        EXPECT_EQ(bloom().active, c.bloomOn);
        EXPECT_EQ(bloom().skipIterations, c.bloomSkip);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.farClip);
        EXPECT_FALSE(screenObject().activeSelf());  // applied, then hidden

        // Saving the same level from the open screen sets the engine's level too.
        toggle->pause();
        screen->save();
        EXPECT_EQ(RenderSettings::of(*engine).qualityLevel(), c.quality);
    }
}

// Level 3 writes the skip count and the far plane but not the bloom flag, so what level 1 switched
// off stays off until the mission is built again. The table above sees bloom on at level 3 only
// because a new profile starts with it on.
TEST_F(SettingsTest, QualityOneThenThreeInOneMissionLeavesBloomOff) {
    openMission(SettingsVariant::full);
    ASSERT_TRUE(bloom().active);
    toggle->pause();
    screen->quality->setValue(1);
    screen->save();
    EXPECT_FALSE(bloom().active);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 150);
    screen->quality->setValue(3);
    screen->save();
    EXPECT_FALSE(bloom().active);
    EXPECT_EQ(bloom().skipIterations, 3);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500);
    EXPECT_TRUE(volume->enabled());
}

TEST_F(SettingsTest, CinematicColoursAndAntiAliasingFollowTheirWidgets) {
    openMission(SettingsVariant::reduced);
    toggle->pause();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        screen->cinema->setIsOn(on);
        // This widget counts the other way round: 0 means anti-aliasing on and 1 means off, both
        // in the saved record and on the camera.
        screen->notch->setValue(on ? 0 : 1);
        screen->save();
        EXPECT_EQ(volume->profile().colorLookup.active, on);
        EXPECT_EQ(volume->profile().vignette.active, on);
        EXPECT_EQ(camera->fxaa, on);
        EXPECT_EQ(saved().cinematicColors, on);
        EXPECT_EQ(saved().notch, on ? 0 : 1);
    }
}

TEST_F(SettingsTest, OnlyTheFullScreensChooserWritesTheDifficulty) {
    struct Case {
        SettingsVariant variant;
        int chosen;
        Difficulty expected;
    };
    for (Case c : {Case{SettingsVariant::full, 2, Difficulty::hard},
                   Case{SettingsVariant::full, 0, Difficulty::easy},
                   Case{SettingsVariant::reduced, 0, Difficulty::hard}}) {
        SCOPED_TRACE(c.chosen);
        // Written again for each case, because the second one leaves easy behind and the third has
        // to start from hard to show that the reduced screen keeps it.
        store().save(keys::difficulty, Difficulty::hard);
        openMission(c.variant);
        if (settingMenu* m = full()) {
            EXPECT_EQ(m->difficulty->value(), 2);  // filled from the saved one
            m->difficulty->setValue(c.chosen);
        } else {
            EXPECT_EQ(screenObject().findChild("Settings Page/Difficulty"), nullptr);
        }
        screen->save();
        EXPECT_EQ(store().load<Difficulty>(keys::difficulty), c.expected);
    }
}

TEST_F(SettingsTest, RestoreDefaultsAfterSeveralSavesBringsTheFirstRunBackApplied) {
    openMenuPanel();
    screen->quality->setValue(0);
    screen->sound->setValue(1);
    screen->cinema->setIsOn(false);
    screen->save();
    screen->volume->setValue(3);
    screen->fps->setValue(4);
    screen->vibration->setIsOn(false);
    screen->save();
    // Makes sure the two saves really moved the record away from the defaults; otherwise the
    // restore below would prove nothing.
    ASSERT_NE(saved(), defaultSettings());
    seconds(2);  // the first confirmation has faded

    screen->restoreDef();
    frames(1);
    EXPECT_EQ(saved(), store().load<settings>(keys::defsetting));
    EXPECT_EQ(screen->quality->value(), defaultSettings().quality);
    // The default volume of 10 is the listener's 1, and the default frame rate step of 2 is the
    // target of 60.
    EXPECT_EQ(static_cast<int>(screen->volume->value()), 10);
    EXPECT_TRUE(screen->vibration->isOn());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(targetFps(), 60);
    EXPECT_EQ(RenderSettings::of(*engine).qualityLevel(), defaultSettings().quality);
    // The confirmation of the earlier saves is gone by now, so a visible text in this state must
    // come from restoreDef() itself.
    auto* confirmation = screen->savesuccess->getComponent<Animator>();
    EXPECT_EQ(confirmation->currentStateName(), "saved");
    EXPECT_GT(screen->savesuccess->getComponent<ui::Text>()->color.a, 0.5f);
}

TEST_F(SettingsTest, TheBannerShowsOnlyWhileTheScreenIsOpenAndTheControlsPageClosed) {
    openMission(SettingsVariant::full, true);
    seconds(1);  // the sandbox banner loads
    settingMenu* m = full();
    ASSERT_TRUE(m->banner);
    // The banner loads while the screen is still hidden, so being loaded must not be enough to
    // show it.
    EXPECT_TRUE(m->bannerloaded);
    EXPECT_FALSE(m->banner->visible());

    toggle->pause();
    EXPECT_TRUE(m->banner->visible());
    screen->controlsMenu(1);
    EXPECT_FALSE(m->banner->visible());
    EXPECT_TRUE(screen->controlMenu->activeSelf());
    screen->controlsMenu(0);
    EXPECT_TRUE(m->banner->visible());
    EXPECT_FALSE(screen->controlMenu->activeSelf());
    screen->exit(0);
    EXPECT_FALSE(m->banner->visible());

    // Both ends are checked: the screen's reference becomes empty and the service no longer lists
    // the banner.
    m->destad();
    EXPECT_FALSE(m->banner);
    EXPECT_TRUE(ads::Ads::of(*engine).banners().empty());
}

TEST_F(SettingsTest, WithAdsOffThereIsNoBanner) {
    openMission(SettingsVariant::full, false);
    seconds(1);
    toggle->pause();
    EXPECT_FALSE(full()->banner);
    EXPECT_TRUE(ads::Ads::of(*engine).banners().empty());
}

TEST_F(SettingsTest, ClosingTheFullScreenLeavesTimeStillAndTheReducedOneResumes) {
    struct Case {
        SettingsVariant variant;
        float timeAfterClose;
    };
    // The full screen leaves the time scale at 0 when it closes, so the game needs another press
    // of pause; the reduced one sets it back to 1.
    for (Case c : {Case{SettingsVariant::full, 0}, Case{SettingsVariant::reduced, 1}}) {
        SCOPED_TRACE(c.timeAfterClose);
        openMission(c.variant);
        toggle->pause();
        EXPECT_TRUE(screenObject().activeSelf());
        EXPECT_TRUE(volume->profile().depthOfField.active);  // the game behind is blurred
        EXPECT_FALSE(controls->enabled());
        screen->exit(0);
        EXPECT_FALSE(screenObject().activeSelf());
        EXPECT_FALSE(volume->profile().depthOfField.active);
        EXPECT_TRUE(controls->enabled());
        EXPECT_EQ(Time::timeScale(), c.timeAfterClose);
    }
}

TEST_F(SettingsTest, PausePressedTwiceStopsThenResumes) {
    openMission(SettingsVariant::full);
    toggle->pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(screenObject().activeSelf());
    screen->exit(0);  // the full screen closes on a still game
    frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
    // The screen is already hidden, but time is still held by the first press. This press
    // therefore resumes the game instead of opening the screen again.
    toggle->pause();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(screenObject().activeSelf());
}

TEST_F(SettingsTest, EscapePressesThePauseButtonOnlyWhileTheControlsAreUp) {
    openMission(SettingsVariant::full);
    // Presses the key in one frame and releases it in the next, so that a later tap is a new
    // press. Four frames leave room for both and for the reaction.
    auto tapEscape = [this] {
        at(1, [](Input& in) { in.setKey("escape", true); });
        at(2, [](Input& in) { in.setKey("escape", false); });
        frames(4);
    };
    tapEscape();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(screenObject().activeSelf());
    tapEscape();  // the controls are down while the screen is open: nothing happens
    EXPECT_EQ(Time::timeScale(), 0);
    // Closing the screen brings the controls back, so the next tap reaches the pause button again
    // and resumes the held game.
    screen->exit(0);
    tapEscape();
    EXPECT_EQ(Time::timeScale(), 1);
}

// Time was already at 0 before the first press, so the second press must not set it to 1 as it
// does in the plain pause test. The toggle has to tell a stop of its own from one it found.
TEST_F(SettingsTest, PauseOverADialogueMessageNeverRunsTheGameUnderIt) {
    openMission(SettingsVariant::full);
    Time::setTimeScale(0);  // a message holds the game
    toggle->pause();
    EXPECT_TRUE(screenObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    screen->exit(0);
    toggle->pause();
    EXPECT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(1);  // the message is confirmed
    // One frame passes with time running before the next press, which then stops time like a first
    // one.
    frames(1);
    screen->exit(0);
    toggle->pause();  // a fresh pause
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(SettingsTest, MainMenuButtonLeavesAfterTheFadeInRealTime) {
    openMission(SettingsVariant::full);
    toggle->pause();
    // The time scale is 0 here, so a fade in game time would never end. The mission is still
    // active after half a second and the menue is reached within 1.5 seconds, with the scale back
    // at 1 so that the menu does not start frozen.
    screen->exit(1);
    screen->exit(1);  // a second tap during the fade starts nothing more
    seconds(0.5);
    EXPECT_EQ(engine->activeSceneName(), "Mission");
    seconds(1);
    EXPECT_EQ(engine->activeSceneName(), "MainMenu");
    EXPECT_EQ(Time::timeScale(), 1);
}

// The panel gets neither a controls canvas nor a toggle, so opening and closing have to work
// without them. Closing only hides it, and time keeps running.
TEST_F(SettingsTest, TheMenuPanelAppliesNothingToAScene) {
    openMenuPanel();
    EXPECT_TRUE(screenObject().activeSelf());
    screen->exit(0);
    EXPECT_FALSE(screenObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(full()->banner);
}

}  // namespace
}  // namespace ob::game
