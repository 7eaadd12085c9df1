#include "game/missions/training/tutorial.h"

#include <cmath>
#include <iterator>
#include <string>

#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveRecords.h"
#include "game/scenes/SceneIndex.h"
#include "game/vocabulary/InputNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr int kNone = -1;

bool showing(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}

void hide(const Ref<GameObject>& o) {
    if (o) o->setActive(false);
}

// One row of the stage advance: what happens at once and what after the delay.
struct Advance {
    int from;
    double delay;      // game seconds before the panel shows
    int panel;         // entry of `tutorials`
    int show[2];       // entries of `buttons` shown after the delay (kNone: none)
    int hide[2];       // entries of `buttons` hidden after the delay
    int raiseNow;      // practice target raised at once: 1 anm1, 2 anm2, 0 none
    int raiseLater;    // practice target raised after the delay
    bool releaseFire;  // aiming and shooting let go after the delay
};

// The stage advance table; any other stage advances nothing.
constexpr Advance kAdvances[]{
    {0, 1.0, 0, {0, kNone}, {kNone, kNone}, 0, 0, false},
    {3, 1.5, 3, {3, kNone}, {kNone, kNone}, 0, 0, false},
    {4, 1.5, 4, {4, 5}, {kNone, kNone}, 0, 1, false},
    {5, 1.5, 5, {6, kNone}, {5, 4}, 2, 0, true},
    {6, 1.5, 6, {kNone, kNone}, {kNone, kNone}, 0, 0, false},
};

}  // namespace

void tutorial::start() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) setButtonShown(i, false);
    // The look field keeps only the right half of the area it was given.
    if (tfield)
        if (ui::RectTransform* panel = tfield->rectTransform()) {
            Vec2 offset = panel->offsetMin();
            offset.x = panel->rectSize().x * 0.5f;
            panel->setOffsetMin(offset);
        }
}

void tutorial::update() {
    highlightHeldButtons();
    if (curtut == 3 && runningForward()) tutdone();
    // Tested after the run, so a player already short of gold passes 4 in the same frame.
    if (curtut == 4 && mgr && mgr->gold < kGoldToSpendBelow) tutdone();
}

void tutorial::highlightHeldButtons() {
    struct Pair {
        const char* axis;
        Ref<ui::Image> tutorial::*image;
    };
    static constexpr Pair kPairs[]{
        {"Aim", &tutorial::aim}, {"Run", &tutorial::run}, {"crouching", &tutorial::crouch}};
    const Input& in = engine().input();
    for (const Pair& p : kPairs) {
        ui::Image* img = (this->*p.image).get();
        if (!img) continue;
        float alpha = img->color.a;
        if (in.virtualAxis(p.axis) >= 1)
            img->color = Vec4{Vec3{ui::theme::kAccent}, alpha};
        else if (img->color.r != 1)
            img->color = Vec4{1, 1, 1, alpha};
    }
}

bool tutorial::runningForward() const {
    const Input& in = engine().input();
    // The on-screen sprint and stick, or their keyboard and gamepad twins.
    bool sprint = in.virtualAxis(virtual_input::kRun) > 0 || in.button(device_input::kRun);
    float forward = fj ? fj->vertical() : 0;
    return sprint &&
           (forward > kRunStickThreshold || in.axis(device_input::kVertical) > kRunStickThreshold);
}

void tutorial::tut1done(bool jsti) {
    if (hintsShowing()) {
        Ref<ui::Image>& mark = jsti ? jstick : tfield;
        if (mark) mark->setAlpha(0);
        hide(jsti ? t1 : t2);
    }
    if (!hintsShowing() && curtut == 0) tutdone();
}

bool tutorial::hintsShowing() const {
    return showing(t1) || showing(t2);
}

void tutorial::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Water")) return;
    if (curtut == 1 && isExpected(other, colid1))
        passCheckpoint(2, 1, 1, colid1);
    else if (curtut == 2 && isExpected(other, colid2))
        passCheckpoint(3, 2, 2, colid2);
}

bool tutorial::isExpected(const Collider& entered, const Ref<Collider>& checkpoint) {
    // Out of order (the second checkpoint first) counts for nothing; a scene that
    // names no checkpoint takes any "Water" trigger.
    return !checkpoint || checkpoint.get() == &entered;
}

void tutorial::reachStage(int stage) {
    curtut = stage;
    log::info("tutorial", "stage " + std::to_string(stage));
}

void tutorial::passCheckpoint(int toStage, int panel, int button, Ref<Collider>& checkpoint) {
    reachStage(toStage);
    showPanel(panel);
    setButtonShown(button, true);
    if (checkpoint) {
        checkpoint->setEnabled(false);
        // Its marker in the yard goes with it.
        checkpoint->gameObject().setActive(false);
    }
}

void tutorial::nextlvl() {
    // A melee swing can strike with two of its rays and a shotgun shell with all
    // its pellets: that is still one hit, so only the first report of a frame counts.
    std::uint64_t frame = Time::frameCount();
    if (frame == lastHitFrame_) return;
    lastHitFrame_ = frame;
    if (curtut == 6) tutdone();
    // Read again: one hit moves 5 to 6 or 6 to 7, never both.
    if (curtut == 5) tutdone();
}

void tutorial::tutdone() {
    for (std::size_t row = 0; row < std::size(kAdvances); ++row)
        if (kAdvances[row].from == curtut) {
            startSequence("tutdone", advance(row));
            return;
        }
}

Sequence tutorial::advance(std::size_t row) {
    const Advance& step = kAdvances[row];
    raiseTarget(step.raiseNow);
    reachStage(step.from + 1);
    co_await wait(step.delay);
    showPanel(step.panel);
    for (int b : step.show) setButtonShown(b, true);
    for (int b : step.hide) setButtonShown(b, false);
    raiseTarget(step.raiseLater);
    if (step.releaseFire) releaseFireControls();
}

void tutorial::raiseTarget(int which) {
    if (which == 0) return;
    Ref<Animator>& target = which == 1 ? anm1 : anm2;
    if (target)
        target->setInteger("state", kTargetUp);
    else
        log::warning("tutorial", "Missing practice target " + std::to_string(which) + ".");
}

void tutorial::releaseFireControls() {
    Input& in = engine().input();
    // Lets go of aim: held (1) becomes released (-1). A released -1 stays -1, so
    // the lesson never leaves the player aiming without a finger on the button.
    in.setVirtualAxis(virtual_input::kAim, -std::abs(in.virtualAxis(virtual_input::kAim)));
    in.setVirtualAxis(virtual_input::kShoot, 0);
}

void tutorial::showPanel(int index) {
    if (index < 0 || index >= static_cast<int>(tutorials.size()) || !tutorials[index]) {
        log::warning("tutorial", "Missing instruction panel " + std::to_string(index) + ".");
        return;
    }
    // One instruction at a time: the new panel replaces the one before.
    for (const Ref<GameObject>& panel : tutorials) hide(panel);
    tutorials[index]->setActive(true);
}

void tutorial::setButtonShown(int index, bool shown) {
    if (index == kNone) return;
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) {
        log::warning("tutorial", "Missing control " + std::to_string(index) + ".");
        return;
    }
    buttons[index]->setActive(shown);
}

void tutorial::menu() {
    raiseUnlockedLevels(save::store(), kUnlocksLevel);
    engine().loadScene(kMainMenuScene);
}

}  // namespace ob::game
