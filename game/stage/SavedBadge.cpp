/*
 * Builds a hidden text label with its own two-state animator, then sets the label's alpha from
 * that animator every update. Code elsewhere triggers it by playing "saved" on the animator; the
 * states hold no fade themselves, only the timing.
 */
#include "game/stage/SavedBadge.h"

#include <algorithm>

#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

// Of the 1.6 seconds, 0.96 are at full strength and 0.64 fade.
constexpr float kHoldFraction = 0.6f;  // fully shown for this part of the state, then fading

SharedAnimatorController savedController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Saved Confirmation";
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("idle", 1, true);
    base.addState("saved", SavedBadge::kShownSeconds);
    return c;
}

}  // namespace

SavedBadge& SavedBadge::build(GameObject& parent, Vec2 position) {
    ui::Text& text = ui::createText(parent, "Saved", "Saved", position, {260, 80}, 42);
    text.bold = true;
    text.color = ui::theme::kAccent;
    text.color.a = 0;
    text.raycastTarget = false;
    GameObject& o = text.gameObject();
    SavedBadge& badge = o.addComponent<SavedBadge>();
    badge.label = &text;
    Animator& animator = o.addComponent<Animator>(savedController());
    animator.setUpdateMode(Animator::UpdateMode::unscaledTime);
    badge.animator = &animator;
    return badge;
}

void SavedBadge::update() {
    if (!label || !animator) return;
    float alpha = 0;
    if (animator->currentStateName() == "saved") {
        float t = animator->normalizedTime();
        // At t 0.8 this gives 1 - 0.2 / 0.4 = 0.5. The lower bound keeps alpha at 0 should t pass
        // 1.
        alpha =
            t < kHoldFraction ? 1 : std::max(0.0f, 1 - (t - kHoldFraction) / (1 - kHoldFraction));
    }
    label->color.a = alpha;
}

}  // namespace ob::game
