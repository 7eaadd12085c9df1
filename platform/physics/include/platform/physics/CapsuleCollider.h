#pragma once
// A capsule: a cylinder with hemispherical caps, along one local axis.
#include "platform/physics/Collider.h"

namespace ob {

class CapsuleCollider : public Collider {
  public:
    enum class Axis { x = 0, y = 1, z = 2 };

    Kind kind() const override { return Kind::capsule; }

    // Centre in the object's local space, metres.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Radius of the caps and the cylinder, metres (scaled by the larger of the
    // object's two scales across the axis).
    float radius() const { return radius_; }
    void setRadius(float r);
    // Total height including both caps, metres (scaled along the axis). A
    // height below twice the radius gives a sphere.
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis a);

  private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::y;
};

}  // namespace ob
