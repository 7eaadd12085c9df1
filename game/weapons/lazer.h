#pragma once
// The laser sight's beam and dot: every frame a 70 m ray from the laser along
// its forward; the dot sits where it lands and the beam reaches it. With
// nothing in reach the dot hides and the beam keeps its last length.
#include "game/vocabulary/WorldNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {
class LineRenderer;
}

namespace ob::game {

class lazer : public Component {
  public:
    Ref<GameObject> point;   // the dot
    RaycastHit hit;          // last ray result
    Ref<LineRenderer> line;  // the beam, in its own axes; taken at creation
    // The default layers except the player's body, which the gun sits inside.
    LayerMask mask = layers::kDefaultRaycast & ~layers::bit(layers::Player);

    void awake() override;
    void update() override;
};

inline constexpr float kLaserReach = 70;  // metres

}  // namespace ob::game
