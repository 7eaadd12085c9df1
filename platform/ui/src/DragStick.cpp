/*
 * Turns one finger's press and drag into virtual axis and button values. A press claims the stick
 * and writes the held values, drags write an offset in -1..1 per axis, and a lift or disabling
 * goes through letGo() to write the released ones. Sticks may share names, so a release first
 * looks through the registry for another held stick using the same name and leaves that name
 * alone.
 */
#include "platform/ui/DragStick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {
namespace {

// Every stick that exists, so one let go can find a held one sharing its names.
std::vector<DragStick*>& registry() {
    static std::vector<DragStick*> sticks;
    return sticks;
}

}  // namespace

DragStick::DragStick() {
    registry().push_back(this);
}

DragStick::~DragStick() {
    std::erase(registry(), this);
}

// Matches `name` against all four names of each other stick, since one stick's hold axis may be
// another's drag axis. Only held, enabled sticks of the same engine count.
const DragStick* DragStick::heldSharing(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const DragStick* s : registry())
        if (s != this && s->pressed() && &s->engine() == &engine() && s->isActiveAndEnabled() &&
            (s->holdAxis == name || s->holdButton == name || s->horizontalAxis == name ||
             s->verticalAxis == name))
            return s;
    return nullptr;
}

void DragStick::awake() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) rest_ = rt->anchoredPosition;
}

// Adopts the current position as the new rest position, dropping any press without moving the
// object back as letGo() does.
void DragStick::recenter() {
    pointerId_.reset();
    drag_ = Vec2(0);
    if (auto* rt = gameObject().getComponent<RectTransform>()) rest_ = rt->anchoredPosition;
    writeReleased();
}

void DragStick::onEnable() {
    if (!pressed()) writeReleased();
}

void DragStick::start() {
    if (!pressed()) writeReleased();
}

void DragStick::onDisable() {
    if (!pressed()) return;
    letGo();
}

// The object returns to rest_ only with moveWithDrag; otherwise setDrag() never moved it.
void DragStick::letGo() {
    pointerId_.reset();
    drag_ = Vec2(0);
    if (moveWithDrag)
        if (auto* rt = gameObject().getComponent<RectTransform>()) rt->anchoredPosition = rest_;
    writeReleased();
}

void DragStick::writeReleased() {
    Input& in = engine().input();
    // A name another held stick also writes stays as that stick holds it.
    if (!holdAxis.empty() && !heldSharing(holdAxis)) in.setVirtualAxis(holdAxis, releasedValue);
    if (!holdButton.empty() && !heldSharing(holdButton)) in.setVirtualButton(holdButton, false);
    if (!horizontalAxis.empty() && !heldSharing(horizontalAxis))
        in.setVirtualAxis(horizontalAxis, 0);
    if (!verticalAxis.empty() && !heldSharing(verticalAxis)) in.setVirtualAxis(verticalAxis, 0);
}

void DragStick::setDrag(Vec2 d) {
    drag_ = d;
    Input& in = engine().input();
    if (!horizontalAxis.empty()) in.setVirtualAxis(horizontalAxis, d.x);
    if (!verticalAxis.empty()) in.setVirtualAxis(verticalAxis, d.y);
    if (moveWithDrag)
        if (auto* rt = gameObject().getComponent<RectTransform>())
            rt->anchoredPosition = rest_ + d * range;
}

void DragStick::onPointerDown(const PointerEvent& e) {
    // The first finger keeps the stick; later ones are ignored until it is released.
    if (pointerId_) return;
    pointerId_ = e.pointerId;
    pressAt_ = e.position;
    Input& in = engine().input();
    if (!holdAxis.empty()) in.setVirtualAxis(holdAxis, pressedValue);
    if (!holdButton.empty()) in.setVirtualButton(holdButton, true);
    setDrag(Vec2(0));
}

void DragStick::onPointerDrag(const PointerEvent& e) {
    if (pointerId_ != e.pointerId) return;
    auto* rt = gameObject().getComponent<RectTransform>();
    float ppu = rt ? rt->parentFrame().pixelsPerUnit : 1;
    float full = range * ppu;
    if (full <= 0) return;
    // Dividing by pixels makes full deflection the same distance in canvas units at any scale:
    // range 50 at 2 pixels per unit gives full = 100, so 30 pixels right reads 0.3 and 150 reads
    // 1. Each axis clamps separately, so a diagonal can reach (1, 1).
    setDrag(glm::clamp((e.position - pressAt_) / full, Vec2(-1), Vec2(1)));
}

void DragStick::onPointerUp(const PointerEvent& e) {
    if (pointerId_ == e.pointerId) letGo();
}

}  // namespace ob::ui
