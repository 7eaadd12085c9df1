#pragma once
// The procedural art of being hurt: the blood-red vignette the damage overlay
// shows and the red arrow of the damage-direction indicator.
#include "platform/core/DrawList2D.h"

namespace ob::game {

// Opaque dark red at the screen's edges and corners, clear in the middle where
// the player aims, with a ragged inner edge. Its alpha is 1 at the rim, so the
// overlay's opacity is exactly how red the edges turn.
SharedImage bloodVignetteImage();
// A blood-red arrowhead pointing up with a dark outline, so it reads on bright
// and dark scenes alike. Tinted white it shows as drawn.
SharedImage indicatorArrowImage();

}  // namespace ob::game
