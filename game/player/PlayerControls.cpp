// The on-screen controls of the "Player" template, placed by a control layout.
#include <array>

#include "game/player/CanvasOrder.h"
#include "game/player/ControlSlots.h"
#include "game/player/FixedTouchField.h"
#include "game/player/HudImages.h"
#include "game/player/LayoutMirror.h"
#include "game/player/PlayerCanvases.h"
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/ReloadRing.h"
#include "game/records/controls.h"
#include "game/vocabulary/InputNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragStick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

// Builds the touch controls as one canvas of sticks, buttons and a prompt, laid out from the
// controls record. buildPlayerControls creates the canvas, and each control goes through a small
// helper that takes its slot, makes the picture with buildControlImage and attaches the input
// component. Presses and drags leave through virtual axes and buttons that PlayerMovementScript
// and other scripts read, while the weapon change and action buttons call the player directly.
// placeControlImage applies a layout again to a control that is already built.
constexpr Vec4 kControlTint{kControlRestTint, 1};
constexpr Vec3 kKnobColour{0.85f, 0.87f, 0.9f};
constexpr Vec4 kReloadRingColour{0.95f, 0.8f, 0.1f, 1};

// The pictures are drawn once and shared by every control that shows them.
SharedImage iconDisc(ControlIcon icon) {
    // Filled on first use, one entry per icon, and kept for the life of the program. at() throws
    // for an icon value outside the array instead of reading past it.
    static std::array<SharedImage, kControlIconCount> discs;
    SharedImage& disc = discs.at(static_cast<std::size_t>(icon));
    if (!disc) disc = controlImage(icon);
    return disc;
}

}  // namespace

// The tint goes in with alpha 1 and setAlpha then applies the layout's opacity, so colour and
// opacity stay separate inputs. The anchors collapse to one point, which makes sizeDelta the
// control's actual size.
ui::Image& buildControlImage(GameObject& parent, const char* name, const char* caption,
                             ControlIcon icon, const UI& place, float opacity, Vec2 corner) {
    ui::Image& img = ui::createImage(parent, name, {0, 0}, place.size, kControlTint);
    // Anchored at its screen corner; the layout's position is of the control's centre.
    ui::RectTransform* rt = img.rectTransform();
    rt->anchorMin = rt->anchorMax = corner;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
    img.sprite.image = iconDisc(icon);
    img.setAlpha(opacity);
    // A caption is drawn only for a control without an icon, and a null or empty caption adds no
    // label. The label ignores raycasts so that a press on the text still reaches the control
    // beneath it.
    if (icon == ControlIcon::none && caption && *caption) {
        ui::Text& t = ui::createText(img.gameObject(), "Label", caption, {0, 0}, place.size, 30);
        t.raycastTarget = false;
        t.bold = true;
    }
    return img;
}

ui::Image& buildControlImage(GameObject& parent, const ControlSlot& slot, const controls& layout) {
    // The slot holds pointers to members, so it says which fields of the layout record give this
    // control its place and opacity.
    return buildControlImage(parent, slot.name, slot.caption, slot.icon, layout.*slot.place,
                             layout.*slot.opacity, slot.corner);
}

// The pivot is not touched here, so the image must come from buildControlImage, which centres it.
// The colour is written whole, so any tint the control had at that moment is replaced by the rest
// tint. Unlike the builder, which takes slot.corner as it is, this asks cornerFor for the corner
// that suits the hand.
void placeControlImage(ui::Image& img, const ControlSlot& slot, const controls& layout,
                       bool leftHanded) {
    ui::RectTransform* rt = img.rectTransform();
    const UI& at = layout.*slot.place;
    rt->anchorMin = rt->anchorMax = cornerFor(slot, leftHanded);
    rt->sizeDelta = at.size;
    rt->anchoredPosition = at.position;
    img.color = Vec4{kControlRestTint, layout.*slot.opacity};
}

void fillHalf(ui::RectTransform& rect, const ScreenHalf& half) {
    rect.anchorMin = half.anchorMin;
    rect.anchorMax = half.anchorMax;
    // With the anchors spread over the half, sizeDelta is added to the anchored area, so zero
    // means an exact fill at any screen size.
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
}

