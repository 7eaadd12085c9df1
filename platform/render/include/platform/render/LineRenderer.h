#pragma once
// A strip of line segments drawn as a camera-facing ribbon (laser sights,
// tracers, the boss's trail). Unlit; alpha blends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.02f;   // metres
    float endWidth = 0.02f;
    Vec4 startColor{1, 0, 0, 1};  // linear RGBA, may exceed 1 to glow
    Vec4 endColor{1, 0, 0, 1};

    void setPositions(std::vector<Vec3> p) { points = std::move(p); }
    void setPosition(std::size_t index, Vec3 p);
    // The points in world space.
    std::vector<Vec3> worldPoints() const;

    void onEnable() override;
    void onDisable() override;
    ~LineRenderer() override;
};

}  // namespace ob
