#include "game/missions/base/StartCoverCard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace ob::game {

void StartCoverCard::lateUpdate() {
    const auto* cover = gameObject().getComponent<ui::Image>();
    if (!card) return;
    // The cover's fade lowers its opacity, then disables the image. The card is
    // gone by the time the cover is half way, so white letters never hang over
    // the mission in a cover the dialogue's pause has frozen part way.
    const float opacity = cover && cover->enabled() ? cover->color.a : 0.0f;
    card->alpha = std::clamp((opacity - kGoneAt) / (1 - kGoneAt), 0.0f, 1.0f);
}

}  // namespace ob::game
