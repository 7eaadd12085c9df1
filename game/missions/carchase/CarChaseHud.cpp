/*
 * Builds the canvas the player touches during the chase and returns pointers to the parts that the
 * scene builder later hands to CarGun. Input leaves it by two ways: drags collect in the look
 * field, which CarGun::update polls, while a tap on the fire button calls CarGun::shouldFire
 * directly. Nothing here keeps game state.
 */
#include "game/missions/carchase/CarChaseHud.h"

#include "game/missions/carchase/CarGun.h"
#include "game/player/CanvasOrder.h"
#include "game/player/FixedTouchField.h"
#include "game/player/HudImages.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr Vec2 kBottomRight{1, 0};

// A round button with the same picture as the fire button on foot.
ui::Image& roundButton(GameObject& canvas, const char* name, ControlIcon icon, Vec2 corner, Vec2 at,
                       float size) {
    ui::Image& img = ui::createImage(canvas, name, at, {size, size}, Vec4{1}, corner);
    img.sprite.image = controlImage(icon);
    img.gameObject().addComponent<ui::Button>();
    return img;
}

}  // namespace

CarChaseHud buildCarChaseHud(Scene& scene, CarGun& gun) {
    CarChaseHud hud;
    ui::Canvas& canvas = ui::createCanvas(scene, "Controls Canvas", canvas_order::kControls);
    GameObject& root = canvas.gameObject();
    hud.canvas = &root;
    // The click handler captures this Ref by value and tests it on each tap, so a tap that comes
    // after the gun is gone does nothing.
    Ref<CarGun> target(gun);

    // The whole screen at first; the controller keeps its right half at start.
    ui::Image& look = ui::createImage(root, "Touch Look Area", {0, 0}, {0, 0}, Vec4{0});
    look.rectTransform()->stretchToParent();
    hud.lookPanel = &look;
    hud.lookField = &look.gameObject().addComponent<FixedTouchField>();

    ui::Image& fire =
        roundButton(root, "Shoot", ControlIcon::crosshair, kBottomRight, {-190, 190}, 230);
    fire.gameObject().getComponent<ui::Button>()->onClick.add([target] {
        if (target) target->shouldFire();
    });
    hud.fireButton = &fire;
    ui::Text& hint =
        ui::createText(root, "Hint",
                       "Drag on the right of the screen to turn the gun.\n"
                       "Tap the fire button to start and stop shooting.",
                       {0, 150}, {1100, 130}, 38, ui::TextAnchor::middleCenter, {0.5f, 0});
    // The hint lies over the look area; as a raycast target it would catch the very drags it asks
    // for.
    hint.raycastTarget = false;
    hint.color = {1, 0.92f, 0.7f, 1};
    hud.hint = &hint.gameObject();
    return hud;
}

}  // namespace ob::game
