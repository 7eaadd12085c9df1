/*
 * Puts time back to normal on closing, which controlsSet::update() takes as the end of its own
 * pause.
 */
#include "game/stage/settingOtherControl.h"

#include "platform/core/Time.h"

namespace ob::game {

void settingOtherControl::closedInMission() {
    Time::setTimeScale(1);
}

}  // namespace ob::game
