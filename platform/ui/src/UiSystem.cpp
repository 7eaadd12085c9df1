/*
 * Draws the UI canvases and routes pointer and navigation input to their widgets. One tree walk,
 * collect() with visit(), serves both: it rebuilds the hit list in drawing order and, when given a
 * draw list, fills that too. onInput() refreshes the hit list when needed, routes events through
 * the open presses, settles presses whose touch has vanished, then handles hover and navigation.
 * raycastAt() reads the list from the last walk, so collect() has to run before it.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace ob::ui {
namespace {

constexpr float kNoClip = 1e9f;
// A huge rectangle stands for "no clip", so intersecting and hit-testing need no special case.
const Rect kUnclipped{Vec2(-kNoClip), Vec2(kNoClip)};

// Layout and drawing only: an object holding nothing else passes the pointer
// up to its parent (a label inside a button).
bool isPassive(const Component& c) {
    return dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const Graphic*>(&c);
}

bool isRootCanvasObject(const GameObject& o) {
    auto* c = o.getComponent<Canvas>();
    return c && c->isRootCanvas();
}

// The object that takes a press on `hit`: the first one up the tree with a
// running component that is not layout or drawing, below the root canvas.
GameObject* handlerFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && !isPassive(*c)) return o;
        // Tested after the object's own components, so a handler on the root canvas object itself
        // still takes the press.
        if (isRootCanvasObject(*o)) return nullptr;
    }
    return nullptr;
}

// Click widgets do nothing with a drag; inside a scroll area the drag scrolls.
GameObject* dragTargetFor(GameObject* target) {
    if (!target) return nullptr;
    bool clickOnly = target->getComponent<Button>() || target->getComponent<Toggle>() ||
                     target->getComponent<Dropdown>();
    if (!clickOnly) return target;
    // Without a running ScrollRect above it, the widget keeps its own drag.
    for (GameObject* o = target->parent(); o; o = o->parent())
        if (auto* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return o;
    return target;
}

Vec4 toVec4(const Rect& r) {
    return {r.min.x, r.min.y, r.max.x, r.max.y};
}

}  // namespace

void deliverPointer(GameObject& object, void (Component::*fn)(const PointerEvent&),
                    const PointerEvent& e) {
    // Refs: a callback may destroy or add components on the object.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    // Checked again before each call, because an earlier callback can disable or destroy a later
    // component. Components added meanwhile miss this event.
    for (const Ref<Component>& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled() && !c->beingDestroyed())
            (c->*fn)(e);
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    // Only the active and the persistent scene show: a scene still being built
    // for a switch draws nothing yet.
    const Scene* active = engine_.activeScene();
    const Scene* persistent = &engine_.persistentScene();
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::all()) {
        const GameObject& o = c->gameObject();
        const Scene* s = &o.scene();
        if ((s == active || s == persistent) && c->enabled() && !c->destroyed() &&
            !o.destroyRequested() && o.activeInHierarchy() && c->isRootCanvas())
            out.push_back(c);
    }
    // Equal orders draw in creation order, the persistent scene's over the active one's.
    auto key = [persistent](const Canvas* c) {
        // false sorts before true: at order 5 the active scene's canvas comes first and the
        // persistent one covers it, but an active canvas at order 6 covers both.
        return std::pair(c->sortOrder, &c->gameObject().scene() == persistent);
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

// With a null `out` the walk only rebuilds the hit targets and draws nothing.
void UiSystem::collect(DrawList2D* out) const {
    targets_.clear();
    for (Canvas* c : rootCanvases())
        visit(c->gameObject(), c->screenRect(), c->scaleFactor(), 1, true, kUnclipped, out,
              targets_);
}

// Parents come before children and earlier siblings before later ones, so whatever is visited last
// lies on top. Frame, alpha, blocking and clip are passed down as arguments, so a change made for
// one subtree cannot leak into its siblings.
void UiSystem::visit(GameObject& o, const Rect& parentRect, float ppu, float alpha, bool blocks,
                     const Rect& clip, DrawList2D* out, std::vector<Target>& targets) const {
    if (!o.activeSelf()) return;
    RectTransform::Frame f{parentRect, ppu};
    float rotation = 0;
    // A root canvas keeps the screen rectangle that collect() passed in; its own RectTransform is
    // not applied.
    if (!isRootCanvasObject(o)) {
        if (auto* rt = o.getComponent<RectTransform>()) {
            f = rt->childFrame(f);
            rotation = o.transform().localEulerAngles().z;
        }
    }
    // Groups combine down the tree: alpha 0.5 inside 0.5 gives 0.25, and once one group stops
    // blocking raycasts, nothing below it can block again.
    for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        if (out) {
            // Marks where this graphic's quads begin, so the clean-up below leaves earlier ones
            // alone.
            std::size_t before = out->quads.size();
            g->draw({*out, f.rect, toVec4(clip), alpha, f.pixelsPerUnit, rotation});
            // Invisible graphics (touch areas) cost the renderer nothing.
            out->quads.erase(std::remove_if(out->quads.begin() + before, out->quads.end(),
                                            [](const Quad2D& q) { return q.color.a <= 0; }),
                             out->quads.end());
        }
        // Registered whether or not any quad survived, so a fully transparent graphic still takes
        // presses. The clip goes along to keep scrolled-out parts from being hit.
        if (g->raycastTarget && blocks) targets.push_back({f.rect, clip, Ref<Graphic>(g)});
    }
    Rect childClip = clip;
    // Narrows the clip for children only; the scroll object's own graphics were handled with the
    // outer one. Intersecting keeps nested scroll areas inside each other.
    if (auto* s = o.getComponent<ScrollRect>(); s && s->enabled())
        childClip = clip.intersect(s->viewportRect());
    for (Transform* child : o.transform().children())
        visit(child->gameObject(), f.rect, f.pixelsPerUnit, alpha, blocks, childClip, out, targets);
}

void UiSystem::buildDrawList() {
    drawList_.clear();
    collect(&drawList_);
}

Graphic* UiSystem::raycastAt(Vec2 p) const {
    // Back to front, so the topmost graphic wins. One destroyed or disabled since the walk is
    // skipped and the one beneath it gets its chance.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
        if (it->rect.contains(p) && it->clip.contains(p))
            if (Graphic* g = it->graphic.get(); g && g->isActiveAndEnabled()) return g;
    return nullptr;
}

GameObject* UiSystem::pointerTargetAt(Vec2 p) const {
    // May be called at any time, so the hit list is rebuilt rather than trusted to be current.
    collect(nullptr);
    Graphic* g = raycastAt(p);
    return g ? handlerFor(&g->gameObject()) : nullptr;
}

GameObject* UiSystem::pressedBy(int pointerId) const {
    for (const Press& p : presses_)
        if (p.pointerId == pointerId) return p.target.get();
    return nullptr;
}

bool UiSystem::isPressed(const GameObject& object) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.target.get() == &object; });
}

// ---- pointer routing -------------------------------------------------------------

void UiSystem::onInput() {
    const auto& events = engine_.input().pointerEvents();
    Vec2 mouse = engine_.input().mousePosition();
    bool mouseMoved = mouse != lastMouse_;
    // Presses and lifts hit-test; moves go to what was pressed and need no layout.
    bool hitTests = std::any_of(events.begin(), events.end(), [](const PointerEvent& e) {
        return e.type != PointerEvent::Type::move;
    });
    // One walk serves all events of this frame, including the hover test below.
    if (hitTests || mouseMoved) collect(nullptr);
    for (const PointerEvent& e : events) route(e);
    releaseLostPointers();
    if (mouseMoved) updateHover();
    lastMouse_ = mouse;
    navigate();
}

void UiSystem::route(const PointerEvent& e) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == e.pointerId; });
    switch (e.type) {
        case PointerEvent::Type::down: {
            if (it != presses_.end()) {
                // The same finger went down again without an up: settle the old press.
                Press old = *it;
                // Removed before the callbacks run, so isPressed() no longer counts this press
                // while they do.
                presses_.erase(it);
                release(old, {PointerEvent::Type::up, old.pointerId, old.last, Vec2{0}}, false);
            }
            Graphic* g = raycastAt(e.position);
            GameObject* target = g ? handlerFor(&g->gameObject()) : nullptr;
            // Stored even without a target, so the finger stays known: a press on empty space that
            // slides onto a button does not press it. Recording it before delivery also lets
            // callbacks see the press through pressedBy().
            presses_.push_back(
                {e.pointerId, target, dragTargetFor(target), e.position, e.position});
            selected_.reset();  // touch play shows no gamepad focus
            if (target) deliverPointer(*target, &Component::onPointerDown, e);
            break;
        }
        case PointerEvent::Type::move: {
            if (it == presses_.end()) return;
            it->last = e.position;
            // Measured in a straight line from the starting point. Once set, `dragging` stays set
            // even if the finger returns.
            if (!it->dragging && glm::length(e.position - it->start) >= dragThreshold) {
                it->dragging = true;
                // Handing the drag to a scroll area gives up the click; a target that takes its
                // own drags can still be clicked.
                if (it->dragTarget != it->target) it->clickable = false;
            }
            GameObject* dt = it->dragTarget.get();
            bool handsOver = it->dragTarget != it->target;
            // A target handling its own drag hears every move; a scroll area hears nothing until
            // the threshold is passed.
            if (dt && (!handsOver || it->dragging))
                deliverPointer(*dt, &Component::onPointerDrag, e);
            break;
        }
        case PointerEvent::Type::up: {
            if (it == presses_.end()) return;
            Press p = *it;
            presses_.erase(it);
            release(p, e, true);
            break;
        }
    }
}

// The up event is delivered wherever the finger lifts, but a click also needs the lift to resolve
// to the same handler. Lifting over a button's label counts, since handlerFor() climbs from the
// label to the button.
void UiSystem::release(Press p, const PointerEvent& e, bool mayClick) {
    GameObject* t = p.target.get();
    if (!t) return;
    deliverPointer(*t, &Component::onPointerUp, e);
    if (!mayClick || !p.clickable) return;
    Graphic* g = raycastAt(e.position);
    if (g && handlerFor(&g->gameObject()) == t) deliverPointer(*t, &Component::onPointerClick, e);
}

void UiSystem::releaseLostPointers() {
    const auto& touches = engine_.input().touches();
    // The index advances only past presses that stay. With ids 1, 2, 3 and 2 gone, erasing at
    // index 1 moves 3 there, and it is checked next.
    for (std::size_t i = 0; i < presses_.size();) {
        int id = presses_[i].pointerId;
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == id; });
        if (present) {
            ++i;
            continue;
        }
        Press p = presses_[i];
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        // No click is allowed, so release() does no hit test and works in frames where collect()
        // was skipped.
        release(p, {PointerEvent::Type::up, p.pointerId, p.last, Vec2{0}}, false);
    }
}

void UiSystem::updateHover() {
    Graphic* g = raycastAt(engine_.input().mousePosition());
    hovered_ = g ? handlerFor(&g->gameObject()) : nullptr;
}

// ---- navigation --------------------------------------------------------------------

Selectable* UiSystem::selected() const {
    // A widget that is not navigable is hidden from callers but not forgotten; it counts as
    // selected again once it becomes navigable.
    Selectable* s = selected_.get();
    return s && s->isNavigable() ? s : nullptr;
}

void UiSystem::setSelected(Selectable* s) {
    selected_ = s;
    if (!s) return;
    // Only the nearest ScrollRect above the widget is asked to bring it into view.
    if (auto* rt = s->gameObject().getComponent<RectTransform>())
        for (GameObject* o = s->gameObject().parent(); o; o = o->parent())
            if (auto* scroll = o->getComponent<ScrollRect>()) {
                scroll->scrollIntoView(*rt);
                break;
            }
}

void UiSystem::pushModal(GameObject& root) {
    // Removing it first means a second push moves the root to the top instead of adding a
    // duplicate.
    popModal(root);
    modals_.emplace_back(&root);
}

void UiSystem::popModal(GameObject& root) {
    std::erase_if(modals_, [&](const Ref<GameObject>& r) { return !r || r.get() == &root; });
}

GameObject* UiSystem::modalRoot() const {
    // The latest active modal wins. Inactive ones are passed over but stay listed, so they take
    // effect again when reactivated.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (GameObject* o = it->get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

Selectable* UiSystem::firstNavigable() const {
    // The upper-left widget of the highest navigable canvas.
    Selectable* best = nullptr;
    int bestOrder = 0;
    Vec2 bestPos{0};
    GameObject* modal = modalRoot();
    for (Selectable* s : engine_.findObjectsOfType<Selectable>()) {
        if (!s->isNavigable()) continue;
        // While a modal is up, only widgets inside it qualify.
        if (modal && !s->transform().isChildOf(modal->transform())) continue;
        auto* rt = s->gameObject().getComponent<RectTransform>();
        Vec2 pos = rt ? rt->screenRect().center() : Vec2(0);
        int order = rt && rt->canvas() ? rt->canvas()->sortOrder : 0;
        // Canvas order decides first, then height, then the left edge. Centres within 0.5 in y
        // count as one row: of (200, 300.3) and (100, 300), the second wins.
        bool better =
            !best || order > bestOrder ||
            (order == bestOrder && (pos.y > bestPos.y + 0.5f ||
                                    (std::abs(pos.y - bestPos.y) <= 0.5f && pos.x < bestPos.x)));
        if (better) best = s, bestOrder = order, bestPos = pos;
    }
    return best;
}

void UiSystem::navigate() {
    Input& in = engine_.input();
    float h = in.axis(navigation.horizontalAxis), v = in.axis(navigation.verticalAxis);
    bool held = std::max(std::abs(h), std::abs(v)) >= 0.5f;
    double now = engine_.time().realTime;
    if (held) {
        // The stronger axis sets the direction; a tie goes to horizontal.
        MoveDirection dir = std::abs(h) >= std::abs(v)
                                ? (h > 0 ? MoveDirection::right : MoveDirection::left)
                                : (v > 0 ? MoveDirection::up : MoveDirection::down);
        // A new push or a change of direction acts at once; holding it waits for the delay, then
        // the interval. With 0.5 s and 0.1 s, a push at t = 10 acts at 10, 10.5 and 10.6.
        bool repeat = navHeld_ && dir == lastDir_;
        if (!repeat || now >= navNextAt_) {
            navNextAt_ = now + (repeat ? navRepeatInterval : navRepeatDelay);
            if (Selectable* s = selected()) {
                // The widget gets the direction first; focus moves on only when onMove() returns
                // false.
                if (!s->onMove(dir))
                    if (Selectable* next = s->findSelectable(dir)) setSelected(next);
            } else if (Selectable* first = firstNavigable()) {
                // With nothing selected, the push only picks a starting widget and does not move
                // past it.
                setSelected(first);
            }
        }
        lastDir_ = dir;
    }
    navHeld_ = held;

    bool ret = in.key("return");
    // The return key is read as a held state, so comparing it with the previous frame makes one
    // press submit once.
    bool submit = in.buttonDown(navigation.submitButton) || (ret && !returnHeld_);
    returnHeld_ = ret;
    if (submit)
        if (Selectable* s = selected()) s->onSubmit();
}

void UiSystem::onAfterAnimate() {
    buildDrawList();
}

void UiSystem::onSceneUnloading(Scene&) {
    // Cleared whichever scene unloads; the next navigation push starts again from
    // firstNavigable().
    selected_.reset();
}

}  // namespace ob::ui
