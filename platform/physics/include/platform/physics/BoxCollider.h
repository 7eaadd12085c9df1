#pragma once
// An oriented box in the object's local axes.
#include "platform/physics/Collider.h"

namespace ob {

class BoxCollider : public Collider {
  public:
    Kind kind() const override { return Kind::box; }

    // Centre in the object's local space, metres.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Full edge lengths, metres, before the object's scale.
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

  private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace ob
