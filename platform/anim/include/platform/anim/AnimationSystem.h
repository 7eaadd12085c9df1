#pragma once
// The animation service: advances every enabled Animator and Animation once
// per rendered frame (the engine's animate phase, after lateUpdate).
//
//   engine.addSystem<AnimationSystem>();
//
// Normal animators use game time, so nothing advances at time scale 0;
// animators in unscaledTime mode (pause menus) use real time.
#include <vector>

#include "platform/core/Engine.h"

namespace ob {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
  public:
    void onAnimate(float dt) override;

    int animatorCount() const;

  private:
    friend class Animator;
    friend class Animation;
    template <class T>
    static void remove(std::vector<T*>& list, T* item);

    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
};

}  // namespace ob
