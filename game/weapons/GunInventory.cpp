#include "game/weapons/GunInventory.h"

#include "game/player/PlayerMovementScript.h"
#include "game/records/Defaults.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponTexts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {
constexpr float kLowerGunTime = 0.8f;  // seconds the old gun takes to go down
constexpr float kRaiseGunTime = 0.2f;  // seconds the new one takes to come up
}  // namespace

// The list is walked twice in full, so with nine names entry 3 and entry 12 name the same gun.
// kDuplicateGunOffset must stay equal to the number of names, or lookups of the second copy land
// on another gun.
std::vector<std::string> arsenalGunList() {
    std::vector<std::string> list;
    for (int copy = 0; copy < 2; ++copy)
        for (std::string_view name : shopGunNames)
            list.push_back(std::string(kGunTemplatePrefix) + std::string(name));
    return list;
}

// An empty reference and an object without the script both give nullptr, so callers need one
// check.
GunScript* GunInventory::gunOf(const Ref<GameObject>& gun) {
    return gun ? gun->getComponent<GunScript>() : nullptr;
}

float GunInventory::reloadProgress() const {
    const GunScript* gun = gunOf(currentGun);
    return gun ? gun->reloadProgress() : -1;
}

// Gives nullptr both for an index outside the list and for an entry whose template could not be
// created.
GameObject* GunInventory::createdGun(int index) const {
    if (index < 0 || index >= static_cast<int>(guntemps.size())) return nullptr;
    return guntemps[index].get();
}

void GunInventory::awake() {
    playerMovement = gameObject().getComponent<PlayerMovementScript>();
    if (GameObject* scopeCam = engine().findWithTag("SecondCamera"))
        secondcam = scopeCam->getComponent<Camera>();
    guns = {};
    guntemps.assign(gunsIHave.size(), nullptr);
    // Has to come before the code below, which reads entry 0 without a further check.
    if (gunsIHave.empty()) {
        log::warning("GunInventory", "No guns in the inventory");
        return;
    }
    createGuns();
    guns[0] = guntemps[0];
    currentGun = guns[0];
    GunScript* gun = gunOf(currentGun);
    if (!gun) {
        log::warning("GunInventory", "Missing starting gun " + gunsIHave[0] + ".");
        return;
    }
    currentHAndsAnimator = gun->handsAnimator;
    if (secondcam) secondcam->nearClipPlane = gun->near;
    gun->setpos();
    showCurrentOnHud();
    silencer = gun->silencer;
}

void GunInventory::createGuns() {
    for (std::size_t j = 0; j < gunsIHave.size(); ++j) {
        GameObject* copy = engine().instantiate(gunsIHave[j]);
        // Stored even when null, so positions in guntemps keep matching those in gunsIHave.
        guntemps[j] = copy;
        if (!copy) continue;  // the engine has logged the unknown template
        if (GunScript* gun = copy->getComponent<GunScript>()) {
            gun->bulletbag = bulletbag;
            gun->bulletgun = bulletgun;
        }
        if (j > 0) copy->setActive(false);
    }
}

void GunInventory::showCurrentOnHud() {
    GunScript* gun = gunOf(currentGun);
    if (!gun) return;
    if (curgname) curgname->text = gunDisplayName(currentGun->name());
    if (bulletgun) bulletgun->text = ammoText(gun->bulletsInTheGun);
    if (bulletbag) bulletbag->text = ammoText(gun->bulletsIHave);
    gun->checkcrossHair();
}

void GunInventory::update() {
    if (engine().input().buttonDown(device_input::kChange)) Change_Weapon();
}

void GunInventory::Change_Weapon() {
    if (!canchange) return;
    if (!guns[1]) {
        // One gun only: the refusal sound.
        if (playerMovement && playerMovement->_hitSound) playerMovement->_hitSound->play();
        return;
    }
    // Remembered before the index flips, because the gun being put away must stop shooting below.
    const int leaving = currentGunCounter;
    currentGunCounter = 1 - currentGunCounter;
    startSequence("Spawn", Spawn(currentGunCounter));
    canchange = false;
    if (GunScript* old = gunOf(guns[leaving])) old->canshoot = false;
}

