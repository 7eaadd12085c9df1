// The training scene as a player meets it: real touches on the player's own
// controls, walks into the yard's checkpoints, a purchase at the supply stand,
// punches at the practice targets and the menu button, through all seven stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/training/TrainingScene.h"
#include "game/missions/training/tutorial.h"
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/InputScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class TutorialSceneTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        bl_DamageDelegate::clearAll();
        game::installServices(*engine);
        engine->registerScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
        registerTrainingScene(*engine);
        engine->loadScene(kTrainingScene);
        frames(30);
        player = engine->findWithTag("Player");
        ASSERT_NE(player, nullptr);
        tut = player->getComponent<tutorial>();
        ASSERT_NE(tut, nullptr);
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    static Vec2 centreOf(const GameObject& o) {
        return o.getComponent<ui::RectTransform>()->screenRect().center();
    }
    // A finger presses the object, drags by `drag` pixels, and lifts.
    void touch(const GameObject& o, Vec2 drag = Vec2{0}, int finger = 0) {
        Vec2 c = centreOf(o);
        at(1, [=](Input& in) { in.pointerDown(finger, c); });
        at(2, [=](Input& in) { in.pointerMove(finger, c + drag); });
        at(4, [=](Input& in) { in.pointerUp(finger, c + drag); });
        frames(5);
    }
    // Stands the player at `where`, facing the far wall, and lets the triggers report.
    void standAt(Vec3 where) {
        player->transform().setPosition(where);
        auto* look = player->getComponent<MouseLookScript>();
        look->wantedYRotation = look->currentYRotation = 0;
        look->wantedCameraXRotation = look->currentCameraXRotation = 0;
        frames(4);
    }
    GameObject& control(const char* name) const {
        GameObject* o = engine->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    GameObject* player = nullptr;
    tutorial* tut = nullptr;
    bl_HudDamageManager* hud = nullptr;
};

TEST_F(TutorialSceneTest, SceneWiresTheTutorial) {
    EXPECT_EQ(engine->activeSceneName(), "Training");
    EXPECT_GT(hud->gold, 2000);
    EXPECT_GE(tut->buttons.size(), 7u);
    EXPECT_GE(tut->tutorials.size(), 7u);
    for (const Ref<GameObject>& b : tut->buttons) {
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->activeSelf()) << b->name();
    }
    EXPECT_TRUE(tut->t1->activeSelf());
    EXPECT_TRUE(tut->t2->activeSelf());
    for (const Ref<Animator>& a : {tut->anm1, tut->anm2}) {
        ASSERT_TRUE(a);
        EXPECT_EQ(a->currentStateName(), "down");
    }
    EXPECT_TRUE(tut->colid1->gameObject().compareTag("Water"));
    EXPECT_TRUE(tut->colid2->gameObject().compareTag("Water"));
    ASSERT_TRUE(hud->gameOverScreen);
    EXPECT_FALSE(hud->gameOverScreen->activeSelf()) << "the game-over screen hides itself";
    // The stage panels along the top keep a visible gap to the HUD beside them.
    for (const char* beside : {"Pause", "Health Panel"}) {
        const ui::Rect other = control(beside).getComponent<ui::RectTransform>()->screenRect();
        for (const Ref<GameObject>& panel : tut->tutorials) {
            ui::Rect r = panel->getComponent<ui::RectTransform>()->screenRect();
            const Vec2 margin{0.01f * r.size().x, 0};
            const ui::Rect near = ui::Rect{r.min - margin, r.max + margin}.intersect(other);
            EXPECT_FALSE(near.min.x <= near.max.x && near.min.y <= near.max.y)
                << panel->name() << " touches " << beside;
        }
    }
}

