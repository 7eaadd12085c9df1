// The training mission's interface: the opening hints with their marks over the
// stick and the look field, one instruction panel per stage, the controls the
// tutorial reveals, the hold lights of sprint, crouch and aim, the menu button
// and the start cover.
#include <algorithm>
#include <array>
#include <memory>

#include "game/content/SoundBank.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/training/TrainingScene.h"
#include "game/missions/training/TutorialControlUse.h"
#include "game/missions/training/tutorial.h"
#include "game/player/CanvasOrder.h"
#include "game/vocabulary/InputNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr Vec2 kTop{0.5f, 1};
// Between the health panel (left) and the pause button (right), a little clear of both.
constexpr Vec2 kPanelSize{860, 260};
constexpr Vec4 kHintMark{0.95f, 0.8f, 0, 0.25f};
constexpr Vec4 kLookMark{0.95f, 0.8f, 0, 0.08f};

struct Stage {
    const char* title;
    const char* body;
};

// One panel per stage the tutorial reaches, in the order it shows them.
constexpr std::array<Stage, 7> kPanels{{
    {"Checkpoint 1",
     "Walk into the glowing ring on your left.\nTap JUMP to hop over anything in your way."},
    {"Checkpoint 2",
     "Well done! Now walk into the second ring.\nTap DUCK to crouch, tap it again to stand."},
    {"Sprint", "Hold RUN and push the stick forward to sprint down the lane."},
    {"Spend Gold",
     "Gold buys drinks and weapons in the missions.\nWalk up to a drink machine on the left "
     "or the roulette on the right and tap USE."},
    {"Shoot",
     "A target has popped up at the far wall.\nHold AIM to look down the sights and "
     "press FIRE to hit it."},
    {"Melee", "The second target is up.\nGet close and tap HIT to strike it."},
    {"Training Complete",
     "You are ready for the real thing.\nThe Night City mission is now "
     "unlocked."},
}};

// The player's controls, in the order the tutorial reveals them: stage 1 jump,
// 2 crouch, 3 sprint, 4 the gold counter, 5 fire and aim, 6 melee.
constexpr std::array<const char*, 7> kRevealed{"Jump",          "Crouch", "Run",  "Gold Panel",
                                               "Fire Controls", "Aim",    "Melee"};

ui::Text& caption(GameObject& parent, const char* name, const char* text, Vec2 at, Vec2 size,
                  float fontSize, bool bold) {
    ui::Text& t = ui::createText(parent, name, text, at, size, fontSize);
    t.bold = bold;
    t.raycastTarget = false;
    return t;
}

// A dark panel that lets touches through to the controls under it.
GameObject& instructionPanel(GameObject& canvas, const std::string& name, const Stage& stage,
                             Vec2 at, Vec2 size, Vec2 anchor) {
    ui::Image& panel = ui::createPanel(canvas, name, at, size, anchor);
    panel.raycastTarget = false;
    GameObject& p = panel.gameObject();
    caption(p, "Title", stage.title, {0, size.y / 2 - 45}, {size.x - 60, 60}, 46, true).color =
        ui::theme::kAccent;
    caption(p, "Body", stage.body, {0, -25}, {size.x - 60, size.y - 110}, 34, false);
    return p;
}

GameObject* controlNamed(GameObject* root, const char* name) {
    GameObject* o = root ? root->findChild(name) : nullptr;
    if (!o) log::warning("TrainingScene", std::string("Missing control ") + name + ".");
    return o;
}

// A thin white light under a hold button; the tutorial turns it amber while held.
Ref<ui::Image> holdLight(GameObject* control) {
    if (!control) return nullptr;
    ui::Image& light =
        ui::createImage(*control, "Hold Light", {0, 12}, {90, 8}, Vec4{1, 1, 1, 0.85f}, {0.5f, 0});
    light.raycastTarget = false;
    return &light;
}

// Both fire buttons (the second one only when the layout shows it) come and go
// together: they move into one full-screen group, which keeps their placement.
void groupFireControls(GameObject* controls) {
    if (!controls) return;
    GameObject& group = ui::createStretched(*controls, "Fire Controls").gameObject();
    for (const char* name : {"Shoot", "Shoot 2"})
        if (GameObject* fire = controlNamed(controls, name)) fire->setParent(&group, false);
}

void revealedControls(tutorial& tut, GameObject* controls, GameObject* hud) {
    for (const char* name : kRevealed) {
        bool onHud = std::string_view(name) == "Gold Panel";
        tut.buttons.push_back(controlNamed(onHud ? hud : controls, name));
    }
    tut.crouch = holdLight(controlNamed(controls, "Crouch"));
    tut.run = holdLight(controlNamed(controls, "Run"));
    tut.aim = holdLight(controlNamed(controls, "Aim"));
}

