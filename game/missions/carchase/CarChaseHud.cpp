#include "game/missions/carchase/CarChaseHud.h"

#include "game/missions/carchase/CarGun.h"
#include "game/player/FixedTouchField.h"
#include "game/player/HudImages.h"
#include "game/player/CanvasOrder.h"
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

ui::Image& roundButton(GameObject& canvas, const char* name, const char* caption, Vec2 corner,
                       Vec2 at, float size, float fontSize) {
    static const SharedImage disc = discImage(128, Vec4{0.12f, 0.12f, 0.14f, 0.75f}, Vec4{1});
    ui::Image& img = ui::createImage(canvas, name, at, {size, size}, Vec4{1}, corner);
    img.sprite.image = disc;
    ui::Text& label =
        ui::createText(img.gameObject(), "Label", caption, {0, 0}, {size, size}, fontSize);
    label.bold = true;
    label.raycastTarget = false;
    img.gameObject().addComponent<ui::Button>();
    return img;
}

}  // namespace

CarChaseHud buildCarChaseHud(Scene& scene, CarGun& gun) {
    CarChaseHud hud;
    ui::Canvas& canvas = ui::createCanvas(scene, "Controls Canvas", canvas_order::kControls);
    GameObject& root = canvas.gameObject();
    hud.canvas = &root;
    Ref<CarGun> target(gun);

    // The whole screen at first; the controller keeps its right half at start.
    ui::Image& look = ui::createImage(root, "Touch Look Area", {0, 0}, {0, 0}, Vec4{0});
    look.rectTransform()->stretchToParent();
    hud.lookPanel = &look;
    hud.lookField = &look.gameObject().addComponent<FixedTouchField>();

    ui::Image& fire = roundButton(root, "Shoot", "FIRE", kBottomRight, {-190, 190}, 230, 40);
    fire.gameObject().getComponent<ui::Button>()->onClick.add([target] {
        if (target) target->shouldFire();
    });
    hud.fireButton = &fire;
    ui::Text& hint =
        ui::createText(root, "Hint",
                       "Drag on the right of the screen to turn the gun.\n"
                       "Tap FIRE to start and stop shooting.",
                       {0, 150}, {1100, 130}, 38, ui::TextAnchor::middleCenter, {0.5f, 0});
    hint.raycastTarget = false;
    hint.color = {1, 0.92f, 0.7f, 1};
    hud.hint = &hint.gameObject();
    return hud;
}

}  // namespace ob::game
