// GunScript: the frame, shots, bursts, ray-gun beams and recoil.
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/BulletScript.h"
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
constexpr int kShotVibrationMs = 40;
constexpr int kDryVibrationMs = 100;
constexpr int kSprintClass = 4;  // a speed class above this is a sprint
constexpr int kBurstLength = 5;
constexpr float kBurstShotGap = 0.08f;      // seconds between a burst's shots
constexpr float kBurstRecovery = 1;         // seconds after a burst before the next
constexpr float kBurstReleasePoll = 0.05f;  // seconds between checks of the fire button
constexpr float kBeamTick = 0.096f;         // seconds per beam step
// At 0.096 s a step, 21 steps end a held beam after about 2.02 s.
constexpr int kBeamTicks = 21;              // a held beam lasts this many steps
constexpr float kShootBoolHold = 0.5f;      // seconds the animator bool "shoot" stays on
constexpr float kSniperShellDelay = 1.1f;   // the bolt is worked after the shot
constexpr float kReliefDelay = 0.2f;
constexpr float kFlashTurn = 90;  // degrees about the spawn point's own z
}  // namespace

bool GunScript::fireHeld() const {
    const Input& in = engine().input();
    return in.virtualAxis(virtual_input::kShoot) >= 1 || in.button(device_input::kShoot);
}

// The animator is read first, so firing() and meleeInput() see this frame's reloading flag.
// meeleAttack and aiming are copied from the animator in fixedUpdate(), so here they can be as old
// as the last physics step.
void GunScript::update() {
    const float dt = Time::deltaTime();
    animatorParameters();
    handOverSensitivity();
    placeGun(dt);
    firing();
    meleeInput();
    meleeSensitivity();
    sprintToggle();
    sprintSpeed();
    crosshairState();
}

void GunScript::fixedUpdate() {
    const float dt = Time::deltaTime();
    sway(dt);
    sightModels();
    animationStates();
    aimLogic(dt);
}

// The reloading flag comes from the animator's current state, not from Reload_Animation(), which
// sets only the animator's own bool. It therefore turns true no sooner than the hands enter that
// state.
void GunScript::animatorParameters() {
    if (!handsAnimator) return;
    const Input& in = engine().input();
    reloading = handsAnimator->isInState(reloadAnimationName, 0);
    handsAnimator->setFloat("walkSpeed", pmS ? pmS->currentSpeed : 0.0f);
    handsAnimator->setBool(
        "aiming",
        (in.virtualAxis(virtual_input::kAim) >= 1 || in.button(device_input::kAim)) && canshoot);
    handsAnimator->setInteger("maxSpeed", pmS ? pmS->maxSpeed : walkingSpeed);
    bool reloadPressed =
        in.virtualButtonDown(virtual_input::kReload) || in.buttonDown(device_input::kReload);
    if (reloadPressed && !reloading && !meeleAttack)
        startSequence(kReloadSequence, Reload_Animation());
}

void GunScript::firing() {
    if (!meeleAttack && fireHeld() && canshoot) {
        if (raygun) {
            startSequence("rayBeam", rayBeam());
        } else if (currentStyle == GunStyles::nonautomatic) {
            // burst() clears shootable and sets it again only after its pause and the release of
            // the trigger, so one press gives one burst.
            if (shootable) {
                startSequence("burst", burst());
                showMagazine();
            }
        } else {
            automaticShot();
            showMagazine();
        }
    }
    // An automatic shot or a beam sets waitTillNextFire to 1, and it drains here every frame,
    // trigger held or not. The gap is thus 1 / roundsPerSecond: at 10 the next shot can come after
    // about 0.1 s. Zero or less means ready.
    waitTillNextFire -= roundsPerSecond * Time::deltaTime();
}

void GunScript::automaticShot() {
    const bool sprinting = pmS && pmS->maxSpeed > kSprintClass;
    if (waitTillNextFire > 0 || reloading || sprinting) return;
    if (bulletsInTheGun <= 0) {
        emptyMagazine(true);
        // The cooldown spaces out dry clicks; without it a held trigger would click on every
        // frame.
        waitTillNextFire = 1;
        return;
    }
    vibrate(kShotVibrationMs);
    // A launch goes past fireOnce(), so no shell, muzzle flash or shot sound is started here.
    // Recoil, the cooldown and the spent round below are shared with the other guns.
    if (scope == scopetype::rpg) {
        if (bullet.empty() || !bulletpartpos)
            log::warning("GunScript", "Missing rocket template or launch point.");
        else
            engine().instantiate(bullet, bulletpartpos->transform().position(),
                                 bulletpartpos->transform().rotation());
        if (bulletparticleObj) bulletparticleObj->setActive(false);
    } else {
        fireOnce(scope == scopetype::sniper);
    }
    afterShot();
    waitTillNextFire = 1;
    bulletsInTheGun -= 1;
}

