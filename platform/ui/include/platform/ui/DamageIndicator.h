#pragma once
// The damage-direction indicator: for each sender that hurt the player, an arrow
// around the screen centre pointing toward it, relative to where the viewer
// faces (straight up = ahead, right = to the right). A new hit from the same
// sender refreshes its arrow; an arrow stays for its display time after the last
// hit, then fades out. Times are real seconds (it keeps fading while paused).
//
// Put it on a rectangle that fills the HUD canvas; arrows are built as its
// children. While a sender exists its arrow follows it; once it is gone the
// arrow keeps pointing at the last hit's position.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace ob::ui {

class Text;

// One report of damage from a source.
struct IndicatorInfo {
    Vec3 direction{0};       // world position of the source at the hit
    Vec4 color{1, 1, 1, 0};  // arrow tint; its alpha is ignored, the fade drives opacity
    Ref<GameObject> sender;  // one arrow per sender; empty senders share one arrow
    Vec2 size{0};            // canvas units; zero: the indicator's arrowSize
    bool showDistance = false;
    float timeToShow = 7;  // seconds the arrow stays after the last hit
    float pivotSize = 20;  // canvas units from the screen centre to the arrow's inner end
};

class DamageIndicator : public Component {
  public:
    Ref<GameObject> viewer;  // the player (or its camera): position and facing
    Sprite arrowSprite;      // unset: a plain arrow drawn in code
    Vec2 arrowSize{60, 90};
    float fadeDuration = 0.5f;  // seconds of fading after the display time

    void show(const IndicatorInfo& info);

    struct Arrow {
        Ref<GameObject> sender;
        Vec3 lastPosition{0};
        float remaining = 0;  // display plus fade seconds left
        float angle = 0;      // degrees clockwise from ahead
        bool showDistance = false;
        bool hadSender = false;
        float pivotSize = 20;
        Vec4 color{1};
        Ref<Image> image;
        Ref<Text> distance;
    };
    const std::vector<Arrow>& arrows() const { return arrows_; }
    const Arrow* arrowFor(const GameObject* sender) const;

    void update() override;
    void onDisable() override;

  private:
    void place(Arrow& a);
    float angleTo(Vec3 position) const;
    std::vector<Arrow> arrows_;
    bool warnedNoViewer_ = false;
};

}  // namespace ob::ui
