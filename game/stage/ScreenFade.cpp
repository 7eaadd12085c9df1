/*
 * Builds a full-screen black image on its own canvas and sets its alpha every update. Two sources
 * drive that alpha: a real-time count since opening, which lifts the cover, and the "fadeout"
 * state's progress, which takes over as soon as that state plays.
 */
#include "game/stage/ScreenFade.h"
#include "game/player/CanvasOrder.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

SharedAnimatorController fadeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Screen Fade";
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("clear", 1, true);
    base.addState("fadeout", ScreenFade::kFadeOutSeconds);
    return c;
}

}  // namespace

ScreenFade& ScreenFade::build(Scene& scene) {
    GameObject& canvas = ui::createCanvas(scene, "FadeCanvas", canvas_order::kFade).gameObject();
    GameObject& cover = ui::createStretched(canvas, "Fade").gameObject();
    ScreenFade& fade = cover.addComponent<ScreenFade>();
    fade.cover = &cover.addComponent<ui::Image>();
    // Opaque from the start, so the scene is not seen bare before the first update.
    fade.cover->color = {0, 0, 0, 1};
    fade.cover->raycastTarget = false;
    Animator& animator = cover.addComponent<Animator>(fadeController());
    // Real time: the switch may start from a paused screen.
    animator.setUpdateMode(Animator::UpdateMode::unscaledTime);
    fade.fade = &animator;
    return fade;
}

void ScreenFade::update() {
    if (!cover) return;
    revealed_ += Time::unscaledDeltaTime();
    bool leaving = fade && fade->currentStateName() == "fadeout";
    // Leaving follows the state's progress and stays at 1 once it is over. Otherwise alpha falls
    // with time: 0.3 of the 0.6 seconds gives 0.5, and it then rests at 0.
    float alpha = leaving ? std::min(fade->normalizedTime(), 1.0f)
                          : std::max(0.0f, 1 - revealed_ / kRevealSeconds);
    cover->setAlpha(alpha);
    cover->raycastTarget = leaving;
}

}  // namespace ob::game
