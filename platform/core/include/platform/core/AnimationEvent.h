#pragma once
// An event an animator fires when a state passes one of its marks.
#include <string>

namespace ob {

struct AnimationEvent {
    std::string name;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

}  // namespace ob
