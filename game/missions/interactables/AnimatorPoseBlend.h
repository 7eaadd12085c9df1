#pragma once
// Poses a part of a prop from an animator: the part moves from its rest pose to
// its `state` pose as the animator blends into that state and back as it blends
// out (a door leaf swinging open, a barricade sinking). Props have no skeleton,
// so this stands in for the clip's curves.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
}

namespace ob::game {

class AnimatorPoseBlend : public Component {
  public:
    Ref<Animator> animator;                  // the nearest animator at or above when unset
    std::string state;                       // the state whose pose this part takes
    Vec3 restPosition{0}, statePosition{0};  // local, metres
    Vec3 restEuler{0}, stateEuler{0};        // local, degrees

    // How far (0..1) the animator's first layer is in `state` now.
    float weight() const;

    void awake() override;
    void update() override;
};

}  // namespace ob::game
