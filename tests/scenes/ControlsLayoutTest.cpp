// The touch controls layout as a player meets it: the controls page of the main
// menu's settings, driven by fingers through the interface kit, and the layout
// found on the real controls of the next mission and re-applied from its pause
// screen; the layout's extras (snap, reset one, one size, the left hand, gyro
// aim) and the controls played by many fingers at once.
#include <gtest/gtest.h>

#include <random>

#include "game/frontend/FrontendScenes.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/training/TrainingScene.h"
#include "game/player/ControlSlots.h"
#include "game/player/FixedTouchField.h"
#include "game/player/LayoutMirror.h"
#include "game/player/MouseLookScript.h"
#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/controlsSet.h"
#include "game/stage/settingMenu.h"
#include "game/vocabulary/GameBindings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragStick.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// The index has to differ from those of the game's own scenes, which SetUp() registers on the same
// engine.
constexpr int kYardScene = 40;

// A flat yard with the mission player on it: every control of a mission, the
// pause button and its settings screen, and nothing that hides or pauses them.
void buildControlsYard(Scene& scene) {
    GameObject& ground = scene.create("Ground");
    // The box is one unit high, so a centre at -0.5 puts its top face at y = 0. The player spawns
    // 0.1 above that and drops onto it during the ten frames openYard() runs.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({60, 1, 60});
    const MissionPlayer mission = spawnMissionPlayer(scene, {0, 0.1f, 0}, "Yard");
    equipMissionPlayer(mission, "Yard");
}

// Drives the layout from end to end: synthetic fingers and sliders change a settingMenu,
// saveControls() writes the record to the save store, and a mission scene loaded afterwards has
// its controlsSet lay out the real controls from that record. The pointers at the end belong to
// the scene they were found in, so a test that loads another scene has to fetch them again through
// openMission() or openYard().
class ControlsLayoutTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        // Puts the store behind save::store() back on its default configuration, so that a
        // configuration set by another test does not carry over.
        save::configure(save::defaultConfig());
        // The player reference, its counter and the damage delegate are static and outlive a
        // test's engine, so they are cleared by hand before any scene is built.
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        bl_DamageDelegate::clearAll();
        // At a height of 1080 one pixel is one canvas unit, which lets the tests below compare
        // finger distances in pixels directly with sizes and positions on the canvas.
        engine->setScreenSize({1920, 1080});
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<NavigationWorld>();
        engine->addSystem<AnimationSystem>();
        engine->addSystem<ui::UiSystem>(*engine);
        engine->addSystem<AudioSystem>(*engine);
        engine->registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
        registerTrainingScene(*engine);
        registerMissionBaseTemplates(*engine);
        engine->registerScene(kYardScene, "ControlsYard", buildControlsYard);
        firstRunInit(save::store());  // a returning player: no difficulty chooser over the menu
    }
    // Clears the static delegate again, so that what this test's scenes hooked up to it is not
    // left for the next test.
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    // The main menu's settings panel, open on its controls page.
    settingMenu& openEditor() {
        engine->loadScene(kMainMenuScene);
        frames(3);
        settingMenu* found = nullptr;
        // Goes through all live objects and keeps the last settingMenu found; the panel is only
        // switched on further down.
        for (GameObject* o : engine->liveObjects())
            if (auto* s = o->getComponent<settingMenu>()) found = s;
        EXPECT_NE(found, nullptr);
        // First the panel is activated, then its controls page is opened (1 opens it, 0 closes
        // it). Each step gets a frame of its own, so that the screen rectangles the tests aim
        // their fingers at are laid out before they are read.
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
        // The results go into members because ASSERT_NE can only be used in a function that
        // returns void. Only the applier is required here; the test that uses missionScreen
        // asserts it itself.
        for (GameObject* o : engine->liveObjects()) {
            if (auto* c = o->getComponent<controlsSet>()) applier = c;
            if (auto* s = o->getComponent<settingMenu>()) missionScreen = s;
        }
        ASSERT_NE(applier, nullptr);
    }

    // The yard, with the player settled on its ground.
    void openYard() {
        engine->loadScene(kYardScene);
        frames(10);
        // Cleared before the search, so that a pointer left from an earlier scene cannot satisfy
        // the assertion when this scene has no applier.
        applier = nullptr;
        for (GameObject* o : engine->liveObjects())
            if (auto* c = o->getComponent<controlsSet>()) applier = c;
        ASSERT_NE(applier, nullptr);
        look = engine->findWithTag("Player")->getComponent<MouseLookScript>();
        ASSERT_NE(look, nullptr);
    }

    // Installs the poller for exactly one frame and removes it again, so later frames() calls
    // deliver no new events. The callback has finished with its captures by the time this returns,
    // which is why callers may capture locals by reference.
    void frameWith(std::function<void(Input&)> poll) {
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    // Takes six frames: the press, four moves of a quarter of the way each, and the lift. A drag
    // by (-300, 120) passes (-75, 30), (-150, 60) and (-225, 90), so the control under the finger
    // sees a gradual slide and not one jump.
    void drag(int id, Vec2 from, Vec2 to) {
        frameWith([=](Input& in) { in.pointerDown(id, from); });
        for (int step = 1; step <= 4; ++step)
            frameWith([=](Input& in) { in.pointerMove(id, from + (to - from) * (step / 4.0f)); });
        frameWith([=](Input& in) { in.pointerUp(id, to); });
    }
    // A drag of no length: the four moves repeat the point of the press, so a control is selected
    // without being displaced. Finger 9 keeps clear of the ids used elsewhere in these tests.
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
    // Reads the record back through the store, so a comparison with it tests what was saved and
    // not what the editor currently shows.
    controls saved() { return save::store().load<controls>(keys::controls); }

    controlsSet* applier = nullptr;
    settingMenu* missionScreen = nullptr;
    MouseLookScript* look = nullptr;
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
    // This slider counts in percent, so 40 becomes an alpha of 0.4, while the size slider sets
    // both sides at once, 220 by 220.
    editor.transp->setValue(40);
    EXPECT_EQ(aim.rectTransform()->rectSize(), Vec2(220));
    EXPECT_NEAR(aim.color.a, 0.4f, 1e-4f);
    // Measured again after the resize, because growing about a pivot that is not the middle would
    // shift the centre. The mission's button is compared with this final place.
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

// Closing the page keeps nothing by itself: saveControls() is what writes, and opening the page
// fills it from the saved record again. Both a move and a resize are tried, since either could
// slip through alone.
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
    // The first-run layout from SetUp() is still what the store holds, so neither the drag nor the
    // slider wrote to it.
    EXPECT_EQ(saved(), defaultControls());
    // Nothing is selected after the page fills again: a slider moves nothing.
    EXPECT_EQ(editor.curselected.get(), nullptr);
}

