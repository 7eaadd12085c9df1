#pragma once
// A choice among text options: a click or Submit opens the option list over the
// canvas; picking an option sets the value and closes it. A press outside the
// list closes it unchanged.
#include <string>
#include <vector>

#include "platform/core/EventHub.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ob::ui {

class Button;

class Dropdown : public Selectable {
  public:
    Ref<Text> captionText;  // shows the chosen option
    EventHub<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);

    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The option buttons of the open list (empty when closed).
    std::vector<Button*> optionButtons() const;

    void onPointerClick(const PointerEvent&) override;
    void onSubmit() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void refreshCaption();
    void set(int v, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<GameObject> list_;  // blocker + list, under the canvas root while open
    std::vector<Ref<Button>> items_;
};

}  // namespace ob::ui
