// The settings screens' controls page: the layout editor. It works on the images
// and widgets only; nothing is stored until Save or Defaults, and closing the
// page fills it from the store again.
#include <algorithm>

#include "game/player/ControlSlots.h"
#include "game/player/LayoutMirror.h"
#include "game/player/PlayerCanvases.h"
#include "game/records/SaveRecords.h"
#include "game/stage/SettingsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/DraggableElement.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {
namespace {

// Marks the picked control on the page. It replaces colour only and is not part of the saved
// layout.
constexpr Vec3 kSelectedTint{0.7f, 0.6f, 0};

// Keeps the alpha, because a control's opacity lives there and saveControls reads it back from the
// image.
void tint(ui::Image& img, Vec3 rgb) {
    img.color = Vec4{rgb, img.color.a};
}

// The ring is an image of its own, so it must be resized whenever the joystick is. It is null on
// the reduced screen, which makes this a no-op there.
void sizeRing(ui::Image* ring, float jstickWidth) {
    if (ring) ring->rectTransform()->sizeDelta = Vec2{jstickWidth * kRingScale};
}

// A hidden control keeps its image, so saveControls still records its place, size and opacity.
void show(ui::Image* img, bool shown) {
    if (img) img->gameObject().setActive(shown);
}

}  // namespace

// The index is the link between an image and its entry in kControlSlots, so both orders must stay
// the same. Entries may be null.
std::array<ui::Image*, 11> SettingsScreen::controlImages() const {
    return {jstick.get(), jump.get(),   crouch.get(), shoot.get(), shoot2.get(), aim.get(),
            change.get(), reload.get(), action.get(), run.get(),   melee.get()};
}

void SettingsScreen::placeOnPage(std::size_t slot, const controls& layout) {
    if (ui::Image* img = controlImages()[slot])
        placeControlImage(*img, kControlSlots[slot], layout, pageLeftHanded_);
}

// Reads both records again, so edits not yet saved are dropped. The toggles and the gyro list are
// set without notifying, so handlers such as mirrorHand don't run on a half-filled page; the
// sliders do notify, which refreshes the text beside them: a stored 0.25 becomes step 25 and shows
// "0.25".
void SettingsScreen::fillControlsPage() {
    control = loadControls(save::store()).value_or(defaultControls());
    extra = loadControlsExtra(save::store());
    if (sensitivity) sensitivity->setValue(control.sensitivity * kLookSensitivitySteps);
    if (secondshoot) secondshoot->setIsOnWithoutNotify(control.shoot2enable);
    if (dynamicJ) dynamicJ->setIsOnWithoutNotify(control.dynamicjstick);
    if (snapGrid) snapGrid->setIsOnWithoutNotify(extra.snapToGrid);
    if (leftHanded) leftHanded->setIsOnWithoutNotify(extra.leftHanded);
    if (gyro) gyro->setValueWithoutNotify(extra.gyroAim);
    if (gyroSpeed) gyroSpeed->setValue(extra.gyroSensitivity * kGyroSensitivitySteps);
    show(shoot2.get(), control.shoot2enable);
    show(jstick.get(), !control.dynamicjstick);

    // The page shows the stored layout with nothing selected.
    curselected = nullptr;
    // Must come before the loop, since placeOnPage lays each image out for this hand.
    pageLeftHanded_ = extra.leftHanded;
    for (std::size_t i = 0; i < kControlSlots.size(); ++i) placeOnPage(i, control);
    sizeRing(jstick2.get(), control.jstick.size.x);
    if (jstick2) jstick2->setAlpha(control.jstickT);
    // The toggle was set silently, so the grid step is handed to the images here.
    snapToGrid();
}

