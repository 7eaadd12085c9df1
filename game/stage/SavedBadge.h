#pragma once
// The settings screens' "Saved" confirmation: a label that shows when its
// animator plays "saved" and fades out over the state's length (real time, so
// it also shows on a paused game's screen).
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace ob::game {

class SavedBadge : public Component {
  public:
    Ref<ui::Text> label;
    Ref<Animator> animator;

    static constexpr float kShownSeconds = 1.6f;

    // A "Saved" label at `position` in `parent`, hidden until its animator plays "saved".
    static SavedBadge& build(GameObject& parent, Vec2 position);

    void update() override;
};

}  // namespace ob::game
