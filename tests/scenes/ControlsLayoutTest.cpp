// The touch controls layout as a player meets it: the controls page of the main
// menu's settings, driven by fingers through the interface kit, and the layout
// found on the real controls of the next mission and re-applied from its pause
// screen.
#include <gtest/gtest.h>

#include "game/frontend/FrontendScenes.h"
#include "game/missions/training/TrainingScene.h"
#include "game/player/ControlSlots.h"
#include "game/player/MouseLookScript.h"
#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/controlsSet.h"
#include "game/stage/settingMenu.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/DragStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class ControlsLayoutTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        save::configure(save::defaultConfig());
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        bl_DamageDelegate::clearAll();
        engine->setScreenSize({1920, 1080});
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<NavigationWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<ui::UiSystem>(*engine);
        engine->addSystem<AudioSystem>(*engine);
        engine->registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
        registerTrainingScene(*engine);
        firstRunInit(save::store());  // a returning player: no difficulty chooser over the menu
    }
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    // The main menu's settings panel, open on its controls page.
    settingMenu& openEditor() {
        engine->loadScene(kMainMenuScene);
        frames(3);
        settingMenu* found = nullptr;
        for (GameObject* o : engine->liveObjects())
            if (auto* s = o->getComponent<settingMenu>()) found = s;
        EXPECT_NE(found, nullptr);
        found->gameObject().setActive(true);
        frames(1);
        found->controlsMenu(1);
        frames(1);
        return *found;
    }
    // The training mission with its pause screen's settings and the controls' applier.
    void openMission() {
        engine->loadScene(kTrainingScene);
        frames(3);
        for (GameObject* o : engine->liveObjects()) {
            if (auto* c = o->getComponent<controlsSet>()) applier = c;
            if (auto* s = o->getComponent<settingMenu>()) missionScreen = s;
        }
        ASSERT_NE(applier, nullptr);
    }

    void frameWith(std::function<void(Input&)> poll) {
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    void drag(int id, Vec2 from, Vec2 to) {
        frameWith([=](Input& in) { in.pointerDown(id, from); });
        for (int step = 1; step <= 4; ++step)
            frameWith([=](Input& in) { in.pointerMove(id, from + (to - from) * (step / 4.0f)); });
        frameWith([=](Input& in) { in.pointerUp(id, to); });
    }
    void tap(Vec2 at) { drag(9, at, at); }
    static Vec2 centre(const ui::Image& img) { return img.rectTransform()->screenRect().center(); }
    static Vec2 centre(GameObject* o) {
        return o->getComponent<ui::RectTransform>()->screenRect().center();
    }
    // The mission's real control, as the applier found it on the controls canvas.
    static GameObject& mission(const Ref<ui::Image>& control) {
        EXPECT_NE(control.get(), nullptr);
        return control->gameObject();
    }
    controls saved() { return save::store().load<controls>(keys::controls); }

    controlsSet* applier = nullptr;
    settingMenu* missionScreen = nullptr;
};

