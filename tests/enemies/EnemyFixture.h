#pragma once
// A headless engine with physics, navigation, animation and audio, the enemy
// templates, and a flat navmesh ground with a stand-in player: the real player
// controller and camera shake on a capsule that tests move by hand (no body, so
// it stays where it is put), and a main camera for the corpse and model rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/EnemyTemplates.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

class EnemyFixture : public ob::test::EngineFixture {
  protected:
    EnemyFixture() {
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
        Random::seed(1);
        game::installServices(*engine);
        nav = engine->system<NavigationWorld>();
        registerEnemyTemplates(*engine);
        bl_DamageDelegate::OnDamageEvent.add([this](const bl_DamageInfo& d) {
            blows.push_back(d.Damage);
            blowSenders.push_back(d.Sender.get());
        });
        bl_DamageDelegate::increaseCoin.add([this](int amt) { coins.push_back(amt); });
        ZombieRecord::_zombiedie.add([this] { ++zombiesDied; });
    }
    ~EnemyFixture() override {
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
    }

    // A square of navmesh ground `size` metres across with a floor collider,
    // the player at `playerAt` facing +Z, then the test's own objects.
    void build(Vec3 playerAt, std::function<void(Scene&)> extra = {}, float size = 140) {
        loadScene([=, this](Scene& s) {
            addGround(s, "Ground", {0, 0, 0}, size);
            makePlayer(s, playerAt);
            if (extra) extra(s);
        });
    }

    static void addGround(Scene& s, const char* name, Vec3 centre, float size) {
        GameObject& g = s.create(name);
        g.transform().setPosition(centre);
        g.addComponent<NavMeshSource>(mesh::share(mesh::plane({size, size})), false);
        auto& floor = g.addComponent<BoxCollider>();
        floor.setSize({size, 1, size});
        floor.setCenter({0, -0.5f, 0});
    }

    // A solid wall the navmesh steers round (footCentre on the ground).
    static GameObject& addWall(Scene& s, Vec3 footCentre, Vec3 size, bool onNavmesh = true) {
        GameObject& w = s.create("Wall");
        w.transform().setPosition(footCentre + Vec3{0, size.y / 2, 0});
        w.addComponent<BoxCollider>().setSize(size);
        if (onNavmesh) w.addComponent<NavMeshSource>(mesh::share(mesh::box(size)), true);
        return w;
    }

    void makePlayer(Scene& s, Vec3 at) {
        GameObject& p = s.create("Player");
        p.setTag("Player");
        p.setLayer(layers::Player);
        p.transform().setPosition(at + Vec3{0, 1, 0});
        auto& capsule = p.addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(2);
        GameObject& cam = s.create("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0.7f, 0});
        camera = &cam.addComponent<Camera>();
        shake = &cam.addComponent<StressReceiver>();
        controller = &p.addComponent<PlayerMovementScript>();
        player = &p;
    }

    // Turns the player (and its camera) to face along `direction`.
    void facePlayer(Vec3 direction) {
        player->transform().setRotation(lookRotation({direction.x, 0, direction.z}));
    }

    GameObject* spawn(std::string_view templateName, Vec3 at, Vec3 facing = {0, 0, 1}) {
        GameObject* o = engine->instantiate(templateName, at, lookRotation(facing));
        EXPECT_NE(o, nullptr) << templateName;
        return o;
    }

    // One physics step per frame.
    void steps(int n) { frames(n, 0.02f); }

    NavigationWorld* nav = nullptr;
    GameObject* player = nullptr;
    Camera* camera = nullptr;
    StressReceiver* shake = nullptr;
    PlayerMovementScript* controller = nullptr;
    std::vector<float> blows;
    std::vector<GameObject*> blowSenders;
    std::vector<int> coins;
    int zombiesDied = 0;
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

}  // namespace ob::game::test