TEST_F(ControlsLayoutTest, AControlDraggedOffTheScreenStaysOnIt) {
    settingMenu& editor = openEditor();
    // The target lies past two edges at once, 3080 pixels beyond the right one and 3000 below
    // zero, so both axes have to be held back. The half pixel in the limits below allows for float
    // rounding.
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
    // The ring, jstick2, is not selected or set directly. It follows the joystick's sliders: half
    // of 200 gives 100, and an opacity of 50 gives both an alpha of 0.5.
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
    // Selecting the melee button makes the slider jump from 30 to 85. That jump must not be taken
    // for an edit of the button just left, so reload still has to be at 0.3.
    EXPECT_NEAR(editor.reload->color.a, 0.3f, 1e-4f);
    EXPECT_NEAR(editor.reload->color.r, kControlRestTint.r, 1e-4f);
    EXPECT_NEAR(editor.melee->color.r, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(editor.transp->value(), 85);  // the melee button's own opacity
}

TEST_F(ControlsLayoutTest, TheJoystickChoiceAndTheSecondFireButtonShowInTheEditorAndTheMission) {
    struct Case {
        bool floating, secondFire;
    };
    // The cases build on each other, because each openEditor() fills the page from what the case
    // before saved. The second and the last change both toggles at once, and the last checks that
    // both can be switched off again.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "floating " << c.floating << " second " << c.secondFire);
        settingMenu& editor = openEditor();
        editor.dynamicJ->setIsOn(c.floating);
        editor.secondshoot->setIsOn(c.secondFire);
        // The fixed and the floating joystick exclude each other: turning on the floating one
        // hides the fixed one, here at once in the editor and below in the mission.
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
    // With the default layout in use the editor's button and the mission's sit at the same place,
    // so this one point serves as the reference for both, before the save and after the restore.
    const Vec2 from = centre(*missionScreen->shoot);
    drag(1, from, from + Vec2{-200, 150});
    missionScreen->sensitivity->setValue(60);
    missionScreen->saveControls();
    // No frame runs between saving and these checks, so saveControls() itself has to reach the
    // applier and move the real button, even though the scene is not loaded again.
    GameObject& fire = mission(applier->shoot);
    EXPECT_NEAR(glm::length(centre(&fire) - (from + Vec2{-200, 150})), 0, 0.5f);
    // The fixture's member of the same name is filled only by openYard(), so the script is looked
    // up here. It takes the slider's 60 as 0.6.
    auto* look = engine->findWithTag("Player")->getComponent<MouseLookScript>();
    EXPECT_NEAR(look->settingSens, 0.6f, 1e-4f);

    // Writes the defaults to the store as well, without a saveControls() call, and moves both the
    // mission's button and the editor's copy back.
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
        // Sets the axis directly without a finger, so the tint has to follow the axis and not the
        // touch. Released is -1 here, the value at which the aim axis rests.
        engine->input().setVirtualAxis(axis, 1);
        frames(1);
        // Vec3 takes only red, green and blue. The alpha is the player's chosen opacity and is
        // compared separately, since a tint that wrote the whole colour would lose it.
        EXPECT_EQ(Vec3(img->color), controlsSet::kHeldTint);
        EXPECT_FLOAT_EQ(img->color.a, opacity);
        engine->input().setVirtualAxis(axis, -1);
        frames(1);
        EXPECT_EQ(Vec3(img->color), kControlRestTint);
        EXPECT_FLOAT_EQ(img->color.a, opacity);
    }
}

