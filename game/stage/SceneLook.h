#pragma once
// A scene's ambient light, fog and exposure, applied when the scene comes in. The look is
// held per engine and the next scene is built while the current one still shows
// (the boot scene stages the menu), so a builder must not set it directly.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace ob::game {

class SceneLook : public Component {
  public:
    Vec3 ambient{0.25f, 0.27f, 0.32f};
    Fog fog;  // disabled unless set
    // EV stops before the tone curve: below 0 for a sunlit scene, so daylight is
    // not bleached; above 0 lifts a dark one.
    float exposure = 0;

    void awake() override;
};

}  // namespace ob::game
