#include "platform/ui/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ob::ui {

void Spinner::update() {
    // Game time: a paused game stops the rotors with everything else.
    Vec3 step = speed * Time::deltaTime();
    if (step != Vec3{0}) transform().rotate(step);
}

}  // namespace ob::ui