// ---- many fingers -----------------------------------------------------------------

// Every control of the mission's controls canvas let go: no stick, button or
// look finger held, and every axis of the on-screen layer at rest.
void expectAllReleased(Engine& engine, const controlsSet& applier) {
    const GameObject& root = applier.gameObject();
    for (GameObject* o : engine.liveObjects()) {
        // Limits the check to objects under the applier's own canvas, so widgets elsewhere in the
        // scene do not take part.
        if (!o->transform().isChildOf(root.transform())) continue;
        if (auto* b = o->getComponent<ui::TouchButton>()) {
            EXPECT_FALSE(b->pressed()) << o->name();
        }
        if (auto* d = o->getComponent<ui::DragStick>()) {
            EXPECT_FALSE(d->pressed()) << o->name();
        }
        if (auto* j = o->getComponent<ui::Joystick>()) {
            EXPECT_FALSE(j->pressed()) << o->name();
            EXPECT_EQ(j->value(), Vec2(0)) << o->name();
        }
        if (auto* f = o->getComponent<FixedTouchField>()) {
            EXPECT_FALSE(f->Pressed);
            EXPECT_EQ(f->TouchDist, Vec2(0));
        }
    }
    // Asked of the UI system as a whole: a press it still tracks would show here even if no widget
    // on this canvas reports one.
    EXPECT_EQ(engine.system<ui::UiSystem>()->pressCount(), 0);
    const Input& in = engine.input();
    // The axes are state of their own, kept in Input. A control can report that it is released and
    // still have left the last value it wrote, which would keep the player walking or firing.
    for (const char* axis : {"Horizontal", "Vertical", "Shoot", "GunH", "GunV", "Run"})
        EXPECT_FLOAT_EQ(in.virtualAxis(axis), 0) << axis;
    EXPECT_FLOAT_EQ(in.virtualAxis("Aim"), -1) << "released aim rests at -1";
    for (const char* button : {"jump", "Reload", "Melee"})
        EXPECT_FALSE(in.virtualButton(button)) << button;
    // The fire sticks are back on their rest places.
    for (const Ref<ui::Image>& fire : {applier.shoot, applier.shoot2}) {
        // Each slot carries a pointer to the matching member of the layout record. The place
        // compared is therefore the one in the layout the applier is using now, not the default,
        // and the stick has to be back on it exactly.
        const ControlSlot& slot =
            fire == applier.shoot ? slotOf(ControlId::shoot) : slotOf(ControlId::shoot2);
        EXPECT_EQ(fire->rectTransform()->anchoredPosition, (applier.control.*slot.place).position);
    }
}