TEST_F(TutorialSceneTest, AllSevenStagesAndTheMenuButtonByHand) {
    save::store().save(keys::unlockedlevels, 0);
    // 0: the stick and the look field, with the player's own controls.
    touch(tut->fj->gameObject(), {0, 60});
    EXPECT_FALSE(tut->t1->activeSelf());
    EXPECT_EQ(tut->curtut, 0);
    touch(control("Touch Look Area"), {2, 0}, 1);
    EXPECT_FALSE(tut->t2->activeSelf());
    EXPECT_EQ(tut->curtut, 1);
    seconds(1.2);
    EXPECT_TRUE(tut->tutorials[0]->activeSelf());
    EXPECT_TRUE(control("Jump").activeSelf());

    // 1, 2: into the checkpoints, in order.
    standAt(tut->colid1->transform().position());
    EXPECT_EQ(tut->curtut, 2);
    EXPECT_TRUE(control("Crouch").activeSelf());
    standAt(tut->colid2->transform().position());
    EXPECT_EQ(tut->curtut, 3);
    GameObject& runButton = control("Run");
    EXPECT_TRUE(runButton.activeSelf());

    // 3: hold RUN and push the stick; the run button's light turns amber meanwhile.
    standAt({0, 1.05f, 20});
    Vec2 runAt = centreOf(runButton);
    Vec2 stickAt = centreOf(tut->fj->gameObject());
    at(1, [=](Input& in) { in.pointerDown(2, runAt); });
    at(2, [=](Input& in) { in.pointerDown(0, stickAt); });
    at(3, [=](Input& in) { in.pointerMove(0, stickAt + Vec2{0, 80}); });
    frames(4);
    EXPECT_EQ(tut->curtut, 4);
    EXPECT_EQ(tut->run->color.r, 0.95f);
    at(1, [=](Input& in) {
        in.pointerUp(2, runAt);
        in.pointerUp(0, stickAt);
    });
    seconds(1.6);
    EXPECT_TRUE(tut->tutorials[3]->activeSelf());

    // 4: buy the speed drink with the action button.
    GameObject* machine = engine->find(std::string(kSpeedDrinkTemplate) + "(Clone)");
    ASSERT_NE(machine, nullptr);
    standAt(machine->transform().transformPoint({0, 1, 1.3f}));
    auto* move = player->getComponent<PlayerMovementScript>();
    ASSERT_TRUE(move->ActionButton->activeSelf());
    EXPECT_EQ(move->actiontxt->text, "to purchase 'Speed Up Juice' [coin 1500]");
    touch(*move->ActionButton);
    EXPECT_EQ(hud->gold, kTrainingStartGold - kSpeedDrinkPrice);
    EXPECT_EQ(tut->curtut, 5);
    seconds(2.5);  // the panel after 1.5 s, then the target takes a moment to rise
    EXPECT_EQ(tut->anm1->currentStateName(), "up");

    // 5: the fire button, with no gun in hand, throws a punch at the first target.
    Vec3 first = tut->anm1->transform().position();
    standAt(first + Vec3{0, 1.05f, -1.5f});
    touch(control("Shoot"));
    EXPECT_EQ(tut->curtut, 6);
    EXPECT_EQ(tut->anm1->getInteger("state"), 2);
    EXPECT_EQ(tut->anm2->getInteger("state"), 1);
    seconds(2.5);
    EXPECT_FALSE(tut->buttons[4]->activeSelf()) << "fire and aim make way for melee";
    GameObject& melee = control("Melee");

    // 6: the melee button on the second target.
    Vec3 second = tut->anm2->transform().position();
    standAt(second + Vec3{0, 1.05f, -1.5f});
    touch(melee);
    EXPECT_EQ(tut->curtut, 7);
    seconds(1.6);
    ASSERT_TRUE(tut->tutorials[6]->activeSelf());

    // 7: the menu button of the last panel.
    GameObject* menu = tut->tutorials[6]->findChild("Menu Button");
    ASSERT_NE(menu, nullptr);
    touch(*menu);
    frames(1);
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(TutorialSceneTest, ScriptedWalkthroughReachesTheMenuWithTheNightCityUnlocked) {
    // The same script the headless game plays (README: --input).
    std::ifstream file(std::filesystem::path(OUTBREAK_TESTS_DIR) / "missions" / "training" /
                       "TutorialWalkthrough.input");
    ASSERT_TRUE(file) << "the input script beside this test is missing";
    ASSERT_TRUE(file) << "missing walkthrough script";
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<InputScript> walk = InputScript::parse(text.str(), error);
    ASSERT_TRUE(walk) << error;
    // Frames count from the scene's start, as in `outbreak --scene 5`.
    std::uint64_t start = engine->time().frameCount;
    double startTime = engine->time().realTime;
    engine->setInputPoller([&](Input& in) {
        walk->apply(in, engine->time().frameCount - start, engine->time().realTime - startTime);
    });
    std::vector<int> stages;
    for (int frame = 0; frame < 60 * 30 && engine->activeSceneIndex() == kTrainingScene; ++frame) {
        frames(1);
        if (engine->activeSceneIndex() != kTrainingScene) break;
        if (stages.empty() || stages.back() != tut->curtut) stages.push_back(tut->curtut);
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 1);
}

}  // namespace
}  // namespace ob::game
