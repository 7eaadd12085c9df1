/*
 * Casts a ray each frame and fits the dot and beam, found or assigned beforehand, to its result.
 */
#include "game/weapons/lazer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace ob::game {

void lazer::awake() {
    line = gameObject().getComponent<LineRenderer>();
}

void lazer::update() {
    const Vec3 from = transform().position();
    if (Physics::raycast(from, transform().forward(), hit, kLaserReach, mask)) {
        if (point) {
            point->setActive(true);
            point->transform().setPosition(hit.point);
        }
        if (line) {
            // Index 1 must exist before it is set. The end point is local, so the distance goes
            // straight into z.
            if (line->points.size() < 2) line->points.resize(2, Vec3{0});
            line->setPosition(1, Vec3{0, 0, glm::distance(from, hit.point)});
        }
    } else if (point) {
        point->setActive(false);
    }
}

}  // namespace ob::game
