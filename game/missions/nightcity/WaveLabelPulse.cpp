/*
 * Turns the progress of the Animation on its own object into the size and colour of the Text
 * beside it, after each frame's updates.
 */
#include "game/missions/nightcity/WaveLabelPulse.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

void WaveLabelPulse::start() {
    clip_ = gameObject().getComponent<Animation>();
    text_ = gameObject().getComponent<ui::Text>();
}

void WaveLabelPulse::lateUpdate() {
    if (!clip_ || !text_) return;
    // One smooth swell over the clip: 0 at both ends, 1 halfway.
    float swell = clip_->isPlaying() ? std::sin(clip_->normalizedTime() * 3.14159265f) : 0.0f;
    // Halfway the swell is 1, giving 1 + 0.7 = 1.7; a stopped clip gives 0, so size and colour
    // return to rest.
    float scale = 1 + (kPeakScale - 1) * swell;
    transform().setLocalScale({scale, scale, 1});
    Vec4 white = ui::theme::kText;
    Vec4 amber = ui::theme::kAccent;
    text_->color = white + (amber - white) * swell;
}

}  // namespace ob::game
