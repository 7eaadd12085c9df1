#pragma once
// The developer screen's purchase sandbox controls: the outcome every accepted
// purchase gets (it completes, or fails with one of the service's reasons) and a
// restore of what is owned, so the shop's success, failure and restore paths can be
// tried by hand as the advertising buttons beside them try the advertisements.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace ob::game {

class PurchaseTesting : public Component {
  public:
    Ref<ui::Text> outcome;  // "Purchases complete" or "Purchases fail: REASON"

    // Button: the next outcome, through the service's reasons in order and back to
    // completing.
    void nextOutcome();
    // Button: the service reports every owned item again.
    void restore();

    // Shows the outcome the service starts with (the environment may have set one).
    void start() override;

  private:
    void show();
};

}  // namespace ob::game
