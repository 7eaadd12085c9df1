#pragma once
// The car chase's zombies: the template object whose copies run at the car
// (`zomb` of the mission controller), and the story's crowd placed along the road.
#include <vector>

#include "platform/core/Scene.h"

namespace ob::game {

// An inactive scene object under `parent`; its copies (and the story's crowd)
// chase `car`. Each copy is a walker in one of four looks.
GameObject& makeCarZombieTemplate(Scene& scene, GameObject& car, GameObject* parent);

// Copies of the template at `places` under `holder`, active.
void placeCarZombies(Scene& scene, const GameObject& zombieTemplate, GameObject& holder,
                     const std::vector<Vec3>& places);

}  // namespace ob::game
