#pragma once
// Turns its object every frame at a set angular speed per axis, in its own local
// axes: rotors, fans, radar dishes. The speed may be changed at any time (a rotor
// spinning up); a disabled spinner holds its object still.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob::ui {

class Spinner : public Component {
  public:
    Vec3 speed{0};  // degrees per second about the local x, y and z axes

    void update() override;
};

}  // namespace ob::ui
