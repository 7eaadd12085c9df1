#pragma once
// What the advertising sandbox and the purchase service put on screen: the
// full-screen test advertisement with its countdown and close button, test
// banners at their corners, and the purchase confirmation dialog.
//
// One overlay lives in the scene that survives loads, on a canvas above every
// other, so an advertisement shown from any screen covers it. It runs in real
// time: advertisements often show while the game is paused.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace ob::ui {
class Text;
class ModalDialog;
}  // namespace ob::ui

namespace ob::game {

class ServiceOverlay : public Component {
  public:
    // Builds the overlay's canvas in the persistent scene (once per engine).
    static ServiceOverlay& install(Engine& engine);

    void update() override;

  private:
    void build();
    void showAdvertisement();
    void showBanners();
    void showPurchaseConfirmation();
    void finishConfirmation(bool accept);

    Ref<GameObject> adCover_;
    Ref<ui::Text> adCountdown_;
    Ref<GameObject> bannerRoot_;
    Ref<ui::ModalDialog> purchaseDialog_;
    bool confirmationOpen_ = false;
    std::string shownBanners_;  // what the banner strips show now, to rebuild only on change
};

}  // namespace ob::game
