#pragma once
// A named node in a scene: tag, layer, active flag, a Transform and components.
//
// Objects are created through a Scene (Scene::create) or by instantiating a
// template (Engine::instantiate). `activeInHierarchy` is true when the object
// and every ancestor are active; changing it delivers onEnable / onDisable to
// the enabled components below, and deactivation stops their sequences.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"

namespace ob {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    // Unknown tags are kept but logged once, as a typo would silently break routing.
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Sets the layer on this object and every descendant.
    void setLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Adds a component; when the object is active in an active scene, its awake
    // and onEnable run before this returns (after the template or scene build
    // that creates it, when called from one).
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    // On this object or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // On this object or any descendant, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = getComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (T* c = child->gameObject().getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Convenience over Transform.
    GameObject* parent() const;
    void setParent(GameObject* parent, bool keepWorldPose = true);
    GameObject* findChild(std::string_view path) const;
    GameObject& root();

    // The template this object was made from, if any (used to copy it).
    const std::string& templateName() const { return templateName_; }
    bool destroyRequested() const { return destroyRequested_; }
    // This object or an ancestor is to be destroyed at the end of the frame.
    bool beingDestroyed() const;

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    // Re-evaluates activeInHierarchy after a re-parent.
    void refreshActiveInHierarchyFromParent();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : getComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void refreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    std::string templateName_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ob
