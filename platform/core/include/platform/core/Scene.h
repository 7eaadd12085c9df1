#pragma once
// A loaded scene: the objects it owns. Built by a registered builder function.
//
// A scene that is still loading (asynchronous load with held activation) owns
// its objects but has not activated them: their awake and onEnable run when the
// scene activates.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace ob {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    // True once activated (objects awake); false while loading or for a staged scene.
    bool isActivated() const { return activated_; }

    // A new active root object (or a child of `parent`, which must be in this scene).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // All objects, roots first in creation order, then the rest (skips destroyed).
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

  private:
    friend class Engine;
    Engine& engine_;
    int buildIndex_;
    std::string name_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace ob
