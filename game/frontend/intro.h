#pragma once
// The boot scene's controller: sets up the save store, the advertising networks
// and the purchase service, loads the main menu in the background and plays the
// title effect: the neon title flickers with a hum until a gunshot puts it out. After a
// first touch, every touch fires a shot at the touched point and cuts the flicker
// short.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace ob::game {

class intro : public Component {
  public:
    // Scene references.
    Ref<GameObject> main;         // the title light that flickers
    Ref<GameObject> oth;          // carries the light's glowing material
    Ref<GameObject> bullet;       // the bullet impact shown at the end; copied per touch shot
    Ref<GameObject> bulletsound;  // the gunshot's audio source

    // State.
    std::shared_ptr<AsyncLoad> asy;  // the background load of the main menu
    SharedMaterial mt;
    bool shot = false;   // the player has fired a touch shot
    bool first = false;  // a first touch has happened

    // Seconds of flicker after which the shot comes on its own.
    static constexpr float kFlickerSeconds = 2.6f;

    // The purchase service restored the ad removal.
    void restoreadfree();

    void start() override;
    void onPointerDown(const PointerEvent& e) override;

  private:
    Sequence flicker();
    void setLight(bool on);
    void touchShot(Vec2 screenPoint);
};

}  // namespace ob::game