TEST_F(ControlsLayoutTest, ADraggedResizedFadedButtonIsSavedAndFoundThereInTheNextMission) {
    settingMenu& editor = openEditor();
    ui::Image& aim = *editor.aim;
    const Vec2 from = centre(aim);
    drag(1, from, from + Vec2{-300, 120});
    EXPECT_NEAR(glm::length(centre(aim) - (from + Vec2{-300, 120})), 0, 0.5f);
    // The press selected it: tinted, the sliders on its own size and opacity.
    EXPECT_EQ(editor.curselected.get(), &aim);
    EXPECT_NEAR(aim.color.r, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(editor.size->value(), 150);
    editor.size->setValue(220);
    editor.transp->setValue(40);
    EXPECT_EQ(aim.rectTransform()->rectSize(), Vec2(220));
    EXPECT_NEAR(aim.color.a, 0.4f, 1e-4f);
    const Vec2 placed = centre(aim);
    editor.saveControls();
    EXPECT_EQ(saved().aim.size, Vec2(220));
    EXPECT_NEAR(saved().aimT, 0.4f, 1e-4f);

    openMission();
    GameObject& real = mission(applier->aim);
    EXPECT_NEAR(glm::length(centre(&real) - placed), 0, 0.5f);
    EXPECT_EQ(real.getComponent<ui::RectTransform>()->rectSize(), Vec2(220));
    EXPECT_NEAR(real.getComponent<ui::Image>()->color.a, 0.4f, 1e-4f);
}

TEST_F(ControlsLayoutTest, AMoveDroppedByClosingThePageWithoutSavingComesBackToItsSavedPlace) {
    settingMenu& editor = openEditor();
    const Vec2 savedAt = centre(*editor.jump);
    drag(1, savedAt, savedAt + Vec2{-400, 200});
    editor.size->setValue(300);
    editor.controlsMenu(0);
    editor.controlsMenu(1);
    frames(1);
    EXPECT_NEAR(glm::length(centre(*editor.jump) - savedAt), 0, 0.5f);
    EXPECT_EQ(editor.jump->rectTransform()->rectSize(), defaultControls().jump.size);
    EXPECT_EQ(saved(), defaultControls());
    // Nothing is selected after the page fills again: a slider moves nothing.
    EXPECT_EQ(editor.curselected.get(), nullptr);
}

TEST_F(ControlsLayoutTest, AControlDraggedOffTheScreenStaysOnIt) {
    settingMenu& editor = openEditor();
    drag(1, centre(*editor.shoot), {5000, -3000});
    ui::Rect r = editor.shoot->rectTransform()->screenRect();
    EXPECT_GE(r.min.x, -0.5f);
    EXPECT_GE(r.min.y, -0.5f);
    EXPECT_LE(r.max.x, 1920.5f);
    EXPECT_LE(r.max.y, 1080.5f);
}

TEST_F(ControlsLayoutTest, SizeTwoHundredOnTheJoystickMakesItsRingOneHundred) {
    settingMenu& editor = openEditor();
    tap(centre(*editor.jstick));
    ASSERT_EQ(editor.curselected.get(), editor.jstick.get());
    editor.size->setValue(200);
    editor.transp->setValue(50);
    EXPECT_EQ(editor.jstick->rectTransform()->rectSize(), Vec2(200));
    EXPECT_EQ(editor.jstick2->rectTransform()->rectSize(), Vec2(100));
    EXPECT_NEAR(editor.jstick2->color.a, 0.5f, 1e-4f);
    editor.saveControls();

    openMission();
    EXPECT_EQ(mission(applier->jstick).getComponent<ui::RectTransform>()->rectSize(), Vec2(200));
    EXPECT_EQ(mission(applier->jstick2).getComponent<ui::RectTransform>()->rectSize(), Vec2(100));
}

TEST_F(ControlsLayoutTest, SelectingAnotherControlReturnsTheFirstToWhiteKeepingItsOpacity) {
    settingMenu& editor = openEditor();
    tap(centre(*editor.reload));
    editor.transp->setValue(30);
    tap(centre(*editor.melee));
    EXPECT_EQ(editor.curselected.get(), editor.melee.get());
    EXPECT_NEAR(editor.reload->color.a, 0.3f, 1e-4f);
    EXPECT_NEAR(editor.reload->color.r, kControlRestTint.r, 1e-4f);
    EXPECT_NEAR(editor.melee->color.r, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(editor.transp->value(), 85);  // the melee button's own opacity
}

TEST_F(ControlsLayoutTest, TheJoystickChoiceAndTheSecondFireButtonShowInTheEditorAndTheMission) {
    struct Case {
        bool floating, secondFire;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "floating " << c.floating << " second " << c.secondFire);
        settingMenu& editor = openEditor();
        editor.dynamicJ->setIsOn(c.floating);
        editor.secondshoot->setIsOn(c.secondFire);
        EXPECT_EQ(editor.jstick->gameObject().activeSelf(), !c.floating);
        EXPECT_EQ(editor.shoot2->gameObject().activeSelf(), c.secondFire);
        editor.saveControls();

        openMission();
        EXPECT_EQ(mission(applier->jstick).activeSelf(), !c.floating);
        EXPECT_EQ(applier->dynamicJstick->activeSelf(), c.floating);
        EXPECT_EQ(mission(applier->shoot2).activeSelf(), c.secondFire);
    }
}

TEST_F(ControlsLayoutTest, SavingFromThePauseScreenAppliesAtOnceAndRestoreBringsTheDefaultsBack) {
    openMission();
    ASSERT_NE(missionScreen, nullptr);
    missionScreen->gameObject().setActive(true);
    missionScreen->controlsMenu(1);
    frames(1);
    const Vec2 from = centre(*missionScreen->shoot);
    drag(1, from, from + Vec2{-200, 150});
    missionScreen->sensitivity->setValue(25);
    missionScreen->saveControls();
    GameObject& fire = mission(applier->shoot);
    EXPECT_NEAR(glm::length(centre(&fire) - (from + Vec2{-200, 150})), 0, 0.5f);
    auto* look = engine->findWithTag("Player")->getComponent<MouseLookScript>();
    EXPECT_NEAR(look->settingSens, 2.5f, 1e-4f);

    missionScreen->restoreDefControls();
    EXPECT_EQ(saved(), defaultControls());
    EXPECT_NEAR(glm::length(centre(&fire) - from), 0, 0.5f);
    EXPECT_NEAR(glm::length(centre(*missionScreen->shoot) - from), 0, 0.5f);
    EXPECT_NEAR(look->settingSens, defaultControls().sensitivity, 1e-4f);
}

TEST_F(ControlsLayoutTest, HeldAimRunAndCrouchTurnAmberAndWhiteAgainWithTheirOpacity) {
    openMission();
    for (const char* axis : {"Aim", "Run", "crouching"}) {
        SCOPED_TRACE(axis);
        ui::Image* img = std::string(axis) == "Aim"   ? applier->aim.get()
                         : std::string(axis) == "Run" ? applier->run.get()
                                                      : applier->crouch.get();
        ASSERT_NE(img, nullptr);
        const float opacity = img->color.a;
        engine->input().setVirtualAxis(axis, 1);
        frames(1);
        EXPECT_EQ(Vec3(img->color), controlsSet::kHeldTint);
        EXPECT_FLOAT_EQ(img->color.a, opacity);
        engine->input().setVirtualAxis(axis, -1);
        frames(1);
        EXPECT_EQ(Vec3(img->color), kControlRestTint);
        EXPECT_FLOAT_EQ(img->color.a, opacity);
    }
}

}  // namespace
}  // namespace ob::game