// Plays random touches from 200 seeds on one yard and checks after each that nothing is held. The
// yard is not reloaded in between, so a seed starts from the state the last one left, which
// expectAllReleased() has just checked. The printed seed tells which run failed.
TEST_F(ControlsLayoutTest, NoControlStaysHeldOnceEveryFingerLiftsWhateverTheOrder) {
    openYard();
    const Vec2 screen = engine->screenSize();
    // Where fingers land: on each control, on the look area and the stick's half,
    // and below the top band where the pause button and the HUD sit.
    std::vector<Vec2> spots;
    for (const Ref<ui::Image>* c :
         {&applier->jstick, &applier->jump, &applier->crouch, &applier->shoot, &applier->shoot2,
          &applier->aim, &applier->change, &applier->reload, &applier->run, &applier->melee})
        spots.push_back(centre(**c));
    constexpr int kSeeds = 200;
    constexpr int kFingers = 5;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seeds 25, 75, 125 and 175 flip the stored joystick choice, and each flip stays in force
        // until the next. As the scene is not loaded again, refreshControls() is what puts the new
        // choice on the live controls.
        if (seed % 50 == 25) {
            // A quarter of the runs on the floating stick.
            controls layout = saved();
            layout.dynamicjstick = !layout.dynamicjstick;
            save::store().save(keys::controls, layout);
            applier->refreshControls();
        }
        std::mt19937 rng(static_cast<unsigned>(seed));
        // pick(n) gives 0 to n - 1, so a test for pick(n) == 0 holds about once in n draws.
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        auto somewhere = [&] {
            // One landing in three is anywhere on the lower three quarters of the screen, y from 0
            // to 810 at this size. The others fall within 40 pixels of a control's centre on each
            // axis, so that most fingers meet a control. Braced lists are evaluated left to right,
            // so x is drawn before y.
            if (pick(3) == 0)
                return Vec2{std::uniform_real_distribution<float>(0, screen.x)(rng),
                            std::uniform_real_distribution<float>(0, screen.y * 0.75f)(rng)};
            Vec2 wobble{std::uniform_real_distribution<float>(-40, 40)(rng),
                        std::uniform_real_distribution<float>(-40, 40)(rng)};
            return spots[static_cast<std::size_t>(pick(static_cast<int>(spots.size())))] + wobble;
        };
        std::map<int, Vec2> down;  // finger -> where it is
        const int frameCount = 10 + pick(40);
        for (int f = 0; f < frameCount; ++f) {
            // A frame carries zero to three events, and several may belong to the same finger, so
            // a press and its lift can arrive together in one frame.
            std::vector<std::function<void(Input&)>> events;
            for (int n = pick(4); n > 0; --n) {
                // pick(6) gives 0 to 5, so the ids run from -1 to 4.
                int id = pick(kFingers + 1) - 1;  // -1 is the mouse
                // A finger that is not in the map lands. For one that is down, out of 36 draws
                // about 3 land it again, 11 lift it and 22 move it, half of those by a short
                // slide. The map is updated as each event is made, so the next event starts from
                // the finger's latest place.
                auto it = down.find(id);
                if (it == down.end()) {
                    Vec2 at = somewhere();
                    down[id] = at;
                    // Captures by value, because the callback runs only after the frame's events
                    // have all been drawn, when this iteration's locals are gone.
                    events.push_back([id, at](Input& in) { in.pointerDown(id, at); });
                } else if (pick(12) == 0) {
                    // Down again without an up: the up was lost (a dropped event).
                    Vec2 at = somewhere();
                    it->second = at;
                    events.push_back([id, at](Input& in) { in.pointerDown(id, at); });
                } else if (pick(3) == 0) {
                    // Copied out first: erasing the entry invalidates the iterator that holds the
                    // position.
                    Vec2 at = it->second;
                    down.erase(it);
                    events.push_back([id, at](Input& in) { in.pointerUp(id, at); });
                } else {
                    // A short slide, or a long one onto another control or off everything.
                    Vec2 at =
                        pick(2)
                            ? it->second + Vec2{std::uniform_real_distribution<float>(-60, 60)(rng),
                                                std::uniform_real_distribution<float>(-60, 60)(rng)}
                            : somewhere();
                    it->second = at;
                    events.push_back([id, at](Input& in) { in.pointerMove(id, at); });
                }
            }
            frameWith([&events](Input& in) {
                for (auto& e : events) e(in);
            });
        }
        // The rest lift in a random order, some in one frame.
        std::vector<std::pair<int, Vec2>> left(down.begin(), down.end());
        // A map cannot be shuffled in place, hence the copy. Each remaining finger then lifts in a
        // frame of its own, at the place it was last seen.
        std::shuffle(left.begin(), left.end(), rng);
        for (auto [id, at] : left) frameWith([id, at](Input& in) { in.pointerUp(id, at); });
        frames(2);
        expectAllReleased(*engine, *applier);
        if (HasFailure()) break;  // one seed's story is enough to read
    }
}

