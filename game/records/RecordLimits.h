#pragma once
// The ranges the game can use for each number of the saved settings and control
// layout. A record read from disk may hold anything (an edited or damaged file, a
// build with other sliders): a value out of range is clamped into it, and a
// non-finite one takes the fallback record's value, so no screen or frame-rate
// formula ever sees it.
#include <string>
#include <vector>

#include "game/records/controls.h"
#include "game/records/controlsExtra.h"
#include "game/records/settings.h"

namespace ob::game {

// Clamps `value` in place; returns one "field value -> new value" note per change
// (empty when the record was already within its ranges).
std::vector<std::string> clampToLimits(settings& value, const settings& fallback);
std::vector<std::string> clampToLimits(controls& value, const controls& fallback);
std::vector<std::string> clampToLimits(controlsExtra& value, const controlsExtra& fallback);

}  // namespace ob::game
