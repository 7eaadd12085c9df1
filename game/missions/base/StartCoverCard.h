#pragma once
// The mission's title card on the start cover: it shows as long as the cover
// does and fades out in the first half of its fade.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace ob::game {

class StartCoverCard : public Component {
  public:
    Ref<ui::CanvasGroup> card;  // the card's texts, below the cover image

    static constexpr float kGoneAt = 0.5f;  // the cover's opacity at which the card is gone

    void lateUpdate() override;
};

}  // namespace ob::game
