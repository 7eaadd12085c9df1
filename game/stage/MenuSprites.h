#pragma once
// The menus' small pictures, drawn by code like the rest of the game's art: the
// gold coin, the cut diamond, the padlock of a locked mission, the pause and play
// icons, and the loading
// scene's backdrops (night skyline, dusk forest, sunset road).
#include "platform/core/DrawList2D.h"

namespace ob::game::sprites {

SharedImage coin();
SharedImage gem();
SharedImage padlock();
// The pause button's two faces, white on clear: two bars, and the play triangle.
SharedImage pauseBars();
SharedImage playTriangle();

inline constexpr int kLoadingPictures = 3;
// Backdrop `index` (0 city, 1 forest, 2 road); out of range wraps round.
SharedImage loadingPicture(int index);

}  // namespace ob::game::sprites