TEST_F(ControlsLayoutTest, AFingerThatSlidesOffAButtonLetsGoOfIt) {
    openYard();
    struct Case {
        const char* name;
        Ref<ui::Image> controlsSet::*control;
        // Each case brings its own test, because aim and run are axes while jump and reload are
        // buttons. The axes are compared with 1, as a released aim stands at -1 and a released run
        // at 0.
        std::function<bool(const Input&)> held;
    } cases[] = {
        {"aim", &controlsSet::aim, [](const Input& in) { return in.virtualAxis("Aim") >= 1; }},
        {"run", &controlsSet::run, [](const Input& in) { return in.virtualAxis("Run") >= 1; }},
        {"jump", &controlsSet::jump, [](const Input& in) { return in.virtualButton("jump"); }},
        {"reload", &controlsSet::reload,
         [](const Input& in) { return in.virtualButton("Reload"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Image& button = *(applier->*c.control);
        const Vec2 on = centre(button);
        // The edge of the button is half its width from the centre, so 0.4 of the width is a clear
        // slide that is still inside and must not release it.
        const Vec2 edge = on + Vec2{button.rectTransform()->screenRect().size().x * 0.4f, 0};
        frameWith([on](Input& in) { in.pointerDown(4, on); });
        frameWith([edge](Input& in) { in.pointerMove(4, edge); });
        EXPECT_TRUE(c.held(engine->input())) << "still on the button";
        // A whole height above the centre is half a height beyond the top edge. The finger stays
        // down there, so the release has to come from leaving the button and not from a lift.
        const Vec2 off = on + Vec2{0, button.rectTransform()->screenRect().size().y};
        frameWith([off](Input& in) { in.pointerMove(4, off); });
        EXPECT_FALSE(c.held(engine->input())) << "slid off, the finger still down";
        EXPECT_FALSE(button.gameObject().getComponent<ui::TouchButton>()->pressed());
        frameWith([off](Input& in) { in.pointerUp(4, off); });
        frames(1);
    }
    expectAllReleased(*engine, *applier);
}

TEST_F(ControlsLayoutTest, TwoFireButtonsHeldAtOnceKeepFiringUntilTheLastLifts) {
    openYard();
    const Vec2 first = centre(*applier->shoot), second = centre(*applier->shoot2);
    // A reference to the live input, so each read below sees the axes as the latest frame left
    // them.
    const Input& in = engine->input();
    frameWith([first](Input& i) { i.pointerDown(1, first); });
    frameWith([second](Input& i) { i.pointerDown(2, second); });
    frameWith([second](Input& i) { i.pointerMove(2, second + Vec2{30, 0}); });
    // Both fire buttons feed the same Shoot and GunH axes. The second finger's steering is
    // remembered so that the first finger's lift can be shown to leave it unchanged instead of
    // resetting the shared axes.
    const float steer = in.virtualAxis("GunH");
    EXPECT_GT(steer, 0);
    frameWith([first](Input& i) { i.pointerUp(1, first); });
    EXPECT_FLOAT_EQ(in.virtualAxis("Shoot"), 1) << "the second finger still fires";
    EXPECT_FLOAT_EQ(in.virtualAxis("GunH"), steer) << "and still steers";
    frameWith([second](Input& i) { i.pointerUp(2, second + Vec2{30, 0}); });
    frames(1);
    expectAllReleased(*engine, *applier);
}

// ---- screen shapes ------------------------------------------------------------------

struct Shape {
    const char* name;
    Vec2 pixels;
};
// A 16:9 desktop window, a 19.5:9 and a 20:9 phone, a 4:3 tablet, and the safe
// area a 20:9 phone leaves between its notch and its rounded corner (the window
// the game gets there).
constexpr Shape kShapes[] = {{"16:9", {1280, 720}},
                             {"19.5:9", {2340, 1080}},
                             {"20:9", {2400, 1080}},
                             {"4:3", {2048, 1536}},
                             {"notch-safe", {2400 - 2 * 132, 1080}}};

TEST_F(ControlsLayoutTest, APlacedControlSitsAtTheSamePlaceAndSizeInTheMissionOnEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine->setScreenSize(shape.pixels);
        // The previous shape's pass saved a changed layout, so the defaults are stored again
        // before the editor reads them.
        save::store().save(keys::controls, defaultControls());
        settingMenu& editor = openEditor();
        // The run button to the screen's middle, the aim button grown.
        drag(1, centre(*editor.run), shape.pixels * Vec2{0.5f, 0.4f});
        tap(centre(*editor.aim));
        editor.size->setValue(230);
        // The rectangles are copied before the yard replaces the menu scene, since the editor's
        // images are not to be used after that.
        const ui::Rect runAt = editor.run->rectTransform()->screenRect();
        const ui::Rect aimAt = editor.aim->rectTransform()->screenRect();
        editor.saveControls();

        openYard();
        for (auto [inMission, inEditor] :
             {std::pair{applier->run.get(), runAt}, std::pair{applier->aim.get(), aimAt}}) {
            ui::Rect r = inMission->rectTransform()->screenRect();
            EXPECT_NEAR(glm::length(r.min - inEditor.min), 0, 0.5f);
            EXPECT_NEAR(glm::length(r.max - inEditor.max), 0, 0.5f);
        }
        // Makes sure that the drag really moved the button: editor and mission would also agree if
        // it had stayed where it was. On the 1280 by 720 window the target is (640, 288).
        EXPECT_NEAR(runAt.center().x, shape.pixels.x * 0.5f, 1);
    }
}

TEST_F(ControlsLayoutTest, ADragAcrossTheSameStretchOfCanvasTurnsAsFarOnEveryScreenShape) {
    // A tenth of the canvas's height, dragged on the look area.
    constexpr float kUnits = 108;
    std::vector<float> turns;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        engine->setScreenSize(shape.pixels);
        openYard();
        // The canvas counts 1080 units over the height of any screen, so 108 units are 72 pixels
        // on a 720 pixel screen and 153.6 on one of 1536.
        const float pixels = kUnits * shape.pixels.y / 1080;
        // Six tenths across is in the right half, where the look area is in the right-handed
        // layout, and the slide to the right stays inside that half.
        const Vec2 from = shape.pixels * Vec2{0.6f, 0.5f};
        const float before = look->wantedYRotation;
        frameWith([from](Input& in) { in.pointerDown(2, from); });
        for (int step = 1; step <= 4; ++step)
            frameWith([=](Input& in) { in.pointerMove(2, from + Vec2{pixels * step / 4, 0}); });
        frameWith([=](Input& in) { in.pointerUp(2, from + Vec2{pixels, 0}); });
        turns.push_back(look->wantedYRotation - before);
        // The gun's 10 x the first-run sensitivity x 0.2 degrees per unit.
        EXPECT_NEAR(turns.back(),
                    kUnits * 0.2f * look->mouseSensitvity_notAiming * defaultControls().sensitivity,
                    0.05f);
    }
    for (float t : turns) EXPECT_NEAR(t, turns.front(), 0.05f);
}

// ---- beyond the record ----------------------------------------------------------------

TEST_F(ControlsLayoutTest, SnapToGridLandsDragsOnTheGridAndIsKeptBesideTheLayout) {
    settingMenu& editor = openEditor();
    const Vec2 odd{-237, -133};  // pixels: no whole number of grid steps on any axis
    struct Case {
        bool snap;
        bool onGrid;
    };
    // Snapping comes first and leaves the button on the grid. The free drag after it moves by an
    // offset that is no whole number of steps, so it has to end off the grid.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.snap ? "snapping" : "free");
        editor.snapGrid->setIsOn(c.snap);
        const Vec2 from = centre(*editor.melee);
        drag(1, from, from + odd);
        const Vec2 p = editor.melee->rectTransform()->anchoredPosition;
        const Vec2 steps = p / SettingsScreen::kGridStep;
        const bool onGrid = steps == glm::round(steps);
        EXPECT_EQ(onGrid, c.onGrid) << p.x << ", " << p.y;
        if (c.snap) {
            // Rounding to the nearest grid point shifts each axis by at most half a step, about
            // 0.71 of a step on the diagonal, so a whole step leaves room to spare.
            EXPECT_LE(glm::length(centre(*editor.melee) - (from + odd)), SettingsScreen::kGridStep);
        }
    }
    // The last case switched snapping off, so it is turned on again before saving; otherwise the
    // value read back could not be told from the default.
    editor.snapGrid->setIsOn(true);
    editor.saveControls();
    EXPECT_TRUE(save::store().load<controlsExtra>(keys::controlsextra).snapToGrid);
    editor.controlsMenu(0);
    editor.controlsMenu(1);
    EXPECT_TRUE(editor.snapGrid->isOn()) << "the toggle comes back as saved";
}

