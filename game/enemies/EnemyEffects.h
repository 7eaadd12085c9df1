#pragma once
// Effects the enemies carry: the head burst of a headshot kill and the boss's trail.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ob::game {

// An inactive child of `parent` at `localPosition`: a spray of dark blood and
// bone chips that plays once when it is activated.
GameObject& addHeadBurst(GameObject& parent, Vec3 localPosition);

// The boss's trail object (a child of `boss` until the boss detaches it):
// a glowing ribbon and embers that follow the boss.
GameObject& addBossTrail(GameObject& boss);

}  // namespace ob::game
