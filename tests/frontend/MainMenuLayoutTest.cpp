/*
 * Checks the main menu's layout by measuring it on screen. open() sets the screen size, registers
 * the scenes, loads the menu and finds its canvas and mainmenu component; the tests then take
 * rectangles of named children in screen units and compare them with inside() and overlap(). The
 * last tests open the mission panel and look at how it covers the menu and what its Continue
 * button does when the mission is not in the build. Children are found by path, so renaming an
 * object in the menu's builder breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontendFixture.h"
#include "game/frontend/FrontendScenes.h"
#include "game/frontend/mainmenu.h"
#include "game/stage/SceneSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ob::game {
namespace {

using ui::Rect;

// The real main menu, as the game builds it, on screens of several shapes.
class MainMenuLayoutTest : public test::FrontendFixture {
  protected:
    // The shop's scene has to be registered before the menu is built, since the builder leaves out
    // the button of a missing shop. A registration stays with the engine, so withShop = false has
    // an effect only if the same test has not opened the menu with the shop before.
    void open(Vec2 screen, bool withShop = true) {
        if (withShop) engine->registerScene(kShopScene, "Shop", [](Scene& s) { s.create("Shop"); });
        engine->setScreenSize(screen);
        store().save(keys::unlockedlevels, 0);
        engine->registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
        engine->loadScene(kMainMenuScene);
        frames(3);
        // Looked up again at each call, because the load has replaced the objects of the previous
        // menu.
        for (GameObject* o : engine->liveObjects())
            if (o->name() == "MenuCanvas") canvas = o;
        ASSERT_NE(canvas, nullptr);
        for (GameObject* o : engine->liveObjects())
            if (auto* m = o->getComponent<mainmenu>()) menu = m;
        ASSERT_NE(menu, nullptr);
    }
    // A missing child is recorded as a failure and the canvas is returned in its place, so the
    // test goes on without a null reference; later failures on the same path may be mere
    // consequences.
    GameObject& child(std::string_view path) {
        GameObject* o = canvas->findChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *canvas;
    }
    Rect rectOf(std::string_view path) {
        return child(path).getComponent<ui::RectTransform>()->screenRect();
    }
    // Allows half a unit on each side for rounding: an inner edge at -0.3 still counts as inside
    // an outer edge at 0, one at -0.6 does not.
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
    }
    // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x =
    // 100 and one starting there are clear of each other.
    static bool overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    GameObject* canvas = nullptr;
    mainmenu* menu = nullptr;
};

// Width to height runs from 1.33 (1024 x 768) through 1.78 and 2.22 to 2.33 (1680 x 720), so both
// narrow and very wide screens are tried.
const Vec2 kScreens[] = {{1280, 720}, {1024, 768}, {1680, 720}, {2400, 1080}};

TEST_F(MainMenuLayoutTest, SevenEntriesAndTheButtonsFitInsideTheMissionPanel) {
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        open(screen);
        menu->missions();
        // A frame after opening the panel lets its layout settle before it is measured.
        frames(1);
        Rect window{{0, 0}, screen};
        Rect panel = rectOf("MissionSelect/Panel");
        EXPECT_TRUE(inside(panel, window));
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(inside(rectOf("MissionSelect/Panel/Entry" + std::to_string(i)), panel))
                << i;
        for (const char* b : {"Continue", "Back", "ModeStory", "ModeSurvival"})
            EXPECT_TRUE(inside(rectOf(std::string("MissionSelect/Panel/") + b), panel)) << b;
    }
}

TEST_F(MainMenuLayoutTest, TitleCountersAndButtonsKeepClearOfEachOther) {
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        open(screen);
        Rect title = rectOf("Title");
        for (const char* counter : {"GoldCounter", "DiamondsCounter"})
            EXPECT_FALSE(overlap(title, rectOf(counter))) << counter;
        for (const char* b : {"Missions", "Shop", "Settings", "Quit"}) {
            EXPECT_FALSE(overlap(title, rectOf(b))) << b;
            EXPECT_TRUE(inside(rectOf(b), Rect{{0, 0}, screen})) << b;
        }
    }
}

TEST_F(MainMenuLayoutTest, WithoutTheShopInTheBuildItsButtonIsLeftOutWithoutAGap) {
    open({1280, 720}, false);
    EXPECT_EQ(canvas->findChild("Shop"), nullptr);
    // Settings moves up into the shop's place, the usual small gap under Missions.
    float gap = rectOf("Missions").min.y - rectOf("Settings").max.y;
    // Screen y grows upwards, so the gap runs from the top of Settings to the bottom of Missions.
    // It must be above zero but under 0.3 of a button's height: for a height of 60, less than 18.
    // A hole left by the shop would be larger than a whole button.
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 0.3f * rectOf("Settings").size().y);
}

TEST_F(MainMenuLayoutTest, OpenPanelsHideAndBlockTheMenuBehindThem) {
    open({1280, 720});
    menu->missions();
    frames(1);
    // The modal layer covers the whole window and takes touches.
    Rect window{{0, 0}, {1280, 720}};
    // The arguments are the other way round from the tests above: the window inside the layer
    // means that the layer covers it to the edges.
    EXPECT_TRUE(inside(window, rectOf("MissionSelect")));
    auto* dim = child("MissionSelect").getComponent<ui::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->raycastTarget);
    EXPECT_GE(dim->color.a, 0.75f);
    EXPECT_GE(child("MissionSelect/Panel").getComponent<ui::Image>()->color.a, 0.9f);
}

TEST_F(MainMenuLayoutTest, ContinueOnAMissionNotInThisBuildSaysSoAndStays) {
    open({1280, 720});
    menu->missions();
    frames(1);
    // Pressed through the button itself, so its wiring to the menu is tested too. No mission scene
    // is registered here, so the briefing must show the notice and the scene must not change.
    child("MissionSelect/Panel/Continue").getComponent<ui::Button>()->press();
    frames(1);
    EXPECT_EQ(child("MissionSelect/Panel/Briefing").getComponent<ui::Text>()->text,
              std::string(kMissionNotAvailable));
    EXPECT_EQ(engine->activeSceneIndex(), kMainMenuScene);
}

}  // namespace
}  // namespace ob::game
