#pragma once
// The menus' screen cover: it lifts from black when a screen opens, and darkens
// over the screen while the scene switch plays the animator's "fadeout", so a
// scene never snaps in or out. While it darkens it takes every touch, so a
// second tap cannot start a second switch.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace ob::game {

class ScreenFade : public Component {
  public:
    Ref<ui::Image> cover;
    Ref<Animator> fade;

    static constexpr float kRevealSeconds = 0.6f;   // real time, from black to clear
    static constexpr float kFadeOutSeconds = 1.0f;  // inside the switch's 1.1 s

    // A cover canvas over everything else in `scene`; its animator drives the switch.
    static ScreenFade& build(Scene& scene);

    void update() override;

  private:
    float revealed_ = 0;  // seconds since the screen opened
};

}  // namespace ob::game
