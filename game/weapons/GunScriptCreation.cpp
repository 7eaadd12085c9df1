// GunScript: creation, enabling, attachments and the operations others call.
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/SaveRecords.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {
constexpr int kDefaultDamage = 30;
constexpr int kSilencerDamageBonus = 5;
constexpr float kForegripRecoilDivisor = 1.4f;
constexpr float kX4AimSensitivityDivisor = 1.5f;
constexpr float kX6AimSensitivityFactor = 0.5f;
constexpr float kSniperAimSensitivityDivisor = 2.5f;
// A foregrip object of this name is a placeholder: the gun has no mount for one.
constexpr std::string_view kNoForegripMount = "GameObject";

// Searches depth first, starting with the root itself, and returns the first match or null.
GameObject* findTaggedBelow(GameObject& root, std::string_view tag) {
    if (root.compareTag(tag)) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = findTaggedBelow(child->gameObject(), tag)) return found;
    return nullptr;
}
}  // namespace

// Without a glass or renderer the result is 0, which lensFadeOut takes as fully faded.
float lensFade(const GameObject* glass) {
    auto* r = glass ? glass->getComponent<MeshRenderer>() : nullptr;
    return r ? r->material().getFloat("_Metallic") : 0;
}

void setLensFade(GameObject* glass, float value) {
    if (auto* r = glass ? glass->getComponent<MeshRenderer>() : nullptr)
        r->material().setFloat("_Metallic", value);
}

// onEnable depends on this having run: it uses the mls found here and records the sensitivities
// after chooseSight has scaled them.
void GunScript::awake() {
    const save::SaveStore& store = save::store();
    difficulty = store.load<Difficulty>(keys::difficulty);
    // Unless the scene sets a limit, the starting reserve becomes the amount refillammo restores.
    if (bulletMax == 0) bulletMax = bulletsIHave;
    recheckVibration();
    currentGunPosition = restPlacePosition;
    loadRecordAndAttachments();
    findPlayer();
    startSequence("copyJoysticks", copyJoysticks());
}

void GunScript::loadRecordAndAttachments() {
    std::optional<GundataList> list = loadGundata(save::store());
    const Gundata* record = list ? findGundata(*list, gameObject().name()) : nullptr;
    if (record) {
        // Takes a copy, because the record points into the list that is local to this function.
        gd = *record;
    } else {
        // Every shop gun has a record; a gun without one carries nothing extra.
        log::warning("GunScript", "Missing gun record for " + gameObject().name() + ".");
        gd = Gundata{};
    }
    chooseSight();
    laser = gd.isequppedlazer;
    silencer = gd.isequppedsilencer;
    // Raises the default 30 to 35. The bonus is added to the field itself, so running this twice
    // would count it twice.
    if (silencer) damage += kSilencerDamageBonus;
    fitForegrip();
}

// The first match wins: holo, then x4, then x6. A fitted sight therefore overrides the sniper or
// rpg scope set in the scene. Without one those two stay, and any other scene value falls back to
// def.
void GunScript::chooseSight() {
    if (gd.isequppedholo) {
        scope = scopetype::holo;
    } else if (gd.isequppedx4) {
        scope = scopetype::x4;
        // The default aiming sensitivity of 5 becomes about 3.33 here, 2.5 with the x6 and 2 with
        // the sniper scope, so stronger zoom turns more slowly.
        mouseSensitvity_aiming /= kX4AimSensitivityDivisor;
    } else if (gd.isequppedx6) {
        scope = scopetype::x6;
        mouseSensitvity_aiming *= kX6AimSensitivityFactor;
    } else if (scope == scopetype::sniper) {
        mouseSensitvity_aiming /= kSniperAimSensitivityDivisor;
    } else if (scope != scopetype::rpg) {
        scope = scopetype::def;
    }
}

void GunScript::fitForegrip() {
    foregrip = gd.isequppedfgrip;
    if (!foregrip) return;
    // Covers the hip and the aiming set, so 0.5 becomes about 0.36 in both. The live recoilAmount
    // values need no change, as each aim step copies them from one of these sets.
    for (float* r : {&recoilAmount_z_non, &recoilAmount_x_non, &recoilAmount_y_non,
                     &recoilAmount_z_, &recoilAmount_x_, &recoilAmount_y_})
        *r /= kForegripRecoilDivisor;
}

// Without a player the links stay null; the gun still runs, but look, sprint and crosshair code
// return early.
void GunScript::findPlayer() {
    GameObject* player = engine().findWithTag("Player");
    if (!player) {
        log::warning("GunScript", "Missing player.");
        return;
    }
    mls = player->getComponent<MouseLookScript>();
    pmS = player->getComponent<PlayerMovementScript>();
    if (pmS) crosshair = pmS->crosshair;
    if (crosshair) crosshairanm = crosshair->getComponent<Animator>();
}