TEST_F(ControlsLayoutTest, ResetOneControlAndOneSizeForAllButtons) {
    settingMenu& editor = openEditor();
    const controls defaults = defaultControls();
    // Move two buttons to the open middle of the screen and grow them; reset only
    // the jump button.
    for (auto [img, to] : {std::pair{editor.jump.get(), Vec2{960, 560}},
                           std::pair{editor.aim.get(), Vec2{960, 260}}}) {
        // The two targets are 300 pixels apart in height and each button grows to 260, so they do
        // not overlap. The second drag and the later tap therefore reach the button they are meant
        // for.
        drag(1, centre(*img), to);
        ASSERT_EQ(editor.curselected.get(), img);
        editor.size->setValue(260);
    }
    // The aim button was selected last. resetSelected() works on the current selection, so the
    // jump button has to be tapped first.
    tap(centre(*editor.jump));
    editor.resetSelected();
    EXPECT_EQ(editor.jump->rectTransform()->anchoredPosition, defaults.jump.position);
    EXPECT_EQ(editor.jump->rectTransform()->rectSize(), defaults.jump.size);
    EXPECT_FLOAT_EQ(editor.size->value(), defaults.jump.size.x) << "the slider follows";
    EXPECT_NE(editor.aim->rectTransform()->anchoredPosition, defaults.aim.position);
    EXPECT_EQ(editor.aim->rectTransform()->rectSize(), Vec2(260));

    // One size: every button takes it, the joystick keeps its own.
    tap(centre(*editor.reload));
    editor.size->setValue(170);
    // Takes the size slider's present value, the 170 just set through the reload button, and gives
    // it to the other buttons too.
    editor.sizeAllButtons();
    for (std::size_t i = 0; i < kControlSlots.size(); ++i) {
        SCOPED_TRACE(kControlSlots[i].name);
        // Slot 0 is the joystick, which keeps its default size.
        const Vec2 expected = i == 0 ? defaults.jstick.size : Vec2(170);
        EXPECT_EQ(editor.controlImages()[i]->rectTransform()->rectSize(), expected);
    }
    editor.saveControls();
    EXPECT_EQ(saved().melee.size, Vec2(170));
    EXPECT_EQ(saved().jstick.size, defaults.jstick.size);
}

