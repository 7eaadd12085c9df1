#pragma once
// Moves a part of a prop along a one-clip Animation: from its start pose to its
// end pose over the clip while that clip is the one last played (the roulette's
// spinning gear, the tray the offered gun rises on). Euler angles may pass 360
// for whole turns.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {
class Animation;
}

namespace ob::game {

class ClipMotion : public Component {
  public:
    Ref<Animation> animation;               // the object's own when unset
    std::string clip;                       // the clip that drives this motion
    Vec3 startPosition{0}, endPosition{0};  // local, metres
    Vec3 startEuler{0}, endEuler{0};        // local, degrees

    void awake() override;
    void update() override;
};

}  // namespace ob::game
