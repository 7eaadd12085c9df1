/*
 * Fades a cover image out and disables it, started from both the enable and the start callback.
 */
#include "game/stage/ingameStartUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ob::game {

void ingameStartUp::onEnable() {
    startSequence("fade", fade());
}

void ingameStartUp::start() {
    startSequence("fade", fade());
}

Sequence ingameStartUp::fade() {
    thisimg = gameObject().getComponent<ui::Image>();
    co_await wait(kHoldSeconds);
    while (thisimg) {
        if (thisimg->color.a <= 0) {
            thisimg->setEnabled(false);
            break;
        }
        // Alpha is tested before it is lowered, so a lone fade disables the image one frame after
        // reaching zero.
        thisimg->setAlpha(thisimg->color.a - Time::deltaTime() / kFadeSeconds);
        co_await nextFrame();
    }
}

}  // namespace ob::game
