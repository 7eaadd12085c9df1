#pragma once
// The interface service: routes fingers to widgets, drives gamepad navigation
// and builds the frame's 2D draw list.
//
// Add it once: engine.addSystem<ob::ui::UiSystem>(engine). Each frame, in onInput,
// every pointer event of Input::pointerEvents() is routed in arrival order:
//   down  the topmost raycast-target graphic under the finger (highest canvas
//         first, later siblings over earlier ones, canvas groups that block) picks
//         the object that gets the press: the first object up from that graphic
//         with a component other than layout and graphics. Its enabled
//         components get onPointerDown. A hit on a plain panel takes the finger
//         without delivering anything (nothing below reacts).
//   move  onPointerDrag to the pressed object (a button inside a scroll area
//         hands the drag to the scroll area once it passes the drag threshold).
//   up    onPointerUp to the pressed object wherever the finger is, then
//         onPointerClick when it lifted over that same object.
// A finger that vanishes without an up (the window lost focus) is released the
// same way, so nothing stays held once all fingers are up.
//
// Navigation (canvases with navigable set): the device axes named in
// `navigation` (keys, sticks) move the selection with key repeat in real time,
// its submit button or Return calls the selected widget. Any finger press clears the selection.
//
// In onAfterAnimate the draw list is rebuilt from every active root canvas: quads
// in screen pixels, in draw order. The renderer draws it over the 3D image; in
// headless runs it is built all the same.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DrawList2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ob::ui {

class Canvas;
class Selectable;
class Graphic;

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);

    // The quads of the last built frame.
    const DrawList2D& drawList() const { return drawList_; }
    // Rebuilds the draw list now (onAfterAnimate does it every frame).
    void buildDrawList();

    // The object that a press at `screenPoint` would go to (nullptr: none), and
    // the topmost raycast graphic there.
    GameObject* pointerTargetAt(Vec2 screenPoint) const;
    Graphic* raycastAt(Vec2 screenPoint) const;
    // The object a finger pressed (nullptr when that finger is up or pressed nothing).
    GameObject* pressedBy(int pointerId) const;
    // True while some finger that went down on `object` is still down.
    bool isPressed(const GameObject& object) const;
    // Fingers currently tracked (down somewhere).
    int pressCount() const { return static_cast<int>(presses_.size()); }
    // The object under the mouse (desktop hover), or nullptr.
    GameObject* hovered() const { return hovered_.get(); }

    Selectable* selected() const;
    void setSelected(Selectable* s);
    // While a modal root is open, navigation stays inside the topmost one.
    void pushModal(GameObject& root);
    void popModal(GameObject& root);
    GameObject* modalRoot() const;

    float dragThreshold = 10;     // screen pixels a finger moves before a drag scrolls
    float navRepeatDelay = 0.4f;  // seconds held before navigation repeats
    float navRepeatInterval = 0.12f;
    // Device names that navigate; the game names its own (an empty name reads nothing).
    struct Navigation {
        std::string horizontalAxis = "Horizontal";
        std::string verticalAxis = "Vertical";
        std::string submitButton = "Submit";
    } navigation;

    void onInput() override;
    void onAfterAnimate() override;
    void onSceneUnloading(Scene&) override;

  private:
    struct Target {
        Rect rect;
        Rect clip;
        Ref<Graphic> graphic;
    };
    struct Press {
        int pointerId = 0;
        Ref<GameObject> target;
        Ref<GameObject> dragTarget;
        Vec2 start{0};
        Vec2 last{0};
        bool dragging = false;
        bool clickable = true;
    };

    std::vector<Canvas*> rootCanvases() const;
    void collect(DrawList2D* out) const;
    void visit(GameObject& object, const Rect& parentRect, float ppu, float alpha, bool blocks,
               const Rect& clip, DrawList2D* out, std::vector<Target>& targets) const;
    void route(const PointerEvent& e);
    void releaseLostPointers();
    void release(Press p, const PointerEvent& e, bool mayClick);
    void updateHover();
    void navigate();
    Selectable* firstNavigable() const;

    Engine& engine_;
    DrawList2D drawList_;
    mutable std::vector<Target> targets_;
    std::vector<Press> presses_;
    Ref<GameObject> hovered_;
    Vec2 lastMouse_{0};
    Ref<Selectable> selected_;
    std::vector<Ref<GameObject>> modals_;
    MoveDirection lastDir_{};
    bool navHeld_ = false;
    double navNextAt_ = 0;
    bool returnHeld_ = false;
};

// Delivers a pointer callback to every running component of `object`.
void deliverPointer(GameObject& object, void (Component::*fn)(const PointerEvent&),
                    const PointerEvent& e);

}  // namespace ob::ui