// The stick in use, its hint mark and the report of its first use.
void stickHint(tutorial& tut, GameObject* controls) {
    GameObject* fixed = controlNamed(controls, "Fixed Joystick");
    GameObject* floating = controlNamed(controls, "Dynamic Joystick");
    GameObject* stick = fixed && fixed->activeSelf() ? fixed : floating;
    if (!stick) return;
    tut.fj = stick->getComponent<ui::Joystick>();
    ui::Image& mark = ui::createImage(*stick, "Hint Mark", {0, 0}, {0, 0}, kHintMark);
    mark.rectTransform()->stretchToParent();
    mark.raycastTarget = false;
    if (stick == floating) mark.setAlpha(kLookMark.a);  // the whole left half: keep it faint
    tut.jstick = &mark;
    auto& use = stick->addComponent<TutorialControlUse>();
    use.target = &tut;
    use.stick = true;
    use.deviceAxes = {device_input::kHorizontal, device_input::kVertical};
}

// White, clear at the left edge and opaque from a third of the way across: the
// look field's mark fades in from the middle of the screen instead of ending in
// a hard seam there.
SharedImage fadeInFromLeft() {
    constexpr int kWidth = 32;
    constexpr float kFadeWidth = 0.35f;  // of the picture
    auto image = std::make_shared<Image>();
    image->width = kWidth;
    image->height = 1;
    image->pixels.assign(kWidth * 4, 255);
    for (int x = 0; x < kWidth; ++x) {
        float t = std::min(1.0f, (static_cast<float>(x) + 0.5f) / kWidth / kFadeWidth);
        image->pixels[x * 4 + 3] = static_cast<std::uint8_t>(255 * t * t * (3 - 2 * t));
    }
    return image;
}

void lookHint(tutorial& tut, GameObject& canvas, GameObject* controls) {
    // Laid over the whole screen; the tutorial's start keeps its right half, the look field.
    ui::Image& mark = ui::createImage(canvas, "Look Hint Mark", {0, 0}, {0, 0}, kLookMark);
    mark.rectTransform()->stretchToParent();
    mark.sprite.image = fadeInFromLeft();
    mark.raycastTarget = false;
    tut.tfield = &mark;
    if (GameObject* look = controlNamed(controls, "Touch Look Area")) {
        auto& use = look->addComponent<TutorialControlUse>();
        use.target = &tut;
        use.stick = false;
        use.deviceAxes = {device_input::kLookX, device_input::kLookY};
    }
}

void openingHints(tutorial& tut, GameObject& canvas) {
    tut.t1 = &instructionPanel(canvas, "Hint Move",
                               {"Move", "Drag the stick at the bottom left to walk."}, {470, 90},
                               {620, 190}, {0, 0});
    tut.t2 = &instructionPanel(canvas, "Hint Look",
                               {"Look",
                                "Drag anywhere on the right half of the screen to "
                                "look around."},
                               {0, 0}, {620, 190}, {0.75f, 0.6f});
}

void stagePanels(Scene& scene, tutorial& tut, GameObject& canvas) {
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        GameObject& p = instructionPanel(canvas, "Instruction " + std::to_string(i), kPanels[i],
                                         {0, -40}, kPanelSize, kTop);
        p.setActive(false);
        tut.tutorials.push_back(&p);
    }
    // The way out, on the last panel: it unlocks the next mission.
    GameObject& last = *tut.tutorials.back();
    last.getComponent<ui::RectTransform>()->sizeDelta = kPanelSize + Vec2{0, 130};
    ui::Button& menu = ui::createButton(last, "Menu Button", "Menu", {0, -120}, {320, 110});
    auto& click = scene.create("Click", &canvas).addComponent<AudioSource>();
    click.setSpatialBlend(0);
    click.setClip(SoundBank::shared().get("ui_click"));
    menu.onClick.add([t = Ref<tutorial>(tut), c = Ref<AudioSource>(click)] {
        if (c) c->play();
        if (t) t->menu();
    });
}

}  // namespace

void buildTrainingInterface(Scene& scene, tutorial& tut, GameObject* controls, GameObject* hud) {
    GameObject& canvas =
        ui::createCanvas(scene, "Tutorial Canvas", canvas_order::kMissionHud).gameObject();
    lookHint(tut, canvas, controls);
    stickHint(tut, controls);
    openingHints(tut, canvas);
    stagePanels(scene, tut, canvas);
    groupFireControls(controls);
    revealedControls(tut, controls, hud);
    addStartCover(scene, Vec4{0.05f, 0.04f, 0.03f, 1});
}

}  // namespace ob::game