TEST_F(ControlsLayoutTest, TheLeftHandedLayoutMirrorsTheDefaultOneOnEveryScreenShape) {
    // The 16:9 window, the 4:3 tablet and the notch-safe area, by their places in kShapes.
    for (const Shape& shape : {kShapes[0], kShapes[3], kShapes[4]}) {
        SCOPED_TRACE(shape.name);
        engine->setScreenSize(shape.pixels);
        save::store().save(keys::controls, defaultControls());
        // Both records are put back for each shape. The pass before saved a left-handed layout,
        // and its switch back to the right hand at the end was not saved.
        save::store().save(keys::controlsextra, controlsExtra{});
        settingMenu& editor = openEditor();
        std::vector<ui::Rect> right;
        for (ui::Image* img : editor.controlImages())
            right.push_back(img->rectTransform()->screenRect());
        // Compares by index, so the images must come in the order of kControlSlots, the
        // hand-written list for the mission included. A centre at x has to land at the width minus
        // x: on a 1280 pixel screen, 200 would become 1080. Height and size stay as they were.
        auto expectMirrored = [&](const std::array<ui::Image*, 11>& images) {
            for (std::size_t i = 0; i < images.size(); ++i) {
                SCOPED_TRACE(kControlSlots[i].name);
                ui::Rect r = images[i]->rectTransform()->screenRect();
                EXPECT_NEAR(r.center().x, shape.pixels.x - right[i].center().x, 0.5f);
                EXPECT_NEAR(r.center().y, right[i].center().y, 0.5f);
                EXPECT_NEAR(glm::length(r.size() - right[i].size()), 0, 0.5f);
            }
        };
        editor.leftHanded->setIsOn(true);
        // Checked with no frame in between: the toggle itself mirrors the page, before anything is
        // saved.
        expectMirrored(editor.controlImages());
        editor.saveControls();
        EXPECT_EQ(saved(), mirrored(defaultControls())) << "stored from the other corner";

        openYard();
        expectMirrored({applier->jstick.get(), applier->jump.get(), applier->crouch.get(),
                        applier->shoot.get(), applier->shoot2.get(), applier->aim.get(),
                        applier->change.get(), applier->reload.get(), applier->action.get(),
                        applier->run.get(), applier->melee.get()});
        // The look area turns to the left half, the floating stick's zone to the right.
        ui::Rect lookArea = applier->touchfield->rectTransform()->screenRect();
        // The look area has to end at the middle of the screen, where the floating stick's zone
        // begins, so the two swap halves without overlapping.
        EXPECT_NEAR(lookArea.max.x, shape.pixels.x / 2, 0.5f);
        ui::Rect zone = applier->dynamicJstick->getComponent<ui::RectTransform>()->screenRect();
        EXPECT_NEAR(zone.min.x, shape.pixels.x / 2, 0.5f);

        // Back to the right hand: the default layout again.
        settingMenu& again = openEditor();
        again.leftHanded->setIsOn(false);
        for (std::size_t i = 0; i < right.size(); ++i)
            EXPECT_NEAR(
                glm::length(again.controlImages()[i]->rectTransform()->screenRect().center() -
                            right[i].center()),
                0, 0.5f)
                << kControlSlots[i].name;
    }
}

TEST_F(ControlsLayoutTest, AnOldControlsFileWithoutTheExtrasLoadsUnchanged) {
    // A layout saved before the extras existed: its own record only.
    controls old = defaultControls();
    old.aim = {{180, 180}, {-700, 300}};
    old.run = {{90, 90}, {400, 500}};
    old.sensitivity = 1.7f;
    old.meleeT = 0.35f;
    save::store().save(keys::controls, old);
    // A precondition of the test: if the first-run setup had stored the extras, the checks below
    // would not show how their absence is read, namely as right hand, no snapping and gyro off.
    ASSERT_FALSE(save::store().keyExists(keys::controlsextra));

    settingMenu& editor = openEditor();
    EXPECT_EQ(editor.aim->rectTransform()->anchoredPosition, old.aim.position);
    EXPECT_FALSE(editor.leftHanded->isOn());
    EXPECT_FALSE(editor.snapGrid->isOn());
    EXPECT_EQ(editor.gyro->value(), static_cast<int>(GyroAim::off));
    editor.saveControls();  // saving as it stands changes nothing of the record
    // An exact comparison, so values such as 1.7 and 0.35 have to pass through the page's sliders
    // and back without being rounded.
    EXPECT_EQ(saved(), old);

    openYard();
    EXPECT_EQ(applier->aim->rectTransform()->anchoredPosition, old.aim.position);
    EXPECT_EQ(applier->run->rectTransform()->rectSize(), old.run.size);
    EXPECT_NEAR(look->settingSens, 1.7f, 1e-5f);
    EXPECT_EQ(look->gyroAim, GyroAim::off);
}

// ---- gyro and gamepad ------------------------------------------------------------

