#pragma once
// The weapon roulette: for 980 gold it spins through the weapon icons, slowing
// down, and then offers the gun of the last icon drawn for 9 s of game time. The
// player takes it through the action button; an offer left lapses and the gold
// stays spent.
//
// Icon i and display gun i stand for weapon i of the player's weapon list.
#include <vector>

#include "game/player/PlayerContracts.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

namespace ob {
class Animation;
class AudioSource;
class MeshRenderer;
}  // namespace ob

namespace ob::game {

class PlayerMovementScript;

class GunMachine : public Component, public GunRoulettePurchase {
  public:
    // ---- settings ----
    float tim = 4;                          // spin length, seconds of the spin clock
    Ref<Animation> gear;                    // plays when the spin starts
    Ref<Animation> gunHolder;               // plays when a gun is offered
    Ref<MeshRenderer> img;                  // the icon display, hidden while idle
    Ref<MeshRenderer> background;           // the strip behind the icon
    std::vector<SharedMesh> sprites;        // one icon per weapon
    std::vector<SharedMaterial> bgsprites;  // strip looks; entry 0 is the idle one
    std::vector<Ref<GameObject>> guns;      // one display gun per weapon, hidden
    Ref<AudioSource> ads;
    AudioClipPtr gearaud, spinaud;

    // ---- state ----
    int r = 0;                         // the weapon drawn
    bool canretry = true;              // idle: a spin may be bought
    bool switchgun = false;            // a gun is on offer
    Ref<PlayerMovementScript> script;  // the visiting player

    static constexpr const char* kPrompt = "to get random weapon [coin 980]";
    static constexpr double kGearWindUp = 0.98;  // real seconds between the gear and the spin
    static constexpr double kOfferTime = 9;      // game seconds a drawn gun waits to be taken

    // The spin, started by name as "Go".
    Sequence Go();
    // The offered gun was taken: back to idle, the expiry cancelled.
    void ChangedGun() override;

    // ---- GunRoulettePurchase ----
    bool canRetry() const override { return canretry; }
    bool offersGun() const override { return switchgun; }
    int offeredGun() const override { return r; }
    void spin() override;

    // ---- engine callbacks ----
    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void drawIcon(int& backgroundIndex);
    void showBackground(int index);
    void showGun(int index, bool shown);
    void showIcon(bool shown);
    void resetToIdle();
    int weaponCount() const;
    // Seconds between icons at spin clock `t`: the wheel slows down.
    static double stepAfter(double t, double step);
};

}  // namespace ob::game