// With reserve, an empty magazine reloads; without, it clicks.
bool GunScript::emptyMagazine(bool vibrateOnDry) {
    // The result tells rayBeam() whether a reload began, in which case it sets no cooldown.
    if (bulletsIHave > 0) {
        startSequence(kReloadSequence, Reload_Animation());
        return true;
    }
    if (shootempty && EmptyReloadSound) shootempty->playOneShot(EmptyReloadSound);
    if (vibrateOnDry) vibrate(kDryVibrationMs);
    return false;
}

// Covers what a single shot shows, spawns and sounds like. The callers must add the recoil, the
// spent round and, for automatic fire, the cooldown.
void GunScript::fireOnce(bool delayedShellEjection) {
    if (crosshair && crosshair->activeInHierarchy() && crosshairanm)
        crosshairanm->play("crosshairShoot");
    spawnShell(delayedShellEjection);
    if (shootAnim && handsAnimator) handsAnimator->setTrigger("fire");
    spawnBullet();
    spawnMuzzleFlash();
    playShot();
}

void GunScript::spawnShell(bool delayed) {
    if (delayed) {
        // The sequence calls spawnShell(false) after 1.1 s, so the second call takes the direct
        // path below and the delay happens once.
        startSequence("delayedShell", delayedShell());
        return;
    }
    if (bulletparticle.empty() || !bulletpartpos) return;
    Transform& at = bulletpartpos->transform();
    engine().instantiate(bulletparticle, at.position(), at.rotation(), bulletpartpos.get());
}

Sequence GunScript::delayedShell() {
    co_await wait(kSniperShellDelay);
    spawnShell(false);
}

void GunScript::spawnBullet() {
    if (bullet.empty()) {
        log::warning("GunScript", "Missing bullet template.");
        return;
    }
    const Transform& from = bulletSpawnPlace ? bulletSpawnPlace->transform() : transform();
    GameObject* shot = engine().instantiate(bullet, from.position(), from.rotation());
    if (!shot) return;
    // The bullet carries the gun's damage, including what awake() adds for a silencer.
    if (auto* b = shot->getComponent<BulletScript>()) b->dmg = damage;
}

void GunScript::spawnMuzzleFlash() {
    const std::vector<std::string>& flashes = silencer ? muzzelFlashSilencer : muzzelFlash;
    if (flashes.empty()) return;
    const std::string& flash = flashes[Random::range(0, static_cast<int>(flashes.size()))];
    GameObject* at = nullptr;
    bool silencedHip = false;
    if (aiming) {
        if (scope == scopetype::x4 || scope == scopetype::x6) return;
        at = (scope == scopetype::holo ? muzzelSpawnHolo : muzzelSpawnAim).get();
    } else if (silencer) {
        at = muzzlesilencer.get();
        silencedHip = true;
    } else {
        at = muzzelSpawn.get();
    }
    if (!at) return;
    Transform& t = at->transform();
    // The flash is a child of its spawn point, so it follows the gun. holdFlash remembers it so
    // that readyAfterBeingHidden() can destroy it if the gun is put away mid-shot.
    holdFlash = engine().instantiate(flash, t.position(),
                                     t.rotation() * angleAxis(kFlashTurn, axis::forward), at);
    if (silencedHip && holdFlash) holdFlash->transform().setLocalScale(t.localScale());
}

void GunScript::playShot() {
    if (shoot_sound_source)
        shoot_sound_source->play();
    else
        log::warning("GunScript", "Missing 'Shoot Sound Source'.");
}

void GunScript::afterShot() {
    RecoilMath();
    if (anmaftershoot) startSequence("holdShootBool", holdShootBool());
}

Sequence GunScript::holdShootBool() {
    if (handsAnimator) handsAnimator->setBool("shoot", true);
    co_await wait(kShootBoolHold);
    if (handsAnimator) handsAnimator->setBool("shoot", false);
}

