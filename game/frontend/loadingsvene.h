#pragma once
// The loading scene's controller: loads the mission whose build index "curlvl"
// holds, shows tips (with a next-tip button) over cross-fading pictures and a
// progress bar, and lets the mission in one second of real time after loading
// reached 0.9, so the last picture and tip can be seen even on a fast device.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ob::game {

class loadingsvene : public Component {
  public:
    // Scene references.
    std::vector<Ref<ui::Image>> imgs;  // background pictures
    std::vector<std::string> hints;    // tips
    Ref<ui::Text> hinttext;
    Ref<ui::Slider> slid;

    // State.
    std::shared_ptr<AsyncLoad> async;
    int pre = 0;
    int cur = 0;
    int hint = 0;

    static constexpr float kHeldProgress = 0.8999f;         // above this the load waits to activate
    static constexpr float kActivationDelaySeconds = 1.0f;  // real time

    // The next-tip button.
    void ChangeHint();

    void start() override;

  private:
    Sequence pictures();
    Sequence progress();
    Sequence backToMenu();
    void showHint();
};

}  // namespace ob::game
