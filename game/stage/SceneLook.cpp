/*
 * Copies this component's values into the engine's render settings on awake.
 */
#include "game/stage/SceneLook.h"

namespace ob::game {

void SceneLook::awake() {
    RenderSettings& look = RenderSettings::of(engine());
    look.ambientLight = ambient;
    look.fog = fog;
    look.exposure = exposure;
}

}  // namespace ob::game