namespace {

// The reload button's ring fills round it while the held gun reloads.
void addReloadRing(GameObject& button, PlayerMovementScript& player) {
    ui::Image& ring = ui::createImage(button, "Reload Ring", {0, 0}, {0, 0}, kReloadRingColour);
    ring.rectTransform()->stretchToParent();
    ring.sprite.image = progressRingImage();
    ring.type = ui::Image::Type::filled;
    ring.fillMethod = ui::Image::FillMethod::radial360;
    ring.fillOrigin = 2;  // from the top, clockwise
    // The ring covers the whole button, so it must let touches through or the button would not get
    // its presses.
    ring.raycastTarget = false;
    auto& watch = button.addComponent<ReloadRing>();
    watch.ring = &ring;
    watch.player = &player.gameObject();
}

ui::Image& controlImage(GameObject& parent, ControlId id, const controls& layout) {
    return buildControlImage(parent, slotOf(id), layout);
}

// The returned button is not yet bound to any input; the caller sets its buttonName or axisName.
ui::TouchButton& holdButton(GameObject& canvas, ControlId id, const controls& layout) {
    return controlImage(canvas, id, layout).gameObject().addComponent<ui::TouchButton>();
}

ui::Joystick& fixedStick(GameObject& canvas, const controls& layout) {
    ui::Image& ring = controlImage(canvas, ControlId::jstick, layout);
    ui::Image& knob =
        ui::createImage(ring.gameObject(), "Knob", {0, 0}, layout.jstick.size * kRingScale,
                        Vec4{kKnobColour, layout.jstickT});
    knob.sprite.image = joystickKnobImage();
    knob.raycastTarget = false;
    auto& stick = ring.gameObject().addComponent<ui::Joystick>();
    stick.mode = ui::Joystick::Mode::fixed;
    stick.handle = knob.rectTransform();
    // PlayerMovementScript takes value() from the stick object in activeStick, so no virtual axis
    // is named here.
    stick.horizontalAxis.clear();  // the controller reads the stick itself
    stick.verticalAxis.clear();
    return stick;
}

ui::Joystick& floatingStick(GameObject& canvas, const controls& layout) {
    // The movement hand's half of the screen is the touch zone (the left one until
    // the layout says otherwise); the ring appears under the finger.
    GameObject& zone = ui::createRect(canvas, "Dynamic Joystick", {0, 0}, {0, 0}).gameObject();
    fillHalf(*zone.getComponent<ui::RectTransform>(), stickHalf(false));
    // Fully transparent, but it still gives the zone a surface that receives touches. The ring and
    // knob below ignore raycasts, so every touch lands on the zone that carries the Joystick.
    zone.addComponent<ui::Image>().color = Vec4{0};
    ui::Image& ring = ui::createImage(zone, "Ring", {0, 0}, layout.jstick.size, kControlTint);
    ring.setAlpha(layout.jstickT);
    ring.sprite.image = iconDisc(ControlIcon::arrows);
    ring.raycastTarget = false;
    ui::Image& knob =
        ui::createImage(ring.gameObject(), "Knob", {0, 0}, layout.jstick.size * kRingScale,
                        Vec4{kKnobColour, layout.jstickT});
    knob.sprite.image = joystickKnobImage();
    knob.raycastTarget = false;
    auto& stick = zone.addComponent<ui::Joystick>();
    stick.mode = ui::Joystick::Mode::floating;
    stick.background = ring.rectTransform();
    stick.handle = knob.rectTransform();
    stick.horizontalAxis.clear();
    stick.verticalAxis.clear();
    return stick;
}

FixedTouchField& lookArea(GameObject& canvas) {
    // The other half of the screen turns the view; the buttons drawn over it win.
    GameObject& area = ui::createRect(canvas, "Touch Look Area", {0, 0}, {0, 0}).gameObject();
    fillHalf(*area.getComponent<ui::RectTransform>(), lookHalf(false));
    // Invisible as well, and present only so that the area can be touched.
    area.addComponent<ui::Image>().color = Vec4{0};
    return area.addComponent<FixedTouchField>();
}

ui::DragStick& fireStick(GameObject& canvas, ControlId id, const controls& layout) {
    auto& stick = controlImage(canvas, id, layout).gameObject().addComponent<ui::DragStick>();
    // Held, it fires; dragged, it steers the view as it fires (MouseLookScript).
    stick.holdAxis = virtual_input::kShoot;
    stick.horizontalAxis = virtual_input::kGunH;
    stick.verticalAxis = virtual_input::kGunV;
    stick.range = 120;
    return stick;
}

void aimButton(ui::TouchButton& button) {
    // Held reads 1 (aiming); released reads -1, the rest value at which the gun
    // lets the player sprint.
    button.axisName = virtual_input::kAim;
    button.pressedValue = 1;
    button.releasedValue = -1;
}

void crouchToggle(ui::TouchButton& button, Engine& engine) {
    // Each press flips the crouch axis between held (1) and released (-1); sprint
    // releases it by negating it.
    button.onPressed.add([&engine] {
        // An axis still at 0 counts as not held, so the first press gives 1 and the next gives -1.
        // If sprinting has turned 1 into -1 in between, the next press crouches again. The engine
        // is captured by reference and must outlive the button.
        Input& in = engine.input();
        in.setVirtualAxis(virtual_input::kCrouching,
                          in.virtualAxis(virtual_input::kCrouching) >= 1 ? -1.0f : 1.0f);
    });
}

}  // namespace

