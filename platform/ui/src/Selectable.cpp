/*
 * Gives widgets their interaction state, tint and directional navigation. Pressed, hovered and
 * selected are not stored here but asked of UiSystem, so the tint is worked out again in
 * lateUpdate(). findSelectable() picks the next widget from explicit links or from screen
 * positions, and accepts only those that pass isNavigable().
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace ob::ui {
namespace {

Vec2 directionOf(MoveDirection d) {
    switch (d) {
        case MoveDirection::left:
            return {-1, 0};
        case MoveDirection::right:
            return {1, 0};
        case MoveDirection::up:
            return {0, 1};
        case MoveDirection::down:
            return {0, -1};
    }
    // A zero direction makes every dot product zero, so a search with it finds nothing.
    return {0, 0};
}

Vec2 centreOf(const Selectable& s) {
    auto* rt = s.gameObject().getComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2(0);
}

}  // namespace

// A CanvasGroup can switch off the widget even when its own flag is on.
bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::combinedAt(gameObject()).interactable;
}

bool Selectable::isPressed() const {
    auto* ui = engine().system<UiSystem>();
    return ui && ui->isPressed(gameObject());
}

bool Selectable::isHighlighted() const {
    auto* ui = engine().system<UiSystem>();
    return ui && ui->hovered() == &gameObject();
}

bool Selectable::isSelected() const {
    auto* ui = engine().system<UiSystem>();
    return ui && ui->selected() == this;
}

bool Selectable::isNavigable() const {
    if (!isActiveAndEnabled() || navigation == Navigation::none || !isInteractable()) return false;
    auto* rt = gameObject().getComponent<RectTransform>();
    // canvas() returns the outermost canvas, so that one's navigable flag decides. A widget
    // outside any canvas is not navigable.
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c && c->navigable && c->isActiveAndEnabled();
}

Selectable* Selectable::findSelectable(MoveDirection dir) const {
    if (navigation == Navigation::explicitly) {
        const Ref<Selectable>* r = dir == MoveDirection::up     ? &selectOnUp
                                   : dir == MoveDirection::down ? &selectOnDown
                                   : dir == MoveDirection::left ? &selectOnLeft
                                                                : &selectOnRight;
        Selectable* s = r->get();
        // Explicit mode does not fall back to the position search: an empty or unusable link ends
        // the move here.
        return s && s->isNavigable() ? s : nullptr;
    }
    auto* ui = engine().system<UiSystem>();
    GameObject* modal = ui ? ui->modalRoot() : nullptr;
    Vec2 from = centreOf(*this), d = directionOf(dir);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : engine().findObjectsOfType<Selectable>()) {
        if (s == this || !s->isNavigable()) continue;
        // While a modal is open, focus can move only to widgets under its root.
        if (modal && !s->transform().isChildOf(modal->transform())) continue;
        Vec2 to = centreOf(*s) - from;
        float along = glm::dot(d, to);
        // Drops widgets behind or exactly beside this one. It also drops those with the same
        // centre, which keeps the division below from hitting zero.
        if (along <= 0) continue;
        // Nearer and more in line wins: along / distance², as a cone that narrows with range.
        float score = along / glm::dot(to, to);
        // Moving right, a widget at (100, 0) scores 100 / 10000 = 0.01, and one at (50, 50) scores
        // 50 / 5000 = 0.01. Ties keep the first one found.
        if (score > bestScore) best = s, bestScore = score;
    }
    return best;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::applyTint() {
    Graphic* g = graphic();
    if (!g) return;
    // The first match wins, so disabled hides every other state and pressed hides selected and
    // highlighted.
    Vec4 c = !isInteractable() ? disabledColor
             : isPressed()     ? pressedColor
             : isSelected()    ? selectedColor
             : isHighlighted() ? highlightedColor
                               : normalColor;
    g->setTint(c);
}

void Selectable::lateUpdate() {
    applyTint();
}

void Selectable::onEnable() {
    applyTint();
}

}  // namespace ob::ui
