#pragma once
// MenuWidgets moved to the stage library, which the missions share with the menus;
// this header keeps the older include path working.
#include "game/stage/MenuWidgets.h"
