// The settings screens' controls page: the layout editor. It works on the images
// and widgets only; nothing is stored until Save or Defaults, and closing the
// page fills it from the store again.
#include "game/player/ControlSlots.h"
#include "game/records/SaveRecords.h"
#include "game/stage/SettingsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {
namespace {

constexpr Vec3 kSelectedTint{0.7f, 0.6f, 0};

void tint(ui::Image& img, Vec3 rgb) {
    img.color = Vec4{rgb, img.color.a};
}

void place(ui::Image& img, const UI& at) {
    ui::RectTransform* rt = img.rectTransform();
    rt->sizeDelta = at.size;
    rt->anchoredPosition = at.position;
}

void sizeRing(ui::Image* ring, float jstickWidth) {
    if (ring) ring->rectTransform()->sizeDelta = Vec2{jstickWidth * kRingScale};
}

void show(ui::Image* img, bool shown) {
    if (img) img->gameObject().setActive(shown);
}

}  // namespace

std::array<ui::Image*, 11> SettingsScreen::controlImages() const {
    return {jstick.get(), jump.get(),   crouch.get(), shoot.get(), shoot2.get(), aim.get(),
            change.get(), reload.get(), action.get(), run.get(),   melee.get()};
}

void SettingsScreen::fillControlsPage() {
    control = loadControls(save::store()).value_or(defaultControls());
    if (sensitivity) sensitivity->setValue(control.sensitivity / kSensitivityStep);
    if (secondshoot) secondshoot->setIsOnWithoutNotify(control.shoot2enable);
    if (dynamicJ) dynamicJ->setIsOnWithoutNotify(control.dynamicjstick);
    show(shoot2.get(), control.shoot2enable);
    show(jstick.get(), !control.dynamicjstick);

    // The page shows the stored layout with nothing selected.
    curselected = nullptr;
    const auto images = controlImages();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        place(*images[i], control.*kControlSlots[i].place);
        images[i]->color = Vec4{kControlRestTint, control.*kControlSlots[i].opacity};
    }
    sizeRing(jstick2.get(), control.jstick.size.x);
    if (jstick2) jstick2->setAlpha(control.jstickT);
}

void SettingsScreen::selectControl(ui::Image& img) {
    if (curselected) tint(*curselected, kControlRestTint);
    curselected = &img;
    tint(img, kSelectedTint);
    // The sliders show the control's own values; their notifications change nothing.
    if (size) size->setValue(img.rectTransform()->rectSize().x);
    if (transp) transp->setValue(img.color.a / kOpacityStep);
}

void SettingsScreen::changeSize() {
    if (!curselected || !size) return;
    curselected->rectTransform()->sizeDelta = Vec2{size->value()};
    if (curselected == jstick) sizeRing(jstick2.get(), size->value());
}

void SettingsScreen::changeTransp() {
    if (!curselected || !transp) return;
    float opacity = transp->value() * kOpacityStep;
    curselected->setAlpha(opacity);
    if (curselected == jstick && jstick2) jstick2->setAlpha(opacity);
}

void SettingsScreen::dynamicJStic() {
    if (dynamicJ) show(jstick.get(), !dynamicJ->isOn());
}

void SettingsScreen::secondShootBtn() {
    if (secondshoot) show(shoot2.get(), secondshoot->isOn());
}

void SettingsScreen::saveControls() {
    if (sensitivity) control.sensitivity = sensitivity->value() * kSensitivityStep;
    if (secondshoot) control.shoot2enable = secondshoot->isOn();
    if (dynamicJ) control.dynamicjstick = dynamicJ->isOn();
    const auto images = controlImages();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        control.*kControlSlots[i].opacity = images[i]->color.a;
        UI& at = control.*kControlSlots[i].place;
        at.size = images[i]->rectTransform()->rectSize();
        at.position = images[i]->rectTransform()->anchoredPosition;
    }
    for (GameObject* badge : {savesuccess.get(), controlsSaved.get()})
        if (auto* confirmation = badge ? badge->getComponent<Animator>() : nullptr)
            confirmation->play("saved");
    save::store().save(keys::controls, control);
    startSequence("afterSave", afterSave());
}

void SettingsScreen::restoreDefControls() {
    restoreControls(save::store());  // saves "controls" from "defcontrols"
    startSequence("afterSave", afterSave());
    fillControlsPage();
}

}  // namespace ob::game