TEST_F(ControlsLayoutTest, GyroAimTurnsTheViewWhenChosenAndAsChosen) {
    // "off" is tried while aiming, so the setting has to win over the aim, and "always" without
    // aiming. The two middle cases differ in nothing but the aim.
    struct Case {
        const char* name;
        GyroAim mode;
        bool aiming;
        bool turns;
    } cases[] = {{"off", GyroAim::off, true, false},
                 {"while aiming, not aiming", GyroAim::whileAiming, false, false},
                 {"while aiming, aiming", GyroAim::whileAiming, true, true},
                 {"always", GyroAim::always, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controlsExtra extra;
        extra.gyroAim = static_cast<int>(c.mode);
        extra.gyroSensitivity = 1.5f;
        save::store().save(keys::controlsextra, extra);
        openYard();
        EXPECT_EQ(look->gyroAim, c.mode);
        Input& in = engine->input();
        in.setVirtualAxis("Aim", c.aiming ? 1.0f : -1.0f);
        // Lets the change of aim take effect before the starting angles are read, so that only the
        // gyro's turn is measured.
        frames(2);
        const float yaw = look->wantedYRotation, pitch = look->wantedCameraXRotation;
        // Half a second turning left at 0.5 rad/s and tipping the top edge away at 0.2 rad/s.
        in.setGyro({-0.2f, 0.5f, 0});
        frames(30);
        // The gyro reading stays in Input until it is replaced, so it is set to zero before the
        // angles are compared.
        in.setGyro(Vec3{0});
        frames(1);
        // The ratio by which aiming slows the look, read while the aim is still held. At a ratio
        // of 1, the half second at 0.5 rad/s (28.65 degrees per second) and sensitivity 1.5 gives
        // 21.5 degrees to the left, and 0.2 rad/s gives 8.6 degrees down.
        const float calm = look->mouseSensitvity / look->mouseSensitvity_notAiming;
        const float turnedYaw = look->wantedYRotation - yaw;
        const float turnedPitch = look->wantedCameraXRotation - pitch;
        if (c.turns) {
            EXPECT_NEAR(turnedYaw, -glm::degrees(0.5f) * 0.5f * 1.5f * calm, 0.05f) << "left";
            EXPECT_NEAR(turnedPitch, glm::degrees(0.2f) * 0.5f * 1.5f * calm, 0.05f) << "down";
        } else {
            EXPECT_FLOAT_EQ(turnedYaw, 0);
            EXPECT_FLOAT_EQ(turnedPitch, 0);
        }
        // The axis belongs to the engine's input and not to the scene, so it is put back to rest
        // before the next case loads the yard again.
        in.setVirtualAxis("Aim", -1);
    }
}

TEST_F(ControlsLayoutTest, TheEditorSavesGyroAimBesideTheLayout) {
    settingMenu& editor = openEditor();
    editor.gyro->setValue(static_cast<int>(GyroAim::always));
    // This slider counts in tenths: 25 is stored as a sensitivity of 2.5.
    editor.gyroSpeed->setValue(25);
    editor.saveControls();
    const controlsExtra extra = save::store().load<controlsExtra>(keys::controlsextra);
    EXPECT_EQ(extra.gyro(), GyroAim::always);
    EXPECT_NEAR(extra.gyroSensitivity, 2.5f, 1e-5f);
    EXPECT_EQ(saved(), defaultControls()) << "the layout's own record is as it was";
}

TEST_F(ControlsLayoutTest, AGamepadInUseHidesTheOnScreenControlsAndATouchBringsThemBack) {
    openYard();
    auto shown = [this] {
        // Hiding is done through the group's alpha, so a canvas without a group counts as shown.
        // The component is looked up on each call, in case it is added later.
        auto* group = applier->gameObject().getComponent<ui::CanvasGroup>();
        return !group || group->alpha > 0;
    };
    EXPECT_TRUE(shown());
    // The pad value stays set after the frame that set it, so the stick is still pushed in the
    // frame that follows.
    frameWith([](Input& in) { in.setPadAxis("leftx", 0.8f); });
    frames(1);
    EXPECT_FALSE(shown()) << "the stick is pushed";
    frameWith([](Input& in) { in.setPadAxis("leftx", 0); });
    frames(5);
    EXPECT_FALSE(shown()) << "a stick let go is still the gamepad's game";
    // The touch that brings them back presses what it lands on.
    const Vec2 aim = centre(*applier->aim);
    // Both checks below follow this one frame, so the touch has to bring the controls back and
    // press the aim button in the same frame, not be used up by waking them.
    frameWith([aim](Input& in) { in.pointerDown(3, aim); });
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Aim"), 1);
    frameWith([aim](Input& in) { in.pointerUp(3, aim); });
    frameWith([](Input& in) { in.setPadButton("a", true); });
    frames(1);
    EXPECT_FALSE(shown()) << "a button pressed";

    // The pause button hides with the rest: the start button pauses instead.
    engine->input().setBindings(gameBindings());
    frameWith([](Input& in) { in.setPadButton("start", true); });
    // A time scale of 0 together with the active menu object shows that the game is paused, though
    // no finger touched the pause button.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(applier->menu->activeSelf());
    frameWith([](Input& in) { in.setPadButton("start", false); });
}

}  // namespace
}  // namespace ob::game
