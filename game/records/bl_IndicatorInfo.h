#pragma once
// One source of damage for the damage-direction indicator (bl_DamageDelegate::OnIndicator).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Object.h"

namespace ob {
class GameObject;
}

namespace ob::game {

struct bl_IndicatorInfo {
    bl_IndicatorInfo() = default;
    explicit bl_IndicatorInfo(const glm::vec3& direction) : Direction(direction) {}

    glm::vec3 Direction{0, 0, 0};  // world position of the source
    glm::vec4 Color{1, 1, 1, 0};   // arrow tint, RGBA
    Ref<GameObject> Sender;        // the source: one arrow per sender
    glm::vec2 Size{0, 0};          // arrow size
    bool ShowDistance = false;     // show the distance to the source
    float TimeToShow = 7;          // seconds the arrow stays after the last hit
    float PivotSize = 20;          // distance of the arrow from the screen centre
};

}  // namespace ob::game
