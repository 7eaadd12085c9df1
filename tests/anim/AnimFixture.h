#pragma once
// A headless engine with an AnimationSystem, and a component that records the
// animation events its object receives.
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "support/EngineFixture.h"

namespace ob::test {

class EventRecorder : public Component {
  public:
    void onAnimationEvent(const AnimationEvent& e) override {
        events.push_back(e);
        Component::onAnimationEvent(e);
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<AnimationEvent> events;
};

class AnimFixture : public EngineFixture {
  protected:
    AnimFixture() { engine->addSystem<AnimationSystem>(); }

    // One object with an animator on `controller` and an event recorder.
    Animator& spawn(SharedAnimatorController controller) {
        loadScene([&](Scene& s) {
            GameObject& o = s.create("Zombie");
            animator = &o.addComponent<Animator>(controller);
            recorder = &o.addComponent<EventRecorder>();
        });
        return *animator;
    }

    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

}  // namespace ob::test
