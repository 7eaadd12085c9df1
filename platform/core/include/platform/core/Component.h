#pragma once
// Behaviour attached to a GameObject; the engine calls its callbacks.
//
// Order within one rendered frame (see Engine.h for the whole loop):
//   awake + onEnable  at once when created, activated, or its scene activates
//   start             once, just before its first physics step or update
//   fixedUpdate       every 0.02 s of game time, then physics, then triggers/contacts
//   update            every rendered frame
//   (sequences)       waits on time / next frame resume here
//   lateUpdate        after every update
//   onDisable / onDestroy  when deactivated / at the end of the frame it was destroyed
// Only enabled components on active objects receive frame callbacks.
//
// The engine calls fixedUpdate, update and lateUpdate only on components that
// override them: the base versions below record that they ran, and the engine
// then drops the component from that phase's list (most components, a mesh
// renderer or a collider, have no per-frame work). So an override must not
// call Component::update() (or the other two) itself.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/AnimationEvent.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { inheritedPhases_ |= kInheritsFixedUpdate; }
    virtual void update() { inheritedPhases_ |= kInheritsUpdate; }
    virtual void lateUpdate() { inheritedPhases_ |= kInheritsLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics callbacks, delivered after each physics step (see platform/physics).
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    // Pointer callbacks from the UI kit (the topmost widget under a finger).
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    // Animation events arrive here; the default runs the handler bound to the name.
    virtual void onAnimationEvent(const AnimationEvent& e);
    // Binds an animator event name to an operation of this component.
    void bindAnimationEvent(std::string name, std::function<void(const AnimationEvent&)> fn);
    bool handlesAnimationEvent(std::string_view name) const;

    // Timed sequences. Starting runs the sequence at once up to its first wait.
    // Returns the task id (0 when the component cannot run sequences now: an
    // inactive object, as the engine refuses to start sequences there).
    std::uint64_t startSequence(std::string name, Sequence seq);
    std::uint64_t startSequence(Sequence seq) { return startSequence("", std::move(seq)); }
    // Stops every running sequence of this name.
    void stopSequence(std::string_view name);
    void stopSequence(std::uint64_t id);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;
    int runningSequenceCount() const;

    bool started() const { return started_; }
    bool destroyed() const { return destroyRequested_; }
    // True from the moment this component, its object or an ancestor of the object
    // is destroyed (without delay) until the end of the frame removes it: from then
    // on the engine runs none of its callbacks but onDisable and onDestroy, as a
    // second physics step in the same frame must not repeat what the first one did.
    bool beingDestroyed() const;

    // Phase callbacks found not overridden (the base version ran), as bits.
    enum InheritedPhase : std::uint8_t {
        kInheritsFixedUpdate = 1,
        kInheritsUpdate = 2,
        kInheritsLateUpdate = 4,
    };
    bool inheritsPhase(InheritedPhase phase) const { return (inheritedPhases_ & phase) != 0; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentList;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable delivered, onDisable owed
    bool started_ = false;
    bool destroyRequested_ = false;
    std::uint8_t inheritedPhases_ = 0;
    std::array<std::uint32_t, ComponentList::count> listSlots_{
        ComponentList::kNotListed, ComponentList::kNotListed, ComponentList::kNotListed,
        ComponentList::kNotListed};  // index in each of the engine's lists
    std::vector<SequenceTask*> tasks_;
    std::unordered_map<std::string, std::function<void(const AnimationEvent&)>> animEvents_;
};

}  // namespace ob