Sequence GunScript::burst() {
    vibrate(kShotVibrationMs);
    // Cleared before the first wait, so firing() cannot start a second burst over this one. If
    // hiding the gun stops the sequence, readyAfterBeingHidden() sets it back.
    shootable = false;
    if (waitTillNextFire <= 0 && !reloading) {
        for (int i = 0; i < kBurstLength; ++i) {
            if (bulletsInTheGun > 0) {
                fireOnce(false);
                afterShot();
                bulletsInTheGun -= 1;
                co_await wait(kBurstShotGap);
            } else {
                emptyMagazine(false);
                waitTillNextFire = 1;
            }
        }
    }
    // A full burst takes 5 x 0.08 = 0.4 s, so with this pause the next one starts no sooner than
    // 1.4 s after the first shot. A trigger still held delays it until release.
    co_await wait(kBurstRecovery);
    while (fireHeld()) co_await wait(kBurstReleasePoll);
    shootable = true;
    // firing() wrote the counter when the burst began; this shows the rounds spent since then.
    showMagazine();
}

Sequence GunScript::rayBeam() {
    const bool sprinting = pmS && pmS->maxSpeed > kSprintClass;
    if (waitTillNextFire > 0 || reloading || sprinting) co_return;
    if (bulletsInTheGun <= 0) {
        // With no reserve, the cooldown keeps the dry click from repeating every frame.
        if (!emptyMagazine(false)) waitTillNextFire = 1;
        co_return;
    }
    if (!muzzelFlash.empty() && muzzelSpawnAim) {
        Transform& t = muzzelSpawnAim->transform();
        holdFlash = engine().instantiate(muzzelFlash[0], t.position(),
                                         t.rotation() * angleAxis(kFlashTurn, axis::forward),
                                         muzzelSpawnAim.get());
    }
    playShot();
    waitTillNextFire = 1;
    // A beam costs one round however long it lasts.
    bulletsInTheGun -= 1;
    for (int count = 1;; ++count) {
        co_await wait(kBeamTick);
        // Letting go is noticed at the next step, up to about 0.096 s late, and removes the flash.
        // That early end skips the recoil, which comes only after all 21 steps.
        if (!fireHeld()) {
            if (holdFlash) engine().destroy(*holdFlash);
            co_return;
        }
        if (count >= kBeamTicks) {
            RecoilMath();  // the beam object removes itself
            co_return;
        }
    }
}

void GunScript::RecoilMath() {
    // The z kick is fixed, while x and y are random within half their amount either way: with
    // recoilAmount_x at 0.4, a shot shifts currentRecoilXPos by -0.2 to 0.2.
    currentRecoilZPos -= recoilAmount_z;
    currentRecoilXPos -= (Random::range(0.0f, 1.0f) - 0.5f) * recoilAmount_x;
    currentRecoilYPos -= (Random::range(0.0f, 1.0f) - 0.5f) * recoilAmount_y;
    // Vertical recoil turns the camera about its x axis, so currentRecoilYPos goes in as the
    // relief's x and currentRecoilXPos as its y. Both are copied now, so later kicks don't change
    // these amounts.
    if (difficultyRules(difficulty).recoilReliefDivisor > 0)
        startSequence("recoilRelief", recoilRelief(currentRecoilYPos, currentRecoilXPos));
    if (!mls) return;
    mls->wantedCameraXRotation -= std::abs(currentRecoilYPos * gunPrecision);
    mls->wantedYRotation -= currentRecoilXPos * gunPrecision;
}

// Gives back part of a kick, as the difficulty's rules say (most of it on easy,
// half on medium).
Sequence GunScript::recoilRelief(float x, float y) {
    co_await wait(kReliefDelay);
    const float divisor = difficultyRules(difficulty).recoilReliefDivisor;
    if (!mls || divisor <= 0) co_return;
    // With a divisor of 2, a pitch kick of 0.4 is followed by 0.2 back. The absolute value matches
    // the one in RecoilMath(), so the relief opposes the kick whatever the sign of x.
    mls->wantedCameraXRotation += std::abs(x * gunPrecision / divisor);
    mls->wantedYRotation += y * gunPrecision / divisor;
}

void GunScript::vibrate(int milliseconds) {
    if (vibrations && pmS && pmS->vibrateDevice) pmS->vibrateDevice(milliseconds);
}

void GunScript::showMagazine() {
    if (bulletgun) bulletgun->text = ammoText(bulletsInTheGun);
}

}  // namespace ob::game
