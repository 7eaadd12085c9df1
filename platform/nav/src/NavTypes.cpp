/*
 * Measures a path as the sum of its straight legs; an empty one gives zero.
 */
#include "platform/nav/NavTypes.h"

namespace ob {

float NavPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

}  // namespace ob
