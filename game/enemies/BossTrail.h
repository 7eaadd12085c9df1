#pragma once
// The boss's glowing trail: a ribbon through the places the boss passed in the
// last fraction of a second, and embers shed along it. It lives outside the
// boss's hierarchy (so a warp leaves a streak from where the boss was to where
// it landed) and follows its `target`; showing it again starts a fresh ribbon.
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {
class LineRenderer;
}

namespace ob::game {

class BossTrail : public Component {
  public:
    Ref<GameObject> target;   // the boss
    float height = 1.2f;      // metres above the target's origin the ribbon runs
    float span = 0.6f;        // seconds of path the ribbon shows
    float sampleGap = 0.05f;  // seconds between ribbon points

    void onEnable() override;
    void update() override;

  private:
    struct Mark {
        Vec3 position;
        double time;
    };
    std::deque<Mark> marks_;
    Ref<LineRenderer> line_;
};

}  // namespace ob::game
