// The training mission's stage keeper on a bare rig: a player body that walks
// into two checkpoint triggers, a HUD holding gold, a real on-screen stick driven
// by scripted touches, the panels and controls it reveals and two practice targets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/missions/training/tutorial.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// The checkpoint boxes are 3 units wide, so along z they cover 8.5 to 11.5 and 18.5 to 21.5. The
// start and the two checkpoints are far enough apart that standing at one does not touch another's
// box.
constexpr Vec3 kStart{0, 1, 0};
constexpr Vec3 kCheckpoint1{0, 1, 10};
constexpr Vec3 kCheckpoint2{0, 1, 20};
constexpr Vec4 kAmber{0.95f, 0.8f, 0, 1};

// The states have no transitions between them, so setting "state" changes only the parameter. That
// is why the tests read the integer and not the name of the current state.
SharedAnimatorController targetController() {
    auto c = std::make_shared<AnimatorController>();
    c->addInt("state");
    AnimatorLayer& base = c->addLayer("Base");
    for (const char* s : {"down", "up", "hit"}) base.addState(s, 0.5f);
    return c;
}

// The rig holds just what the stage keeper refers to, with no floor or level around it. Tests push
// it forward through trigger contacts, scripted input, gold changes or direct calls, then compare
// the stage number, which changes first, with the panels and controls, some of which follow after
// a delay.
class TutorialTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        bl_DamageDelegate::clearAll();
        game::installServices(*engine);
        // The menu test leaves for scene 1, so a scene must be registered under that index.
        engine->registerScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
        loadScene([this](Scene& s) { build(s); });
        // These frames let the components start, so each test begins with the controls already
        // hidden.
        frames(2);
    }
    // Clearing before and after each test keeps handlers left by one rig from being called during
    // the next.
    void TearDown() override { bl_DamageDelegate::clearAll(); }

    // Every pointer in the fixture is assigned again here, so a test may load the rig afresh and
    // go on using the same members.
    void build(Scene& s) {
        GameObject& hudObject = s.create("HUD");
        hud = &hudObject.addComponent<bl_HudDamageManager>();
        hud->goldtext = &s.create("Gold", &hudObject).addComponent<ui::Text>();
        // This is above the 2000 limit of stage 4, so that stage waits until a test lowers the
        // gold.
        hud->gold = 2500;

        GameObject& canvas = ui::createCanvas(s, "Canvas").gameObject();
        ui::Image& ring = ui::createImage(canvas, "Stick", {200, 200}, {300, 300}, Vec4{1}, {0, 0});
        stick = &ring.gameObject().addComponent<ui::Joystick>();
        auto panel = [&](const std::string& name) {
            return &ui::createPanel(canvas, name, {0, 0}, {400, 200}).gameObject();
        };
        auto image = [&](const std::string& name, Vec4 colour) {
            return &ui::createImage(canvas, name, {0, 0}, {100, 100}, colour);
        };

        player = &s.create("Player");
        player->setTag("Player");
        player->transform().setPosition(kStart);
        auto& body = player->addComponent<Rigidbody>();
        // There is no floor, so with gravity on the body would drop away from the height it was
        // placed at.
        body.setUseGravity(false);
        player->addComponent<CapsuleCollider>();
        tut = &player->addComponent<tutorial>();
        tut->mgr = hud;
        tut->fj = stick;
        tut->t1 = panel("Hint Move");
        tut->t2 = panel("Hint Look");
        tut->jstick = image("Stick Mark", {0.95f, 0.8f, 0, 0.6f});
        ui::Image& look = ui::createImage(canvas, "Look Mark", {0, 0}, {0, 0});
        look.rectTransform()->stretchToParent();
        tut->tfield = &look;
        // The half-transparent alpha lets the glow test see that highlighting changes the colour
        // but keeps the alpha.
        tut->crouch = image("Crouch", Vec4{1, 1, 1, 0.5f});
        tut->run = image("Run", Vec4{1, 1, 1, 0.5f});
        tut->aim = image("Aim", Vec4{1, 1, 1, 0.5f});
        for (int i = 0; i < 7; ++i) {
            GameObject* p = panel("Panel " + std::to_string(i));
            // Panels start hidden, while the controls below stay active so that the tutorial's own
            // start has something to hide.
            p->setActive(false);
            tut->tutorials.push_back(p);
        }
        // There are eight controls but the lessons reveal only indices 0 to 6. The last one checks
        // that an extra control stays hidden.
        for (int i = 0; i < 8; ++i) tut->buttons.push_back(panel("Control " + std::to_string(i)));
        tut->colid1 = &checkpoint(s, "Checkpoint 1", kCheckpoint1);
        tut->colid2 = &checkpoint(s, "Checkpoint 2", kCheckpoint2);
        tut->anm1 = &s.create("Target 1").addComponent<Animator>(targetController());
        tut->anm2 = &s.create("Target 2").addComponent<Animator>(targetController());
    }

    static Collider& checkpoint(Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.create(name);
        o.setTag("Water");
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({3, 3, 3});
        // As a trigger the box reports the player without pushing the body back out.
        box.setTrigger(true);
        return box;
    }

    // Teleports the player and lets a few physics steps report the trigger.
    void walkTo(Vec3 where) {
        player->transform().setPosition(where);
        frames(3);
    }
    // A finger pushes the stick up to `deflection` of its radius and holds it.
    void pushStick(float deflection) {
        ui::Rect r = stick->gameObject().getComponent<ui::RectTransform>()->screenRect();
        Vec2 c = r.center();
        // Half the ring's height counts as full deflection. On a ring 300 pixels high, 0.8 moves
        // the finger 120 pixels up from the centre.
        float radius = r.size().y * 0.5f;
        at(1, [c](Input& in) { in.pointerDown(0, c); });
        at(2, [c, radius, deflection](Input& in) {
            in.pointerMove(0, c + Vec2{0, radius * deflection});
        });
        // The press lands on the first frame and the move on the second, leaving a third for the
        // result. The finger stays down, so a caller that needs the stick at rest must lift finger
        // 0 itself.
        frames(3);
    }
    // True stands for the stick hint and false for the look field. Stage 0 ends only when both
    // have been reported.
    void dismissHints() {
        tut->tut1done(true);
        tut->tut1done(false);
    }
    bool panelShown(int i) const { return tut->tutorials[i]->activeSelf(); }
    bool buttonShown(int i) const { return tut->buttons[i]->activeSelf(); }
    int targetState(const Ref<Animator>& a) const { return a->getInteger("state"); }
    // Stages 0 to 3 the regular way: hints, both checkpoints.
    void reachStage3() {
        dismissHints();
        // This outlasts the 1 s delay of the first panel, so it is already up when the checkpoints
        // follow.
        seconds(1.1);
        walkTo(kCheckpoint1);
        walkTo(kCheckpoint2);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_EQ(tut->curtut, 3);
    }
    void run() {
        // This is scheduled for the same frame as the finger's press, so sprint is already held
        // when the stick moves a frame later. Nothing here releases it.
        at(1, [](Input& in) { in.setVirtualAxis("Run", 1); });
        pushStick(0.8f);
    }

    GameObject* player = nullptr;
    tutorial* tut = nullptr;
    bl_HudDamageManager* hud = nullptr;
    ui::Joystick* stick = nullptr;
};

