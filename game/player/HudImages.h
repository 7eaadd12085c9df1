#pragma once
// Small procedural images for the player's screen: the coin and round controls.
#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob::game {

// A disc `size` pixels across in `fill`, with a rim of the outer fifth in `rim`
// (linear RGBA; values above 1 are clipped), transparent outside.
SharedImage discImage(int size, Vec4 fill, Vec4 rim);

}  // namespace ob::game
