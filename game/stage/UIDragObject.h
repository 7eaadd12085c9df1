#pragma once
// One image of the layout editor: the kit's draggable element on the same object
// moves it, and a press selects it in the settings screen it belongs to (the full
// one when both are found).
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace ob::game {

class settingMenu;
class settingOtherControl;

class UIDragObject : public Component {
  public:
    Ref<ui::Image> img;     // its own image
    Ref<settingMenu> sett;  // the screen above it, either may be absent
    Ref<settingOtherControl> sett2;

    void awake() override;
    void onPointerDown(const PointerEvent& e) override;

  private:
    void findScreens();
};

}  // namespace ob::game