TEST_F(TutorialTest, StartHidesTheControlsAndHalvesTheLookField) {
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(buttonShown(i)) << i;
    ui::RectTransform* look = tut->tfield->rectTransform();
    // The field first fills its parent, 1920 wide. Moving its left edge to the middle gives an
    // offset of 960 and leaves a width of 960.
    EXPECT_FLOAT_EQ(look->offsetMin().x, 960);
    EXPECT_FLOAT_EQ(look->rectSize().x, 960);
    EXPECT_EQ(tut->curtut, 0);
}

TEST_F(TutorialTest, EveryStageByScriptedInput) {
    // 0 -> 1: both hints used; the first panel after 1 s.
    tut->tut1done(true);
    EXPECT_FLOAT_EQ(tut->jstick->color.a, 0);
    EXPECT_FALSE(tut->t1->activeSelf());
    EXPECT_TRUE(tut->t2->activeSelf());
    tut->tut1done(false);
    EXPECT_FLOAT_EQ(tut->tfield->color.a, 0);
    // The stage number moves at once but the panel waits. The checks at 0.9 s and 1.1 s bracket
    // its 1 s delay.
    EXPECT_EQ(tut->curtut, 1);
    seconds(0.9);
    EXPECT_FALSE(panelShown(0));
    seconds(0.2);
    EXPECT_TRUE(panelShown(0));
    EXPECT_TRUE(buttonShown(0));

    // 1 -> 2 -> 3: the checkpoints, at once, each switched off once passed.
    walkTo(kCheckpoint1);
    EXPECT_EQ(tut->curtut, 2);
    EXPECT_TRUE(panelShown(1));
    EXPECT_FALSE(panelShown(0)) << "one instruction at a time";
    EXPECT_TRUE(buttonShown(1));
    EXPECT_FALSE(tut->colid1->isActiveAndEnabled());
    walkTo(kCheckpoint2);
    EXPECT_EQ(tut->curtut, 3);
    EXPECT_TRUE(panelShown(2));
    EXPECT_TRUE(buttonShown(2));
    EXPECT_FALSE(tut->colid2->isActiveAndEnabled());

    // 3 -> 4: sprint held, stick pushed up past 0.4.
    run();
    EXPECT_EQ(tut->curtut, 4);
    // The later panels come 1.5 s after their stage begins, so 1.6 s is just enough.
    seconds(1.6);
    EXPECT_TRUE(panelShown(3));
    EXPECT_TRUE(buttonShown(3));

    // 4 -> 5: gold spent below 2000; the first target rises after the delay.
    frames(10);
    EXPECT_EQ(tut->curtut, 4) << "2500 gold is not below 2000";
    // 2500 less 1000 leaves 1500, which is below 2000, and the next frame notices it.
    hud->decGold(1000);
    frames(1);
    EXPECT_EQ(tut->curtut, 5);
    EXPECT_EQ(targetState(tut->anm1), 0);
    seconds(1.6);
    EXPECT_EQ(targetState(tut->anm1), 1);
    EXPECT_TRUE(panelShown(4));
    EXPECT_TRUE(buttonShown(4));
    EXPECT_TRUE(buttonShown(5));

    // 5 -> 6: a target hit; the second target rises at once, aim and fire let go later.
    engine->input().setVirtualAxis("Aim", 1);
    engine->input().setVirtualAxis("Shoot", 0.7f);
    // No punch is thrown here, so the test sets the hit state by hand before reporting the hit
    // through nextlvl.
    tut->anm1->setInteger("state", 2);
    tut->nextlvl();
    EXPECT_EQ(tut->curtut, 6);
    EXPECT_EQ(targetState(tut->anm2), 1);
    seconds(1.6);
    EXPECT_TRUE(panelShown(5));
    EXPECT_TRUE(buttonShown(6));
    EXPECT_FALSE(buttonShown(5));
    EXPECT_FALSE(buttonShown(4));
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Aim"), -1);
    EXPECT_FLOAT_EQ(engine->input().virtualAxis("Shoot"), 0);

    // 6 -> 7: the second hit; the last panel after the delay.
    tut->nextlvl();
    EXPECT_EQ(tut->curtut, 7);
    seconds(1.6);
    EXPECT_TRUE(panelShown(6));
    EXPECT_FALSE(panelShown(5));
    EXPECT_FALSE(buttonShown(7)) << "controls past the table stay hidden";
}