// The layout is read only during this call and no callback keeps it, so later changes need
// placeControlImage. Both halves are built for the unmirrored side. The look area comes first so
// that the controls created after it lie on top and get the touch.
PlayerControlsRefs buildPlayerControls(Scene& scene, const controls& layout,
                                       PlayerMovementScript& player) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Controls Canvas", canvas_order::kControls);
    GameObject& root = canvas.gameObject();
    PlayerControlsRefs refs;
    refs.root = &root;
    refs.lookArea = &lookArea(root);

    ui::Joystick& fixed = fixedStick(root, layout);
    ui::Joystick& floating = floatingStick(root, layout);
    // Both sticks are built and exactly one is active: dynamicjstick true leaves the floating one
    // on. PlayerMovementScript::start picks its stick by whether the floating object is active, so
    // this must be settled before then.
    fixed.gameObject().setActive(!layout.dynamicjstick);
    floating.gameObject().setActive(layout.dynamicjstick);
    refs.fixedStick = &fixed;
    refs.floatingStick = &floating;

    fireStick(root, ControlId::shoot, layout);
    // The second fire stick is built even when disabled, and it drives the same axes as the first.
    fireStick(root, ControlId::shoot2, layout).gameObject().setActive(layout.shoot2enable);

    // Jump is a button because the player script looks for the moment of the press; run is an axis
    // because crouching() tests its level, at least 1, on every frame.
    holdButton(root, ControlId::jump, layout).buttonName = virtual_input::kJump;
    aimButton(holdButton(root, ControlId::aim, layout));
    holdButton(root, ControlId::run, layout).axisName = virtual_input::kRun;
    ui::TouchButton& reload = holdButton(root, ControlId::reload, layout);
    reload.buttonName = virtual_input::kReload;
    addReloadRing(reload.gameObject(), player);
    holdButton(root, ControlId::melee, layout).buttonName = virtual_input::kMelee;
    crouchToggle(holdButton(root, ControlId::crouch, layout), scene.engine());

    // Both callbacks copy this reference and test it before use, so a tap without a player does
    // nothing.
    Ref<PlayerMovementScript> mover = &player;
    ui::Image& change = controlImage(root, ControlId::change, layout);
    change.gameObject().addComponent<ui::Button>().onClick.add([mover] {
        if (!mover) return;
        // The inventory is looked up on each tap, so it need not exist yet when the controls are
        // built.
        if (auto* weapons = mover->gameObject().getComponent<PlayerWeapons>())
            weapons->Change_Weapon();
        else
            log::warning("PlayerMovementScript", "Missing weapon inventory.");
    });

    // The action button and its prompt show only near a purchase point.
    ui::Image& action = controlImage(root, ControlId::action, layout);
    action.gameObject().addComponent<ui::Button>().onClick.add([mover] {
        if (mover) mover->Action();
    });
    // Being active matters beyond visibility: PlayerMovementScript::update accepts the device
    // action button only while its ActionButton is active in the hierarchy.
    action.gameObject().setActive(false);
    refs.actionButton = &action.gameObject();
    ui::Image& promptPanel = ui::createPanel(root, "Action Prompt", {0, 260}, {760, 80}, {0.5f, 0});
    // Neither the panel nor its text takes touches, so a drag that starts on the prompt reaches
    // what lies beneath.
    promptPanel.raycastTarget = false;
    ui::Text& prompt = ui::createText(promptPanel.gameObject(), "Text", "", {0, 0}, {740, 70}, 34);
    prompt.raycastTarget = false;
    // Hiding the panel hides its child text too, so only the panel has to be switched on and off.
    promptPanel.gameObject().setActive(false);
    refs.actionPrompt = &promptPanel.gameObject();
    refs.actionText = &prompt;
    return refs;
}

}  // namespace ob::game
