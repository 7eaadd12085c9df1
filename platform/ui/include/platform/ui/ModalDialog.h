#pragma once
// A modal dialog box: a title, a message and a row of buttons over a dimmed,
// input-blocking backdrop. Nothing below it takes a finger while it is open,
// and gamepad navigation stays inside it.
//
// create() builds the standard look under a canvas; show() fills it in and
// opens it. A choice's button closes the dialog (unless told not to) and then
// runs the choice's action, so an action may open the dialog again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob::ui {

class Button;
class Text;

class ModalDialog : public Component {
  public:
    struct Choice {
        std::string label;
        std::function<void()> action;
        bool closes = true;
    };

    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<GameObject> buttonRow;  // buttons are built here, centred in a row
    Vec2 buttonSize{320, 100};  // canvas units
    float buttonSpacing = 40;
    EventHub<> onClosed;

    // A closed dialog under `canvasRoot` (a canvas object), `panelSize` canvas units.
    static ModalDialog& create(GameObject& canvasRoot, std::string name = "Dialog",
                               Vec2 panelSize = {1100, 560});

    void show(std::string title, std::string message, std::vector<Choice> choices);
    void close();
    bool isOpen() const;
    std::vector<Button*> buttons() const;

    void onDisable() override;

  private:
    void clearButtons();
    std::vector<Ref<Button>> buttons_;
    bool open_ = false;
};

}  // namespace ob::ui