TEST_F(TutorialTest, RunningWithGoldAlreadyLowPassesFourAndFiveInOneFrame) {
    reachStage3();
    hud->gold = 1500;
    at(1, [](Input& in) { in.setVirtualAxis("Run", 1); });
    ui::Rect r = stick->gameObject().getComponent<ui::RectTransform>()->screenRect();
    Vec2 c = r.center();
    // A finger at the exact centre gives no deflection, so the stage stays at 3 although sprint is
    // held and the gold is low.
    at(2, [c](Input& in) { in.pointerDown(0, c); });
    frames(2);
    ASSERT_EQ(tut->curtut, 3);
    // 0.4 of the full height is 0.8 of the radius, well past the 0.4 needed.
    at(1, [c, r](Input& in) { in.pointerMove(0, c + Vec2{0, r.size().y * 0.4f}); });
    frames(1);
    // The move from 3 to 4 and the gold check that leads to 5 must both happen within this single
    // frame.
    EXPECT_EQ(tut->curtut, 5);
    seconds(1.6);
    EXPECT_TRUE(panelShown(4)) << "the later of the two panels is the one left up";
    EXPECT_FALSE(panelShown(3));
    EXPECT_EQ(targetState(tut->anm1), 1);
}

TEST_F(TutorialTest, TheFireLessonLetsGoOfAimAndNeverPressesIt) {
    // AIM reads 1 held and -1 released; after the first target the lesson lets go.
    struct Case {
        float before, after;
    } cases[] = {{1, -1}, {-1, -1}};
    // The second case starts with aim already released. Code that flipped the axis instead of
    // letting go would turn -1 into 1 and fail there.
    for (const Case& c : cases) {
        // Setting the stage directly lets both cases use the same rig without playing through the
        // earlier lessons.
        tut->curtut = 5;
        engine->input().setVirtualAxis("Aim", c.before);
        tut->tutdone();
        seconds(1.6);
        EXPECT_EQ(tut->curtut, 6);
        EXPECT_FLOAT_EQ(engine->input().virtualAxis("Aim"), c.after) << "from " << c.before;
    }
}

TEST_F(TutorialTest, RunNeedsBothSprintAndAForwardStick) {
    reachStage3();
    struct Case {
        const char* what;
        float run;
        float deflection;
    };
    // Each case breaks one condition: no sprint, a stick at 0.3 that stays under 0.4, and a sprint
    // axis at -1, which is not zero but still means released.
    for (Case c : {Case{"stick only", 0, 0.8f}, Case{"sprint, stick barely up", 1, 0.3f},
                   Case{"sprint released to -1", -1, 0.9f}}) {
        SCOPED_TRACE(c.what);
        at(1, [c](Input& in) { in.setVirtualAxis("Run", c.run); });
        pushStick(c.deflection);
        // Lifting the finger returns the stick to rest, so one case's deflection does not carry
        // over into the next.
        at(1, [](Input& in) { in.pointerUp(0, {0, 0}); });
        frames(2);
        EXPECT_EQ(tut->curtut, 3);
    }
}

