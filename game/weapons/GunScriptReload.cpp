// GunScript: reload and the melee blow.
#include <algorithm>

#include "game/player/PlayerMovementScript.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponTexts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {
constexpr float kDryReloadPause = 0.15f;  // seconds after the dry click
constexpr float kReloadSettle = 0.15f;    // seconds from the transfer to the end
constexpr float kReloadLead = 0.3f;       // seconds before the magazine goes in
constexpr float kRocketShowDelay = 0.2f;  // the launcher shows the next rocket this late
constexpr float kTransferOffset = 0.5f;   // subtracted from reloadChangeBulletsTime
constexpr float kMeleeWindUp = 0.1f;      // seconds before the blow lands
constexpr float kMeleeSwing = 0.2f;       // seconds the blow's bool stays on after it lands
constexpr float kMeleeRecover = 0.7f;     // seconds before the next blow may start
}  // namespace

Sequence GunScript::Reload_Animation() {
    aiming = false;
    if (bulletsIHave <= 0) {
        if (shootempty && EmptyReloadSound) shootempty->playOneShot(EmptyReloadSound);
        co_await wait(kDryReloadPause);
    } else {
        setForegripHold(false);
        if (bulletsInTheGun < amountOfBulletsPerLoad && !reloading) {
            if (!reloadSound_source)
                log::warning("GunScript", "'Reload Sound Source' missing.");
            else if (!reloadSound_source->isPlaying())
                reloadSound_source->play();
            if (handsAnimator) handsAnimator->setBool("reloading", true);
            reloadStartedAt = Time::time();
            reloadLength = magazineChangeSeconds();
            if (scope == scopetype::rpg) {
                co_await wait(kRocketShowDelay);
                if (bulletparticleObj) bulletparticleObj->setActive(true);
            }
            co_await wait(kReloadLead);
            co_await wait(std::max(0.0f, reloadChangeBulletsTime - kTransferOffset));
            if (meeleAttack) {
                // A blow cut the reload short: the magazine never went in.
                if (reloadSound_source) reloadSound_source->stop();
            } else {
                float n = std::min(amountOfBulletsPerLoad - bulletsInTheGun, bulletsIHave);
                n = std::max(n, 0.0f);
                bulletsInTheGun += n;
                bulletsIHave -= n;
            }
        }
        setForegripHold(true);
        co_await wait(kReloadSettle);
    }
    if (handsAnimator) handsAnimator->setBool("reloading", false);
    reloadStartedAt = -1;
    if (bulletbag) bulletbag->text = ammoText(bulletsIHave);
    showMagazine();
}

float GunScript::magazineChangeSeconds() const {
    return (scope == scopetype::rpg ? kRocketShowDelay : 0) + kReloadLead +
           std::max(0.0f, reloadChangeBulletsTime - kTransferOffset) + kReloadSettle;
}

float GunScript::reloadProgress() const {
    // A change cut off from outside (a gun swap, the player's death) stops its sequence.
    if (reloadStartedAt < 0 || reloadLength <= 0 || !isSequenceRunning(kReloadSequence)) return -1;
    return std::clamp(static_cast<float>(Time::time() - reloadStartedAt) / reloadLength, 0.0f,
                      1.0f);
}

// While the magazine is out the left hand leaves the foregrip.
void GunScript::setForegripHold(bool on) {
    if (!foregripobj || !foregrip) return;
    if (iK) iK->setEnabled(on);
    if (handsAnimator && handsAnimator->layerCount() > 1)
        handsAnimator->setLayerWeight(1, on ? 1.0f : 0.0f);
}

void GunScript::meleeInput() {
    const Input& in = engine().input();
    if (!(in.virtualButtonDown(virtual_input::kMelee) || in.buttonDown(device_input::kMelee)))
        return;
    const bool canChange = !gunControl || gunControl->canchange;
    if (!meeleAttack && canChange && !reloading && !meleewait)
        startSequence(kMeleeSequence, AnimationMeeleAttack());
}

Sequence GunScript::AnimationMeeleAttack() {
    if (handsAnimator) handsAnimator->setBool("meeleAttack", true);
    meleewait = true;
    co_await endOfFrame();
    co_await wait(kMeleeWindUp);
    if (pmS) pmS->RaycastForMeleeAttacks();
    if (shootempty && melee) shootempty->playOneShot(melee);
    co_await wait(kMeleeSwing);
    if (handsAnimator) handsAnimator->setBool("meeleAttack", false);
    co_await wait(kMeleeRecover);
    meleewait = false;
}

void GunScript::animationStates() {
    if (!handsAnimator) return;
    meeleAttack = handsAnimator->isInState(meeleAnimationName, 0);
    aiming = handsAnimator->isInState(aimingAnimationName, 0);
}

}  // namespace ob::game