void SettingsScreen::selectControl(ui::Image& img) {
    if (curselected) tint(*curselected, kControlRestTint);
    // Set before the sliders move: their handlers write to the selected control, and would
    // otherwise give this one's size and opacity to the one picked before.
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

// Slider step 45 gives an opacity of 0.45. The joystick's ring gets the same value.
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

// Runs from the toggle and at the end of each page fill. The step is 0 when the toggle is off or
// absent.
void SettingsScreen::snapToGrid() {
    float step = snapGrid && snapGrid->isOn() ? kGridStep : 0;
    for (ui::Image* img : controlImages())
        if (auto* drag = img ? img->gameObject().getComponent<ui::DraggableElement>() : nullptr)
            drag->snapStep = step;
}

void SettingsScreen::mirrorHand() {
    // Mirroring is relative to the current layout, so running it twice for the same hand would
    // flip the controls back.
    if (!leftHanded || leftHanded->isOn() == pageLeftHanded_) return;
    pageLeftHanded_ = leftHanded->isOn();
    // Each control moves to the other side, counted from the other corner, so the
    // default layout becomes its mirror on any screen shape.
    const auto images = controlImages();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        ui::RectTransform* rt = images[i]->rectTransform();
        // Anchor and sign change together: a control at x = 200 from a left corner lands at x =
        // -200 from the right one, with its height and size unchanged.
        rt->anchorMin = rt->anchorMax = cornerFor(kControlSlots[i], pageLeftHanded_);
        rt->anchoredPosition.x = -rt->anchoredPosition.x;
    }
}

void SettingsScreen::resetSelected() {
    const auto images = controlImages();
    const auto it = std::find(images.begin(), images.end(), curselected.get());
    // The null test matters even after the search, because with nothing selected the search could
    // match an empty entry.
    if (!curselected || it == images.end()) return;
    const std::size_t slot = static_cast<std::size_t>(it - images.begin());
    // The first run's layout, as Defaults restores it; in this hand.
    controls defaults =
        save::store().tryLoad<controls>(keys::defcontrols).value_or(defaultControls());
    // The images are anchored for the page's hand, so the default position has to be mirrored to
    // match. Opacity is left as it is.
    if (pageLeftHanded_) defaults = mirrored(defaults);
    UI at = defaults.*kControlSlots[slot].place;
    curselected->rectTransform()->sizeDelta = at.size;
    curselected->rectTransform()->anchoredPosition = at.position;
    if (curselected == jstick) sizeRing(jstick2.get(), at.size.x);
    if (size) size->setValue(at.size.x);
}

// Includes the second fire button while it is hidden.
void SettingsScreen::sizeAllButtons() {
    if (!size) return;
    for (ui::Image* img : controlImages())
        if (img && img != jstick.get()) img->rectTransform()->sizeDelta = Vec2{size->value()};
}

// Collects the page into the two records, then stores both. A missing widget or image leaves its
// field as last loaded.
void SettingsScreen::saveControls() {
    if (sensitivity) control.sensitivity = sensitivity->value() / kLookSensitivitySteps;
    if (secondshoot) control.shoot2enable = secondshoot->isOn();
    if (dynamicJ) control.dynamicjstick = dynamicJ->isOn();
    const auto images = controlImages();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        control.*kControlSlots[i].opacity = images[i]->color.a;
        UI& at = control.*kControlSlots[i].place;
        // Point-anchored at a corner, so the size is exactly its canvas units.
        at.size = images[i]->rectTransform()->sizeDelta;
        // Measured from the corner of the hand the page is laid out for, so the position only
        // makes sense together with the hand saved below.
        at.position = images[i]->rectTransform()->anchoredPosition;
    }
    for (GameObject* badge : {savesuccess.get(), controlsSaved.get()})
        if (auto* confirmation = badge ? badge->getComponent<Animator>() : nullptr)
            confirmation->play("saved");
    if (snapGrid) extra.snapToGrid = snapGrid->isOn();
    // Taken from the layout itself, not from the toggle, so it agrees with the positions just
    // read.
    extra.leftHanded = pageLeftHanded_;
    if (gyro) extra.gyroAim = gyro->value();
    if (gyroSpeed) extra.gyroSensitivity = gyroSpeed->value() / kGyroSensitivitySteps;
    save::store().save(keys::controls, control);
    save::store().save(keys::controlsextra, extra);
    startSequence("afterSave", afterSave());
}

void SettingsScreen::restoreDefControls() {
    restoreControls(save::store());  // saves "controls" from "defcontrols"
    // The first-run layout is right-handed; snapping and gyro aim are not layout.
    controlsExtra kept = loadControlsExtra(save::store());
    kept.leftHanded = false;
    save::store().save(keys::controlsextra, kept);
    startSequence("afterSave", afterSave());
    // Comes after both records are stored, since the fill reads them back; it also clears the
    // selection.
    fillControlsPage();
}

}  // namespace ob::game