// Expects currentGunCounter to name the slot already. The old gun is hidden only after the
// lowering time, and the new one can shoot only after the raising time.
Sequence GunInventory::Spawn(int slot) {
    if (weaponChanging)
        weaponChanging->play();
    else
        log::warning("GunInventory", "Missing Weapon Changing music clip.");
    if (currentHAndsAnimator) currentHAndsAnimator->setBool("changingWeapon", true);
    co_await wait(kLowerGunTime);

    // With two slots this gives 1 for slot 0 and 0 for slot 1.
    const int other = slot == 0 ? static_cast<int>(guns.size()) - 1 : slot - 1;
    if (guns[other]) guns[other]->setActive(false);
    GunScript* gun = gunOf(guns[slot]);
    if (gun) gun->setpos();
    currentGun = guns[slot];
    if (currentGun) {
        // Pitch follows the second camera and yaw the player, so the gun comes up facing the
        // current view; without that camera the pitch is 0.
        const float pitch = secondcam ? secondcam->transform().eulerAngles().x : 0.0f;
        currentGun->transform().setEulerAngles({pitch, transform().eulerAngles().y, 0});
    }
    co_await endOfFrame();

    if (gun) {
        gun->setpos();
        // Held back until it is fully up, even when it was never switched away from.
        gun->canshoot = false;
    }
    if (currentGun) {
        currentGun->setActive(true);
        // Must precede clearing the flag below, which is meant for the new gun's hands and not the
        // old ones.
        AssignHandsAnimator(*currentGun);
    }
    // The drawn gun's hands start from their idle pose.
    if (currentHAndsAnimator) currentHAndsAnimator->setBool("changingWeapon", false);
    if (gun) silencer = gun->silencer;
    co_await wait(kRaiseGunTime);

    // Also releases any purchase waiting in gunChange.
    canchange = true;
    if (gun) {
        gun->canshoot = true;
        if (secondcam) secondcam->nearClipPlane = gun->near;
    }
    showCurrentOnHud();
}

void GunInventory::gunChange(int index) {
    GameObject* bought = createdGun(index);
    if (!bought || index >= kDuplicateGunOffset) {
        log::warning("GunInventory", "No gun " + std::to_string(index) + " in the inventory.");
        return;
    }
    if (!canchange) {
        // A gun bought while the hands are changing is put in once they are done,
        // so the paid gun is never lost and no slot is left half-changed.
        purchaseWaiting_ = true;
        startSequence("gunChange", [](GunInventory& self, int i) -> Sequence {
            co_await waitUntil([&self] { return self.canchange; });
            self.purchaseWaiting_ = false;
            self.gunChange(i);
            if (self.refillOnArrival_) {
                self.refillOnArrival_ = false;
                self.refillCurrentGun();
            }
        }(*this, index));
        return;
    }
    if (!guns[1]) {
        // Slot 0 holds the first copy of gun 0; buying it gives the second copy.
        GameObject* second = index == 0 ? createdGun(kDuplicateGunOffset) : bought;
        if (!second) {
            log::warning("GunInventory", "No second copy of gun 0 in the inventory.");
            return;
        }
        guns[1] = second;
    } else {
        const int other = 1 - currentGunCounter;
        GameObject* otherGun = guns[other].get();
        GameObject* copy = bought;
        // A gun already in the other slot: take the copy that is not the one there.
        if (otherGun && otherGun->name() == bought->name()) {
            GameObject* second = createdGun(index + kDuplicateGunOffset);
            copy = otherGun == bought ? second : bought;
            if (!copy) {
                log::warning("GunInventory", "No second copy of gun " + std::to_string(index) +
                                                 " in the inventory.");
                return;
            }
        }
        if (guns[currentGunCounter]) guns[currentGunCounter]->setActive(false);
        guns[currentGunCounter] = copy;
        currentGunCounter = other;
    }
    Change_Weapon();
}

void GunInventory::refillammo() {
    for (const Ref<GameObject>& slot : guns)
        if (GunScript* gun = gunOf(slot)) gun->refillammo();
    showCurrentOnHud();
}

// The purchase's refill belongs to the bought gun. Its change may still be
// lowering the old gun (currentGun changes only after 0.8 s), so the slot being
// switched to is the one refilled; a purchase still waiting for the hands
// refills once its gun is in.
void GunInventory::refillCurrentGun() {
    if (purchaseWaiting_) {
        refillOnArrival_ = true;
        return;
    }
    if (GunScript* gun = gunOf(guns[currentGunCounter])) gun->refillammo();
}

// Goes through every created gun, not just the two slots, so one bought later already has the
// setting.
void GunInventory::gunvibration() {
    for (const Ref<GameObject>& g : guntemps)
        if (GunScript* gun = gunOf(g)) gun->recheckVibration();
}

void GunInventory::changedy() {
    if (!playerMovement) return;
    for (const Ref<GameObject>& g : guntemps)
        if (GunScript* gun = gunOf(g)) gun->dynamic = playerMovement->usingdynamic;
}

void GunInventory::DeadMethod() {
    if (uiall) uiall->setActive(false);
    if (gamovrui) gamovrui->setActive(true);
    if (currentGun) engine().destroy(*currentGun);
}

void GunInventory::AssignHandsAnimator(GameObject& gun) {
    // A name without "Gun" leaves the previous animator in place.
    if (gun.name().find("Gun") == std::string::npos) return;
    if (GunScript* g = gun.getComponent<GunScript>(); g && g->handsAnimator)
        currentHAndsAnimator = g->handsAnimator;
    else
        currentHAndsAnimator = gun.getComponentInChildren<Animator>(true);
}

}  // namespace ob::game
