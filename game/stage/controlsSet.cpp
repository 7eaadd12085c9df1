#include "game/stage/controlsSet.h"

#include "game/stage/MenuSprites.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace ob::game {
ui::Canvas* controlsSet::controlsCanvas() {
    return gameObject().getComponent<ui::Canvas>();
}

void controlsSet::pause() {
    if (pausedHere_ || Time::timeScale() != 1) {
        bool resume = pausedHere_;
        pausedHere_ = false;
        if (resume) {
            Time::setTimeScale(1);
            return;
        }
        // Held still by someone else: show the screen, leave the time to its holder.
    } else {
        Time::setTimeScale(0);
        pausedHere_ = true;
    }
    if (menu) menu->setActive(true);
    if (ui::Canvas* canvas = controlsCanvas()) canvas->setEnabled(false);
}

void controlsSet::update() {
    // A time scale put back to 1 by someone else (the settings screen's close)
    // ends this toggle's pause too.
    if (pausedHere_ && Time::timeScale() == 1) pausedHere_ = false;
    if (pauseIcon)
        pauseIcon->sprite.image =
            Time::timeScale() == 0 ? sprites::playTriangle() : sprites::pauseBars();

    ui::Canvas* canvas = controlsCanvas();
    bool escape = engine().input().key("escape");
    if (escape && !escapeHeld_ && canvas && canvas->enabled()) pause();
    escapeHeld_ = escape;
}

}  // namespace ob::game
