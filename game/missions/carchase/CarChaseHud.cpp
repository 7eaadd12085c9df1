#include "game/missions/carchase/CarChaseHud.h"

#include "game/missions/carchase/CarGun.h"
#include "game/player/FixedTouchField.h"
#include "game/player/HudImages.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

constexpr int kControlsOrder = 2;
constexpr int kPauseOrder = 8;
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kTopRight{1, 1};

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

GameObject& pausePanel(Scene& scene) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Pause Canvas", kPauseOrder);
    canvas.navigable = true;
    GameObject& root = canvas.gameObject();
    ui::Image& shade = ui::createImage(root, "Shade", {0, 0}, {0, 0}, {0, 0, 0, 0.55f});
    shade.rectTransform()->stretchToParent();
    ui::Image& panel = ui::createPanel(root, "Pause Panel", {0, 0}, {620, 520});
    GameObject& p = panel.gameObject();
    ui::Text& title = ui::createText(p, "Title", "Paused", {0, 180}, {560, 90}, 60);
    title.bold = true;
    Engine& engine = scene.engine();
    ui::Button& resume = ui::createButton(p, "Resume Button", "Resume", {0, 50}, {420, 110});
    resume.onClick.add([&root] {
        root.setActive(false);
        Time::setTimeScale(1);
    });
    ui::Button& again = ui::createButton(p, "Restart Button", "Restart", {0, -80}, {420, 110});
    again.onClick.add([&engine] { engine.loadScene(engine.activeSceneIndex()); });
    ui::Button& menu = ui::createButton(p, "Menu Button", "Menu", {0, -200}, {420, 110});
    menu.onClick.add([&engine] {
        int mainMenu = engine.sceneIndexByName("MainMenu");
        engine.loadScene(mainMenu >= 0 ? mainMenu : 0);
    });
    root.setActive(false);
    return root;
}

}  // namespace

CarChaseHud buildCarChaseHud(Scene& scene, CarGun& gun) {
    CarChaseHud hud;
    ui::Canvas& canvas = ui::createCanvas(scene, "Controls Canvas", kControlsOrder);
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
    ui::Image& pause = roundButton(root, "Pause", "II", kTopRight, {-75, -165}, 110, 40);
    pause.gameObject().getComponent<ui::Button>()->onClick.add([target] {
        if (target) target->paus();
    });

    ui::Text& hint =
        ui::createText(root, "Hint",
                       "Drag on the right of the screen to turn the gun.\n"
                       "Tap FIRE to start and stop shooting.",
                       {0, 150}, {1100, 130}, 38, ui::TextAnchor::middleCenter, {0.5f, 0});
    hint.raycastTarget = false;
    hint.color = {1, 0.92f, 0.7f, 1};
    hud.hint = &hint.gameObject();
    hud.pausePanel = &pausePanel(scene);
    return hud;
}

}  // namespace ob::game
