#pragma once
// A headless engine with a PhysicsWorld and helpers that build small scenes.
#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace ob::test {

class PhysicsFixture : public EngineFixture {
  protected:
    PhysicsFixture() : world(engine->addSystem<PhysicsWorld>()) {
        loadScene([](Scene&) {});
    }

    Scene& scene() { return *engine->activeScene(); }

    GameObject& make(const std::string& name, Vec3 position = Vec3(0),
                     GameObject* parent = nullptr) {
        GameObject& o = scene().create(name, parent);
        if (parent)
            o.transform().setLocalPosition(position);
        else
            o.transform().setPosition(position);
        return o;
    }

    // A static floor whose top face is at y = 0.
    BoxCollider& floor(Vec3 size = Vec3(40, 1, 40)) {
        GameObject& o = make("Floor", Vec3(0, -size.y / 2, 0));
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        return box;
    }

    // A dynamic ball of radius r and mass 1 at `position`.
    Rigidbody& ball(Vec3 position, float r = 0.5f, const std::string& name = "Ball") {
        GameObject& o = make(name, position);
        o.addComponent<SphereCollider>().setRadius(r);
        return o.addComponent<Rigidbody>();
    }

    // Runs n physics steps (one per frame at the fixed step).
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }

    PhysicsWorld& world;
};

}  // namespace ob::test
