#include "game/missions/training/TutorialControlUse.h"

#include <cmath>

#include "game/missions/training/tutorial.h"
#include "platform/core/Engine.h"

namespace ob::game {

void TutorialControlUse::onPointerDrag(const PointerEvent&) {
    used();
}

void TutorialControlUse::update() {
    if (reported_) return;
    const Input& in = engine().input();
    for (const std::string& axis : deviceAxes)
        if (std::abs(in.axis(axis)) > deviceThreshold) used();
}

void TutorialControlUse::used() {
    // The tutorial ignores repeats; reporting once keeps the log and the frame quiet.
    if (reported_ || !target) return;
    reported_ = true;
    target->tut1done(stick);
}

}  // namespace ob::game
