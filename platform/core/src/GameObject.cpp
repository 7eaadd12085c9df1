/*
 * Holds a scene object's tag, layer, active state and components, and reaches other objects
 * through its Transform, which keeps the parent and child links. Activity has two parts: the
 * object's own flag and a cached flag that also takes in its ancestors. A change of either the own
 * flag or the parent recomputes the cached one and carries it down the subtree, telling the engine
 * of each object whose result flips.
 */
#include "platform/core/GameObject.h"

#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ob {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children are destroyed before their parents, so only the parent link remains.
    if (Transform* p = transform_.parent()) {
        auto& sib = const_cast<std::vector<Transform*>&>(p->children());
        std::erase(sib, &transform_);
    }
}

void GameObject::setTag(std::string t) {
    // Shared by all objects, so an unknown tag is reported once, for the first object given it;
    // the tag is stored all the same.
    static std::unordered_set<std::string> warned;
    if (!tags::isKnown(t) && warned.insert(t).second)
        log::warning("GameObject", "unknown tag \"" + t + "\" on " + name_);
    tag_ = std::move(t);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= layers::kCount) {
        log::warning("GameObject", "layer " + std::to_string(layer) + " out of range on " + name_);
        layer = 0;
    }
    layer_ = layer;
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchyFromParent();
}

void GameObject::refreshActiveInHierarchyFromParent() {
    Transform* p = transform_.parent();
    refreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, because the children were computed from that same value.
    // Switching on a child under an inactive parent gives false && true = false, so the engine
    // hears nothing.
    if (now == activeInHierarchy_) return;
    // Stored before the engine call, so code run from that call reads the new state.
    activeInHierarchy_ = now;
    scene_->engine().objectActivationChanged(*this);
    for (Transform* c : transform_.children()) c->gameObject().refreshActiveInHierarchy(now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->engine().componentAttached(ref);
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    transform_.setParent(parent ? &parent->transform() : nullptr, keepWorldPose);
}

GameObject* GameObject::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

bool GameObject::beingDestroyed() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().destroyRequested_) return true;
    return false;
}

GameObject& GameObject::root() {
    return transform_.root().gameObject();
}

}  // namespace ob
