#pragma once
// A sphere around a local centre.
#include "platform/physics/Collider.h"

namespace ob {

class SphereCollider : public Collider {
  public:
    Kind kind() const override { return Kind::sphere; }

    // Centre in the object's local space, metres.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Metres, scaled by the largest of the object's scales.
    float radius() const { return radius_; }
    void setRadius(float r);

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace ob
