#pragma once
// A light. Directional lights shine along their object's forward (+Z) over the
// whole world (the first enabled one with shadows casts the shadow map); point
// lights fall off to nothing at `range` metres.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {

class Light : public Component {
  public:
    enum class Type { directional, point };
    Type type = Type::directional;
    Vec3 color{1};         // linear RGB
    float intensity = 1;   // multiplies colour
    float range = 10;      // metres, point lights
    bool shadows = false;  // directional lights only

    void onEnable() override;
    void onDisable() override;
    ~Light() override;
};

}  // namespace ob