Sequence GunScript::copyJoysticks() {
    co_await endOfFrame();
    takeJoysticks();
}

void GunScript::takeJoysticks() {
    if (!pmS) return;
    dynamic = pmS->usingdynamic;
    fj = pmS->fj;
    dj = pmS->dj;
}

void GunScript::onEnable() {
    readyAfterBeingHidden();
    // A gun the inventory hid at once after creating it never finished its copy.
    if (!fj && !dj) takeJoysticks();
    x4act = x6act = false;
    if (damage == 0) damage = kDefaultDamage;
    if (mls) {
        gunControl = mls->gameObject().getComponentInChildren<GunInventory>(true);
        mainCamera = mls->myCamera;
        rotationLastY = mls->currentYRotation;
        rotationLastX = mls->currentCameraXRotation;
    }
    if (GameObject* scopeCam = engine().findWithTag("SecondCamera"))
        secondCamera = scopeCam->getComponent<Camera>();
    // The lens shows the world ahead, not the gun the scope sits on.
    if (secondCamera) secondCamera->cullingMask &= ~layers::bit(layers::Weapon);
    cameraComponent = mainCamera ? mainCamera->gameObject().getComponent<Camera>() : nullptr;
    // This gun's own spawn point first: other guns may still be shown while the
    // inventory creates them.
    GameObject* spawn = findTaggedBelow(gameObject(), "BulletSpawn");
    bulletSpawnPlace = spawn ? spawn : engine().findWithTag("BulletSpawn");
    startLook = mouseSensitvity_notAiming;
    startAim = mouseSensitvity_aiming;
    showAttachments();
    setShotSound();
}

// Hiding the gun stopped its timed sequences wherever they were; undo what they
// had set so the gun comes back ready. An interrupted reload moved no bullets,
// so the ammunition stays as it was.
void GunScript::readyAfterBeingHidden() {
    if (meeleAttack) {
        // A blow cut short left the slow melee look in place of this gun's own.
        mouseSensitvity_notAiming = startLook;
        mouseSensitvity_aiming = startAim;
    }
    reloading = meeleAttack = meleewait = aiming = false;
    shootable = true;
    // The hands start over from their first state with every parameter at rest.
    if (handsAnimator) handsAnimator->setController(handsAnimator->controller());
    if (reloadSound_source) reloadSound_source->stop();
    if (holdFlash) engine().destroy(*holdFlash);  // a beam or flash left mid-shot
    // The launcher shows a loaded rocket only when one is in it.
    if (scope == scopetype::rpg && bulletparticleObj)
        bulletparticleObj->setActive(bulletsInTheGun > 0);
}

void GunScript::showAttachments() {
    if (laserobj) laserobj->setActive(laser);
    if (scilencerobj) scilencerobj->setActive(silencer);
    // Returns before the hands are touched, so a gun without a mount keeps its animator layer and
    // limb solver as they are.
    if (!foregripobj || foregripobj->name() == kNoForegripMount) return;
    // Layer 1 holds the foregrip pose and is absent from some animators, hence the count check.
    if (handsAnimator && handsAnimator->layerCount() > 1)
        handsAnimator->setLayerWeight(1, foregrip ? 1.0f : 0.0f);
    if (iK) iK->setEnabled(foregrip);
    foregripobj->setActive(foregrip);
}

void GunScript::setShotSound() {
    if (!shoot_sound_source) return;
    shoot_sound_source->setClip(silencer ? ShotSoundSilencer : ShotSound);
    shoot_sound_source->setVolume(silencer ? vols : vol);
    shoot_sound_source->setPitch(silencer ? pitchs : pitch);
}

void GunScript::refillammo() {
    bulletsInTheGun = amountOfBulletsPerLoad;
    bulletsIHave = bulletMax;
}

// With no saved settings, vibration is off.
void GunScript::recheckVibration() {
    std::optional<settings> s = loadSettings(save::store());
    vibrations = s && s->vibration;
}

// Reads mainCamera without a check, so callers test it first. The x part is subtracted: an offset
// of (0.1, 0, 0) lies 0.1 to the camera's left.
Vec3 GunScript::offsetFromCamera(Vec3 offset) const {
    const Transform& cam = *mainCamera;
    return cam.position() - cam.right() * offset.x + cam.up() * offset.y + cam.forward() * offset.z;
}

// Puts the gun straight at its hip position, without recoil or easing.
void GunScript::setpos() {
    if (mainCamera) transform().setPosition(offsetFromCamera(restPlacePosition));
}

void GunScript::checkcrossHair() {
    // The launcher has no crosshair; hiding it here also clears the one the
    // previous gun showed.
    if (crosshair) crosshair->setActive(scope != scopetype::rpg);
}

}  // namespace ob::game
