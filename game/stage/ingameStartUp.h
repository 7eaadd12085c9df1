#pragma once
// The cover over a mission's first moments: it holds 1.5 s of game time, then fades
// out. At scene start two fades run side by side (enable and start), so the cover
// goes in 0.75 s; a later enabling fades it in 1.5 s.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace ob::game {

class ingameStartUp : public Component {
  public:
    Ref<ui::Image> thisimg;  // the image on this object, found when a fade starts

    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.5f;

    void onEnable() override;
    void start() override;

  private:
    Sequence fade();
};

}  // namespace ob::game
