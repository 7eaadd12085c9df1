/*
 * Puts together the loading screen and hands its parts to a controller component. The controller
 * is made before the widgets, and its fields are then filled with the pictures, the tips, the
 * tip's text and the progress bar, so that it can drive them once the scene runs. Apart from the
 * tip button's press, nothing here runs after the build.
 */
#include "game/frontend/FrontendScenes.h"

#include "game/frontend/FrontendSceneParts.h"
#include "game/frontend/loadingsvene.h"
#include "game/stage/MenuSprites.h"
#include "game/stage/MenuWidgets.h"
#include "game/stage/ScreenFade.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

using namespace frontend_parts;
using widgets::button;

// Loading: tips over cross-fading pictures

void buildLoadingScene(Scene& scene) {
    sceneLook(scene, Vec3{0.25f, 0.27f, 0.32f});
    createCamera(scene, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    ui::Canvas& canvasComponent = ui::createCanvas(scene, "LoadingCanvas");
    GameObject& canvas = canvasComponent.gameObject();
    GameObject& controller = scene.create("Loading");
    loadingsvene& loading = controller.addComponent<loadingsvene>();
    ScreenFade::build(scene);

    // The pictures start clear; the controller fades them in and out.
    for (int i = 0; i < sprites::kLoadingPictures; ++i) {
        // Made before the band, the panel and the bar, so the pictures lie behind them.
        ui::RectTransform& rect = ui::createStretched(canvas, "Picture" + std::to_string(i));
        ui::Image& picture = rect.gameObject().addComponent<ui::Image>();
        picture.sprite.image = sprites::loadingPicture(i);
        picture.color = Vec4{1, 1, 1, 0};
        // A picture covers the whole canvas, so it must not take the pointer from the button.
        picture.raycastTarget = false;
        loading.imgs.push_back(&picture);
    }
    loading.hints = {
        "Headshots pay double and count toward diamonds.",
        "Reload behind cover: zombies do not wait.",
        "Drink machines sell speed, health and ammunition for gold.",
        "Fit a foregrip in the shop to tame recoil.",
    };
    // A dark band under the tip and the bar keeps them readable over any picture;
    // band, tip and bar span the screen's width, whatever its shape.
    ui::Image& band = widgets::decoration(canvas, "Band", {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    widgets::spanAcrossBottom(*band.rectTransform(), 0, 0, 0, 430);
    ui::Image& panel = widgets::opaquePanel(canvas, "TipPanel", {0, 0}, {0, 0});
    // The right inset of 440 leaves room for the Next Tip button: 80 of margin, 320 of button and
    // a gap of 40. Both stand 170 up and are 180 high, so their edges line up.
    widgets::spanAcrossBottom(*panel.rectTransform(), 80, 440, 170, 180);
    ui::Text& tipLabel = ui::createText(panel.gameObject(), "TipLabel", "TIP", {36, 0}, {120, 80},
                                        40, ui::TextAnchor::middleLeft, kLeft);
    tipLabel.bold = true;
    tipLabel.color = ui::theme::kAccent;
    ui::Text& tip = ui::createText(panel.gameObject(), "Tip", "", {0, 0}, {0, 0}, 42,
                                   ui::TextAnchor::middleLeft);
    tip.rectTransform()->stretchToParent();
    // The left inset clears the label, which ends at 36 + 120 = 156; the right one is negative
    // because it is measured inward from the parent's far edge.
    tip.rectTransform()->setOffsetMin({170, 10});
    tip.rectTransform()->setOffsetMax({-30, -10});
    loading.hinttext = &tip;
    ui::Button& nextTip = button(canvas, "NextTip", "Next Tip", {-80, 170},
                                 [l = Ref<loadingsvene>(loading)] {
                                     if (l) l->ChangeHint();
                                 },
                                 kBottomRight, {320, 180});
    widgets::setLabelSize(nextTip, 44);
    ui::Text& status = ui::createText(canvas, "Status", "Loading", {80, 96}, {600, 56}, 36,
                                      ui::TextAnchor::middleLeft, kBottomLeft);
    status.bold = true;
    ui::Slider& bar = ui::createSlider(canvas, "Progress", {0, 0}, {0, 0}, 0, 1, 0);
    widgets::spanAcrossBottom(*bar.gameObject().getComponent<ui::RectTransform>(), 80, 80, 20, 40);
    // Progress is shown here, not set: the player cannot drag the bar.
    bar.interactable = false;
    loading.slid = &bar;
}

}  // namespace ob::game
