#pragma once
// The wave label's motion: while the label's one clip plays, the number swells
// in amber and settles back to white, so a new wave never arrives unnoticed.
#include "platform/core/Component.h"

namespace ob {
class Animation;
namespace ui {
class Text;
}
}  // namespace ob

namespace ob::game {

class WaveLabelPulse : public Component {
  public:
    static constexpr float kPeakScale = 1.7f;  // times the resting size, mid-clip

    void start() override;
    void lateUpdate() override;

  private:
    Ref<Animation> clip_;
    Ref<ui::Text> text_;
};

}  // namespace ob::game
