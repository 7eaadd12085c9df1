#pragma once
// An on / off switch: a click or Submit flips it; its mark shows while on.
#include "platform/core/EventHub.h"
#include "platform/ui/Selectable.h"

namespace ob::ui {

class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;  // the check mark, enabled while on
    EventHub<bool> onValueChanged;

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onEnable() override;
    void onPointerClick(const PointerEvent&) override;
    void onSubmit() override;

  private:
    void updateMark();
    bool on_ = true;
};

}  // namespace ob::ui
