#pragma once
// The real armed player (movement, look, the weapon inventory with the whole
// arsenal) on a floor, with a zombie-shaped dummy straight ahead of its eyes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponRig.h"
#include "game/player/PlayerTemplates.h"
#include "game/records/Defaults.h"
#include "game/stage/GameServices.h"
#include "game/weapons/HitTargets.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/ui/UiSystem.h"

namespace ob::game::test {

struct Dummy : Component, WalkingZombieTarget {
    std::vector<int> hits;
    void damage(int amount, bool) override { hits.push_back(amount); }
};

class ArmedPlayerRig : public ob::test::EngineFixture {
  protected:
    ArmedPlayerRig() {
        bl_DamageDelegate::clearAll();
        Random::seed(3);
        save::store().save(keys::gundata, defaultWeaponList());
        game::installServices(*engine);
        registerPlayerTemplates(*engine);
        registerWeaponTemplates(*engine);
        loadScene([this](Scene& scene) {
            GameObject& floorObj = scene.create("Floor");
            floorObj.setTag("Dirt");
            floorObj.transform().setPosition({0, -0.5f, 0});
            floorObj.addComponent<BoxCollider>().setSize({100, 1, 100});
            GameObject& body = scene.create("Dummy");
            body.setTag("Zombie");
            body.setLayer(layers::Enemy);
            body.transform().setPosition({0, 1, 12});
            body.addComponent<BoxCollider>().setSize({1.2f, 6, 0.6f});
            dummy = &body.addComponent<Dummy>();
            player = engine->instantiate(weapon_templates::armedPlayer, {0, 1, 0});
        });
        frames(5);
        inventory = player->getComponent<GunInventory>();
        move = player->getComponent<PlayerMovementScript>();
    }
    ~ArmedPlayerRig() override { bl_DamageDelegate::clearAll(); }

    Input& in() { return engine->input(); }
    GunScript& current() { return *inventory->currentGun->getComponent<GunScript>(); }
    GunScript& created(int index) { return *inventory->guntemps[index]->getComponent<GunScript>(); }
    void fireFor(double s) {
        in().setVirtualAxis("Shoot", 1);
        seconds(s);
        in().setVirtualAxis("Shoot", 0);
    }
    // An on-screen button pressed for the next frame and released after it.
    void tap(const std::string& button) {
        at(1, [button](Input& in) { in.setVirtualButton(button, true); });
        at(2, [button](Input& in) { in.setVirtualButton(button, false); });
        frames(2);
    }
    // Buys arsenal gun `index` into the second slot and waits until it is up.
    GunScript& holdBought(int index) {
        inventory->gunChange(index);
        seconds(1.3);
        return current();
    }

    GameObject* player = nullptr;
    GunInventory* inventory = nullptr;
    PlayerMovementScript* move = nullptr;
    Dummy* dummy = nullptr;
};

}  // namespace ob::game::test
