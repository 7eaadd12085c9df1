#pragma once
// The player rig with its action button and prompt, plus helpers to walk the
// player into and out of an interactable's trigger and to read the prompt.
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "player/PlayerRig.h"

namespace ob::game::test {

class InteractableRig : public PlayerRig {
  protected:
    static constexpr Vec3 kAway{0, 1, 0};      // where the player stands between visits
    static constexpr Vec3 kAtPoint{10, 1, 0};  // inside every test interactable's trigger

    InteractableRig() { engine->addSystem<AnimationSystem>(); }

    // The player with its action button and prompt (hidden), then `extra`.
    void buildWith(std::function<void(Scene&)> extra) {
        build([this, extra](Scene& scene) {
            GameObject& button = scene.create("Action Button");
            button.setActive(false);
            GameObject& prompt = scene.create("Action Prompt");
            prompt.setActive(false);
            move->ActionButton = &button;
            move->actiontxtobj = &prompt;
            move->actiontxt = &prompt.addComponent<ui::Text>();
            if (extra) extra(scene);
        });
        steps(2);
    }

    // A trigger box of 3 m around kAtPoint for an interactable component.
    static GameObject& makePoint(Scene& scene, std::string name, GameObject* parent = nullptr) {
        GameObject& o = scene.create(std::move(name), parent);
        o.transform().setPosition(kAtPoint);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({3, 3, 3});
        box.setTrigger(true);
        return o;
    }

    void walkTo(Vec3 where) {
        player->transform().setPosition(where);
        body->setVelocity(Vec3{0});
        steps(3);
    }
    void enter() { walkTo(kAtPoint); }
    void leave() { walkTo(kAway); }

    bool promptShown() const { return move->ActionButton->activeSelf(); }
    std::string promptText() const { return move->actiontxt->text; }
};

}  // namespace ob::game::test
