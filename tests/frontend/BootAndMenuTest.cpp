/*
 * Plays the start of the game without a window: the boot scene with its flickering light, touches
 * and shot, then the main menu with its saved choices. BootTest builds a small scene around the
 * intro component and follows it until the menu, loaded in the background, takes over;
 * BootSceneTest runs the scene built by buildBootScene to compare the neon sign's two materials.
 * MainMenuTest opens the menu on a fresh or a used save store and reads back what was stored and
 * applied. The store outlives a scene load, which is how one test can act out a second start.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/FrontendScenes.h"
#include "game/frontend/NeonSign.h"
#include "game/frontend/intro.h"
#include "game/frontend/mainmenu.h"
#include "game/records/Difficulty.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {
namespace {

class BootTest : public test::FrontendFixture {
  protected:
    void SetUp() override {
        // The boot sequence ends in scene 1, so a scene has to be registered there before the boot
        // scene loads.
        engine->registerScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
        loadScene(
            [this](Scene& s) {
                GameObject& cam = s.create("Main Camera");
                cam.setTag("MainCamera");
                // A yaw of 90 degrees turns the camera along +x. The impact of a touch is expected
                // at x = 125, which is 1.3 in front of 123.7.
                cam.transform().setPosition({123.7f, 1.6f, 0});
                cam.transform().setEulerAngles({0, 90, 0});
                cam.addComponent<Camera>();
                light = &s.create("Light");
                GameObject& bulb = s.create("Bulb");
                bulb.addComponent<MeshRenderer>(mesh::share(mesh::sphere(0.1f)),
                                                std::make_shared<Material>("glow"));
                // An inactive template: the untouched sequence switches this object on itself,
                // while a touch makes copies of it, known by the name "BulletImpact(Clone)".
                bullet = &engine->makeTemplateObject(s, "BulletImpact", [](GameObject&) {});
                bullet->setActive(false);
                gunshot = &s.create("Gunshot");
                gunshot->addComponent<AudioSource>();
                // Starts switched off, so finding it active later means that the shot has been
                // fired.
                gunshot->setActive(false);
                GameObject& area = s.create("TouchArea");
                area.addComponent<AudioSource>();
                boot = &area.addComponent<intro>();
                boot->main = light;
                boot->oth = &bulb;
                boot->bullet = bullet;
                boot->bulletsound = gunshot;
            },
            "Boot");
        frames(1);
    }
    void touch() {
        // The point is the middle of a 1280 x 720 screen.
        PointerEvent e;
        e.position = {640, 360};
        boot->onPointerDown(e);
    }
    int clones() {
        int n = 0;
        for (GameObject* o : engine->liveObjects()) n += o->name() == "BulletImpact(Clone)";
        return n;
    }
    // Frames until the main menu replaces the boot scene, watching the scene's bullet.
    void runUntilMenu(bool& bulletShown) {
        // The limit of 900 frames ends the loop if the menu never comes, so the caller's index
        // check fails instead of the test hanging. The scene index is looked at before the bullet,
        // because that pointer is of no use once the boot scene is gone. bulletShown is only ever
        // set to true, so the caller must start it as false.
        for (int i = 0; i < 900 && engine->activeSceneIndex() == 0; ++i) {
            if (bullet && bullet->activeSelf()) bulletShown = true;
            frames(1);
        }
    }

    // Plain pointers into the boot scene, good only until the menu replaces it.
    GameObject* light = nullptr;
    GameObject* bullet = nullptr;
    GameObject* gunshot = nullptr;
    intro* boot = nullptr;
};

TEST_F(BootTest, WithoutTouchesTheFlickerEndsInTheShotAndTheMenu) {
    ASSERT_TRUE(boot->asy);
    seconds(1.0);
    EXPECT_FALSE(gunshot->activeSelf());  // 2.6 s of flicker time take longer than this
    // A load whose activation is held back waits at 0.9, so the menu is ready here but not yet
    // shown.
    EXPECT_EQ(boot->asy->progress(), 0.9f);
    bool shown = false;
    runUntilMenu(shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(clones(), 0);
}

// The first touch sets only first; it takes another to set shot and leave an impact.
TEST_F(BootTest, OneTouchOnlyArmsTheShots) {
    frames(10);
    touch();
    EXPECT_TRUE(boot->first);
    EXPECT_FALSE(boot->shot);
    EXPECT_EQ(clones(), 0);
}

TEST_F(BootTest, SecondTouchFiresAndCutsTheFlickerShort) {
    frames(10);
    touch();
    frames(5);
    touch();
    EXPECT_TRUE(boot->shot);
    // The touch only raises the flag; the impact is there after the next frame.
    frames(1);
    EXPECT_EQ(clones(), 1);
    for (GameObject* o : engine->liveObjects())
        if (o->name() == "BulletImpact(Clone)") {
            EXPECT_TRUE(o->activeSelf());
            EXPECT_NEAR(o->transform().position().x, 125, 1e-4);
        }
    seconds(0.5);  // the next off phase ends the flicker and the shot flash follows
    EXPECT_TRUE(gunshot->activeSelf());
    bool shown = false;
    runUntilMenu(shown);
    EXPECT_FALSE(shown);  // the player's own shot replaces the scene's impact
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

// The boot scene as the game builds it: the neon title's glow follows its tubes.
class BootSceneTest : public test::FrontendFixture {};

TEST_F(BootSceneTest, TheNeonTitlesGlowLightsWithItsTubesAndDiesWithTheShot) {
    engine->registerScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
    loadScene([](Scene& s) { buildBootScene(s); }, "Boot");
    auto* sign = engine->findObjectOfType<NeonSign>();
    auto* boot = engine->findObjectOfType<intro>();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(boot, nullptr);
    frames(1);
    // Both must point to the same material, or the flicker would change one that the sign does not
    // draw with.
    ASSERT_EQ(boot->mt, sign->core) << "the boot controller flickers the sign's tubes";
    auto glowing = [&] { return glm::length(Vec3(sign->glow->emission())) > 0; };
    bool seenLit = false, seenOut = false;
    for (int i = 0; i < 600 && !(boot->bullet && boot->bullet->activeSelf()); ++i) {
        // The frame runs before both materials are read, so the glow has to follow the tubes
        // within the same frame.
        frames(1);
        const bool lit = sign->core->emission().r > 0;
        EXPECT_EQ(glowing(), lit) << "frame " << i;
        if (lit) {
            // Comparing unit vectors checks the hue and leaves the brightness free to vary. It is
            // done only while lit, since a black emission has no length to normalise by.
            EXPECT_NEAR(glm::distance(glm::normalize(Vec3(sign->glow->emission())),
                                      glm::normalize(sign->colour)),
                        0, 1e-4f)
                << "the glow in the sign's colour";
        }
        (lit ? seenLit : seenOut) = true;
    }
    // Without both states seen, the comparison above could pass on a sign that never changed.
    EXPECT_TRUE(seenLit && seenOut) << "the sign flickered";
    ASSERT_TRUE(boot->bullet->activeSelf()) << "the shot came";
    frames(5);
    EXPECT_FALSE(glowing()) << "shot out";
}

TEST_F(BootTest, RestoredAdRemovalTurnsAdsOff) {
    // Stored as true first, so the false read below can only come from restoreadfree().
    store().save(keys::ads, true);
    boot->restoreadfree();
    EXPECT_FALSE(store().load<bool>(keys::ads));
}

class MainMenuTest : public test::FrontendFixture {
  protected:
    // May be called more than once in a test; each call builds a new menu and points menu and
    // chooser at the new objects.
    void openMenu() {
        loadScene(
            [this](Scene& s) {
                GameObject& o = s.create("MainMenu");
                menu = &o.addComponent<mainmenu>();
                chooser = &s.create("Chooser");
                // Hidden to begin with, so an active chooser means that the menu opened it.
                chooser->setActive(false);
                menu->difchoose = chooser;
                menu->gold = &s.create("Gold").addComponent<ui::Text>();
                menu->diamond = &s.create("Diamonds").addComponent<ui::Text>();
            },
            "MainMenu");
        frames(3);
    }
    mainmenu* menu = nullptr;
    GameObject* chooser = nullptr;
};

TEST_F(MainMenuTest, FirstRunShowsTheChooserAndTheStartingCurrencies) {
    // Stands for arriving from a paused game; the menu has to set time running again.
    Time::setTimeScale(0);
    openMenu();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_EQ(menu->gold->text, "100");
    EXPECT_EQ(menu->diamond->text, "10");
    // Medium is already stored before the player has chosen, so closing the game at the chooser
    // still leaves a valid difficulty.
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::med);
    menu->diff(2);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::hard);
}

TEST_F(MainMenuTest, LaterStartResetsSurvivalAndAppliesSettings) {
    // Uses up the first run. The values saved next are then met by a second opening, which must
    // not ask for the difficulty again.
    openMenu();
    store().save(keys::survival, true);
    settings s = defaultSettings();
    s.quality = 2;
    // The stored fps is a choice and not a rate: choice 2 becomes 60 frames per second, whereas
    // quality 2 is applied as level 2 directly.
    s.fps = 2;
    store().save(keys::setting, s);
    openMenu();
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_FALSE(store().load<bool>(keys::survival));
    EXPECT_EQ(RenderSettings::of(*engine).qualityLevel(), 2);
    EXPECT_EQ(RenderSettings::of(*engine).targetFrameRate(), 60);
}

TEST_F(MainMenuTest, DifficultyOutsideTheChoicesSavesNothing) {
    openMenu();
    // Choice 2 is hard, so 3 is one past the end. The chooser closes all the same, and the medium
    // saved at the first run stays.
    menu->diff(3);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::med);
    menu->diamondShop(7);
    EXPECT_EQ(store().load<int>(keys::damn), 7);
}

TEST_F(MainMenuTest, MissingSceneKeepsThePlayerOnTheMenu) {
    openMenu();
    log::Capture capture;
    // Scene 2 is never registered in this fixture, so the request can only be logged. The wait
    // after it gives a delayed switch time to show itself.
    menu->loadscene(2);
    seconds(1.5);
    EXPECT_TRUE(capture.has("scene 2 is not in this build"));
    EXPECT_EQ(engine->activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace ob::game
