#pragma once
// Lets a player who holds no gun still strike: the melee button, the device
// "Melee" button or a press of the fire control throws a punch through the
// player's melee rays. Guns run their own melee; while one is held this stays
// quiet. On the player object, next to the movement script.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob::game {

class PlayerMovementScript;

class BareHandsMelee : public Component {
  public:
    float cooldown = 0.6f;  // seconds between punches (game time)

    void awake() override;
    void update() override;

  private:
    bool holdsGun() const;
    bool strikePressed();
    Ref<PlayerMovementScript> player_;
    double nextStrikeAt_ = 0;
    bool fireHeld_ = false;
};

}  // namespace ob::game
