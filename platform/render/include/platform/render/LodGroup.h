#pragma once
// Level of detail: several renderers for one thing, chosen by how tall it looks
// on screen. Level i shows while the object's screen height fraction is at or
// above levels[i].screenHeight (levels ordered from detailed to coarse); below
// the last threshold nothing is drawn. The quality level's LOD bias scales the
// measured height (a bias of 2 keeps detail twice as far).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {

class Camera;
class MeshRenderer;

class LodGroup : public Component {
  public:
    struct Level {
        float screenHeight = 0;  // 0..1 of the view height
        std::vector<Ref<MeshRenderer>> renderers;
    };
    std::vector<Level> levels;
    float size = 1;  // metres: the object's height, measured at its transform's scale
    // Metres in the object's own space: the point whose distance picks the level
    // (the middle of a merged mesh whose object stands at the origin).
    Vec3 localReferencePoint{0};

    // The level this camera shows (levels.size() when culled).
    std::size_t levelFor(const Camera& camera, float lodBias = 1) const;
    // Fraction of the camera's view height the object covers.
    float screenHeightFor(const Camera& camera) const;

    void onEnable() override;
    void onDisable() override;
    ~LodGroup() override;
};

}  // namespace ob
