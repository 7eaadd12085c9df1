/*
 * Finds named controls under the canvas and gives a screen point for one only if a press there
 * would land on it. control handles name and visibility, reaches asks the UI system what lies
 * under a point, and spot, stick and lookSpot combine the two. Callers should ask again for each
 * use, since a control may move, hide or be covered between frames.
 */
#include "game/autoplay/ScreenControls.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ob::game {

namespace {

bool isSelfOrAncestor(const GameObject& maybeAncestor, const GameObject* object) {
    // Starts at the object itself, so a hit on the control's own graphic counts as well as one on
    // a child such as its label.
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &maybeAncestor) return true;
    return false;
}

// The first object of that name below `root`, at any depth: scenes may group
// the controls (the training reveals the fire buttons as one group).
GameObject* findBelow(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* deeper = findBelow(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

GameObject* ScreenControls::canvas() {
    // The cached canvas is looked up again once it is gone or inactive, for instance after a scene
    // change.
    if (!canvas_ || !canvas_->activeInHierarchy()) canvas_ = engine_.find("Controls Canvas");
    return canvas_.get();
}

GameObject* ScreenControls::control(std::string_view name) {
    GameObject* root = canvas();
    if (!root) return nullptr;
    // The search takes the first match in child order and stops; if that one is inactive, the
    // result is nullptr and no later namesake is tried.
    GameObject* o = findBelow(root->transform(), name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

bool ScreenControls::reaches(Vec2 point, const GameObject& object) const {
    auto* ui = engine_.system<ui::UiSystem>();
    if (!ui) return false;
    GameObject* target = ui->pointerTargetAt(point);
    // A press goes to the first object up from the graphic hit that has a behaviour.
    return target && isSelfOrAncestor(object, target);
}

std::optional<Vec2> ScreenControls::spotOf(GameObject& object) const {
    auto* rt = object.getComponent<ui::RectTransform>();
    if (!rt || !object.activeInHierarchy()) return std::nullopt;
    Vec2 centre = rt->screenRect().center();
    if (!reaches(centre, object)) return std::nullopt;
    return centre;
}

std::optional<Vec2> ScreenControls::spot(std::string_view name) {
    GameObject* o = control(name);
    if (!o) return std::nullopt;
    return spotOf(*o);
}

std::optional<ScreenControls::Stick> ScreenControls::stick() {
    // An active fixed stick settles the matter: if it is covered or lacks a component, the result
    // is empty and the floating one is not tried.
    if (GameObject* fixed = control("Fixed Joystick")) {
        auto* stick = fixed->getComponent<ui::Joystick>();
        auto* rt = fixed->getComponent<ui::RectTransform>();
        if (!stick || !rt) return std::nullopt;
        ui::Rect r = rt->screenRect();
        if (!reaches(r.center(), *fixed)) return std::nullopt;
        return Stick{stick, r.center(), r.size().x * 0.5f};
    }
    if (GameObject* zone = control("Dynamic Joystick")) {
        auto* stick = zone->getComponent<ui::Joystick>();
        auto* rt = zone->getComponent<ui::RectTransform>();
        if (!stick || !rt) return std::nullopt;
        ui::Rect r = rt->screenRect();
        // Where a left thumb rests: a quarter in from the left, a third up.
        Vec2 rest{r.min.x + r.size().x * 0.4f, r.min.y + r.size().y * 0.3f};
        if (!reaches(rest, *zone)) return std::nullopt;
        // Stays in force when the zone has no Ring child or the ring has no RectTransform.
        float radius = 100;
        if (Transform* ring = zone->transform().find("Ring"))
            if (auto* ringRt = ring->gameObject().getComponent<ui::RectTransform>())
                radius = ringRt->screenRect().size().x * 0.5f;
        return Stick{stick, rest, radius};
    }
    return std::nullopt;
}

std::optional<Vec2> ScreenControls::lookSpot() {
    GameObject* area = control("Touch Look Area");
    if (!area) return std::nullopt;
    auto* rt = area->getComponent<ui::RectTransform>();
    if (!rt) return std::nullopt;
    ui::Rect r = rt->screenRect();
    // Candidates from the upper middle outwards: the buttons sit low and right.
    static constexpr Vec2 kTries[]{{0.35f, 0.75f}, {0.2f, 0.85f}, {0.5f, 0.85f},
                                   {0.2f, 0.6f},   {0.35f, 0.5f}, {0.1f, 0.4f}};
    for (Vec2 f : kTries) {
        // Fractions of the area, from its lower left corner: with min (960, 0) and size 960 by
        // 1080, the first try lands on (1296, 810).
        Vec2 p = r.min + r.size() * f;
        if (reaches(p, *area)) return p;
    }
    return std::nullopt;
}

}  // namespace ob::game
