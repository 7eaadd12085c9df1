#pragma once
// Relays a trigger to scene-bound events: EnterEvent when an object tagged `Tag`
// enters, ExitEvent when it leaves.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventHub.h"

namespace ob::game {

class TriggerEventScript : public Component {
  public:
    std::string Tag = "Player";
    EventHub<> EnterEvent;
    EventHub<> ExitEvent;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ob::game