TEST_F(TutorialTest, OneHintDismissedLeavesStageZero) {
    tut->tut1done(true);
    tut->tut1done(true);  // the stick again does not stand in for the look field
    // Two seconds outlast the first panel's 1 s delay, so a panel still hidden was not merely
    // late.
    seconds(2);
    EXPECT_EQ(tut->curtut, 0);
    EXPECT_TRUE(tut->t2->activeSelf());
    EXPECT_FLOAT_EQ(tut->tfield->color.a, 1);
    EXPECT_FALSE(panelShown(0));
}

TEST_F(TutorialTest, EventsOutOfTurnAreIgnored) {
    // A checkpoint and a target hit at stage 0.
    walkTo(kCheckpoint1);
    tut->nextlvl();
    EXPECT_EQ(tut->curtut, 0);
    // The player has to leave the first box, because a later visit counts only as a fresh entry.
    walkTo(kStart);
    dismissHints();
    seconds(1.1);
    // The second checkpoint before the first.
    walkTo(kCheckpoint2);
    EXPECT_EQ(tut->curtut, 1);
    // The first checkpoint must stay enabled after the early visit to the second, or the player
    // could no longer get past stage 1.
    EXPECT_TRUE(tut->colid1->isActiveAndEnabled());
    // Hits before stage 5 and the stick used again change nothing.
    walkTo(kCheckpoint1);
    ASSERT_EQ(tut->curtut, 2);
    tut->nextlvl();
    tut->tut1done(true);
    seconds(2);
    EXPECT_EQ(tut->curtut, 2);
}

TEST_F(TutorialTest, OneHitPerFrameAndSixMovesToSevenOnly) {
    reachStage3();
    run();
    // run() has already brought the stage to 4, and 100 gold lets the next frame move it to 5.
    hud->gold = 100;
    frames(1);
    ASSERT_EQ(tut->curtut, 5);
    // One swing striking with two rays, or a shell's pellets: one hit.
    tut->nextlvl();
    // With no frame between the two calls the second is ignored, so the stage goes from 5 to 6 and
    // not on to 7.
    tut->nextlvl();
    ASSERT_EQ(tut->curtut, 6);
    // A new frame has to begin before another hit is accepted.
    frames(1);
    tut->nextlvl();
    EXPECT_EQ(tut->curtut, 7);
    frames(1);
    // Stage 7 is the last, so a further hit changes neither the number nor the panel.
    tut->nextlvl();
    seconds(2);
    EXPECT_EQ(tut->curtut, 7);
    EXPECT_TRUE(panelShown(6));
}

TEST_F(TutorialTest, HeldControlsGlowAmberAndTurnBackWhite) {
    Input& in = engine->input();
    in.setVirtualAxis("Run", 1);
    in.setVirtualAxis("crouching", 1);
    in.setVirtualAxis("Aim", 0.5f);
    frames(1);
    // Only the red, green and blue come from the amber constant. The alpha remains the image's own
    // 0.5.
    const Vec4 heldAmber{Vec3{kAmber}, 0.5f};
    EXPECT_EQ(tut->run->color, heldAmber);
    EXPECT_EQ(tut->crouch->color, heldAmber);
    EXPECT_EQ(tut->aim->color, (Vec4{1, 1, 1, 0.5f})) << "half pressed is not held";
    // Run is released to 0 and crouching to -1, and both values must count as not held.
    in.setVirtualAxis("Run", 0);
    in.setVirtualAxis("crouching", -1);
    frames(1);
    EXPECT_EQ(tut->run->color, (Vec4{1, 1, 1, 0.5f}));
    EXPECT_EQ(tut->crouch->color, (Vec4{1, 1, 1, 0.5f}));
}

TEST_F(TutorialTest, MenuRaisesUnlockedLevelsToOneAndNeverLowersIt) {
    struct Case {
        int stored;
        int after;
    };
    // The result is the larger of the stored value and 1, so -3 and 0 rise to 1 while 4 stays.
    for (Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.stored);
        save::store().save(keys::unlockedlevels, c.stored);
        // menu() leaves the rig's scene, so each case builds a new one and reassigns the pointers
        // before using them.
        loadScene([this](Scene& s) { build(s); });
        frames(1);
        tut->menu();
        // The scene change is given a frame to take effect. After it tut belongs to a scene that
        // is gone, so only the store and the engine are read.
        frames(1);
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), c.after);
        EXPECT_EQ(engine->activeSceneIndex(), 1);
    }
}

}  // namespace
}  // namespace ob::game
