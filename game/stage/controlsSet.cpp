#include "game/stage/controlsSet.h"

#include <utility>

#include "game/player/ControlSlots.h"
#include "game/player/LayoutMirror.h"
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerCanvases.h"
#include "game/records/SaveRecords.h"
#include "game/stage/MenuSprites.h"
#include "game/vocabulary/InputNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragStick.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {
ui::Canvas* controlsSet::controlsCanvas() {
    return gameObject().getComponent<ui::Canvas>();
}

namespace {

// The control named `name` anywhere below `root` (a mission may group some, as
// the training groups the fire buttons), or its child `part`.
GameObject* controlNamed(const GameObject& root, std::string_view name) {
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* deeper = controlNamed(c->gameObject(), name)) return deeper;
    }
    return nullptr;
}

Ref<ui::Image> imageAt(const GameObject& root, std::string_view name, std::string_view part = {}) {
    GameObject* o = controlNamed(root, name);
    if (o && !part.empty()) o = o->findChild(part);
    return o ? o->getComponent<ui::Image>() : nullptr;
}

void show(ui::Image* img, bool shown) {
    if (img) img->gameObject().setActive(shown);
}

}  // namespace

void controlsSet::awake() {
    player = engine().findWithTag("Player");
    findControls();
    refreshControls();
}

void controlsSet::findControls() {
    GameObject& root = gameObject();
    Ref<ui::Image>* images[] = {&jstick, &jump,   &crouch, &shoot, &shoot2, &aim,
                                &change, &reload, &action, &run,   &melee};
    for (std::size_t i = 0; i < kControlSlots.size(); ++i)
        if (!*images[i]) *images[i] = imageAt(root, kControlSlots[i].name);
    if (!jstick2) jstick2 = imageAt(root, "Fixed Joystick", "Knob");
    if (!dynamicJstick) dynamicJstick = controlNamed(root, "Dynamic Joystick");
    if (!dynamicRing) dynamicRing = imageAt(root, "Dynamic Joystick", "Ring");
    if (!touchfield) touchfield = imageAt(root, "Touch Look Area");
}

void controlsSet::refreshControls() {
    control = loadControls(save::store()).value_or(defaultControls());
    extra = loadControlsExtra(save::store());
    if (player)
        if (auto* look = player->getComponent<MouseLookScript>()) {
            look->settingSens = control.sensitivity;
            look->gyroAim = extra.gyro();
            look->gyroSensitivity = extra.gyroSensitivity;
        }

    show(shoot2.get(), control.shoot2enable);
    show(jstick.get(), !control.dynamicjstick);
    if (dynamicJstick) dynamicJstick->setActive(control.dynamicjstick);

    const Ref<ui::Image>* images[] = {&jstick, &jump,   &crouch, &shoot, &shoot2, &aim,
                                      &change, &reload, &action, &run,   &melee};
    for (std::size_t i = 0; i < kControlSlots.size(); ++i)
        if (ui::Image* img = images[i]->get())
            placeControlImage(*img, kControlSlots[i], control, extra.leftHanded);
    // The fixed joystick's ring at half its size; the floating one as big as it.
    if (jstick2) {
        jstick2->rectTransform()->sizeDelta = control.jstick.size * kRingScale;
        jstick2->setAlpha(control.jstickT);
    }
    if (dynamicRing) {
        dynamicRing->rectTransform()->sizeDelta = control.jstick.size;
        dynamicRing->setAlpha(control.jstickT);
    }
    if (dynamicJstick)
        if (auto* zone = dynamicJstick->getComponent<ui::RectTransform>())
            fillHalf(*zone, stickHalf(extra.leftHanded));
    if (touchfield) fillHalf(*touchfield->rectTransform(), lookHalf(extra.leftHanded));

    // The fire buttons are drag sticks too: their rest point moves with them.
    for (ui::Image* fire : {shoot.get(), shoot2.get()})
        if (auto* stick = fire ? fire->gameObject().getComponent<ui::DragStick>() : nullptr)
            stick->recenter();
}

void controlsSet::hideWhileOnGamepad() {
    // Invisible, not switched off: the touch that brings them back also presses
    // what it lands on.
    if (!padCover_) {
        padCover_ = gameObject().getComponent<ui::CanvasGroup>();
        if (!padCover_) padCover_ = &gameObject().addComponent<ui::CanvasGroup>();
    }
    padCover_->alpha = engine().input().gamepadInUse() ? 0.0f : 1.0f;
}

void controlsSet::tintHeld() {
    Input& in = engine().input();
    const std::pair<const char*, ui::Image*> held[] = {{virtual_input::kAim, aim.get()},
                                                       {virtual_input::kRun, run.get()},
                                                       {virtual_input::kCrouching, crouch.get()}};
    for (auto [axis, img] : held) {
        if (!img) continue;
        Vec3 rgb = in.virtualAxis(axis) >= 1 ? kHeldTint : kControlRestTint;
        img->color = Vec4{rgb, img->color.a};
    }
}

void controlsSet::pause() {
    if (pausedHere_ || Time::timeScale() != 1) {
        bool resume = pausedHere_;
        pausedHere_ = false;
        if (resume) {
            Time::setTimeScale(1);
            return;
        }
        // Held still by someone else: show the screen, leave the time to its holder.
    } else {
        Time::setTimeScale(0);
        pausedHere_ = true;
    }
    if (menu) menu->setActive(true);
    if (ui::Canvas* canvas = controlsCanvas()) canvas->setEnabled(false);
}

void controlsSet::update() {
    tintHeld();
    hideWhileOnGamepad();
    // A time scale put back to 1 by someone else (the settings screen's close)
    // ends this toggle's pause too.
    if (pausedHere_ && Time::timeScale() == 1) pausedHere_ = false;
    if (pauseIcon)
        pauseIcon->sprite.image =
            Time::timeScale() == 0 ? sprites::playTriangle() : sprites::pauseBars();

    ui::Canvas* canvas = controlsCanvas();
    // Escape, or the gamepad's start button: the pause button hides while a
    // gamepad is played.
    const Input& in = engine().input();
    bool escape = in.key("escape") || in.button(device_input::kPause);
    if (escape && !escapeHeld_ && canvas && canvas->enabled()) pause();
    escapeHeld_ = escape;
}

}  // namespace ob::game
