#pragma once
// The player's two weapon slots, on the player object next to the movement
// script. At creation it makes every gun the mission may use (hidden but the
// first), switches between the slots with a timed change, puts a bought gun in
// a slot, refills ammunition, passes settings changes on to the guns and takes
// the gun away when the player dies.
#include <array>
#include <string>
#include <vector>

#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class Animator;
class AudioSource;
class Camera;
}  // namespace ob
namespace ob::ui {
class Text;
}

namespace ob::game {

class GunScript;
class PlayerMovementScript;

// Entry i + 9 of a mission's gun list names the same template as entry i, so a
// second copy of one gun can sit in the other slot.
inline constexpr int kDuplicateGunOffset = 9;

class GunInventory : public Component, public PlayerWeapons {
  public:
    std::vector<std::string> gunsIHave;     // gun templates; entry 0 is the starting gun
    std::vector<Ref<GameObject>> guntemps;  // one created gun per entry, same order
    std::array<Ref<GameObject>, 2> guns;    // the two slots; slot 1 empty until a purchase
    int currentGunCounter = 0;
    Ref<GameObject> currentGun;
    Ref<Animator> currentHAndsAnimator;
    bool canchange = true;  // false while a change runs
    bool silencer = false;
    Ref<ui::Text> bulletbag, bulletgun, curgname;
    Ref<Camera> secondcam;
    Ref<PlayerMovementScript> playerMovement;
    Ref<AudioSource> weaponChanging;
    Ref<GameObject> uiall, gamovrui;

    // ---- operations (PlayerWeapons) ----
    void Change_Weapon() override;
    void gunChange(int index) override;
    void refillammo() override;
    void gunvibration() override;
    void DeadMethod() override;
    void refillCurrentGun() override;
    void changedy() override;
    float reloadProgress() const override;
    void AssignHandsAnimator(GameObject& gun);

    // The created gun's GunScript (nullptr for a missing gun).
    static GunScript* gunOf(const Ref<GameObject>& gun);

    void awake() override;
    void update() override;

  private:
    void createGuns();
    void showCurrentOnHud();
    Sequence Spawn(int slot);
    GameObject* createdGun(int index) const;

    bool purchaseWaiting_ = false;  // a bought gun waits for a change to end
    bool refillOnArrival_ = false;  // ... and its refill waits with it
};

// The default mission list: the nine shop guns in shop order, then their
// second copies at the duplicate offset.
std::vector<std::string> arsenalGunList();

}  // namespace ob::game
