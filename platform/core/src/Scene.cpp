/*
 * Owns the game objects of one scene and hands out plain pointers and references to them. create
 * adds an object and can attach it to a parent; the two list functions leave out objects already
 * marked for destruction.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace ob {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // The whole tree goes at once, so links are dropped first.
    for (auto& o : objects_)
        if (o) o->transform().unlinkForTeardown();
    objects_.clear();
}

// The reference stays valid as the list grows, since the object lives on the heap behind a
// unique_ptr. A null parent leaves it at the root.
GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

// Returns a separate list, so creating objects while walking it does not disturb the loop. The
// pointers remain owned by the scene.
std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->destroyRequested()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->destroyRequested() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace ob
