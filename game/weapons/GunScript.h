#pragma once
// One first-person gun: the hands-and-gun model the inventory creates, which
// follows the player's camera. At creation it reads its saved attachments and
// picks its sight, silencer, laser and foregrip; every frame it turns the fire,
// reload and melee inputs into shots, bursts, ray-gun beams, rockets, reloads
// and blows, places and sways the model, zooms and switches the scope lenses,
// kicks the view, hands its look sensitivities to the camera look, sets the
// player's sprint class and drives the crosshair.
//
// Sources by concern: GunScriptCreation.cpp (creation, enable, attachments),
// GunScriptFiring.cpp (shots, bursts, beams, recoil), GunScriptReload.cpp
// (reload and melee), GunScriptAim.cpp (placement, sway, aim, scopes, sprint,
// crosshair).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/records/Difficulty.h"
#include "game/records/Gundata.h"
#include "game/weapons/WeaponTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class Animator;
class AudioSource;
class Camera;
class MeshRenderer;
}  // namespace ob
namespace ob::ui {
class Joystick;
class Text;
}  // namespace ob::ui

namespace ob::game {

class GunInventory;
class MouseLookScript;
class PlayerMovementScript;

class GunScript : public Component, public BulletSpawnUser {
  public:
    // ---- identity and attachments ----
    Gundata gd;                        // this gun's saved record
    scopetype scope = scopetype::def;  // scene data for sniper and rpg guns
    bool silencer = true;              // overwritten at creation
    bool laser = true;                 // overwritten at creation
    bool foregrip = false;
    int damage = 30;  // given to each bullet
    Difficulty difficulty = Difficulty::med;
    bool vibrations = false;
    Ref<GameObject> scilencerobj, laserobj, foregripobj;
    // The limb solver that puts the left hand on the foregrip; any component
    // that is switched on and off.
    Ref<Component> iK;

    // ---- firing ----
    GunStyles currentStyle = GunStyles::automatic;
    bool raygun = false;
    bool canshoot = true;   // false while the inventory switches weapons
    bool shootable = true;  // false while a burst runs
    float roundsPerSecond = 10;
    float waitTillNextFire = 0;
    std::string bullet;  // projectile template
    Ref<GameObject> bulletSpawnPlace;
    // Ordinary guns: the ejected-shell effect and where it appears. The launcher:
    // the rocket model shown loaded, and the launch point.
    std::string bulletparticle;
    Ref<GameObject> bulletparticleObj;  // the launcher's loaded rocket model
    Ref<GameObject> bulletpartpos;
    std::vector<std::string> muzzelFlash, muzzelFlashSilencer;
    Ref<GameObject> muzzelSpawn, muzzelSpawnAim, muzzelSpawnHolo, muzzlesilencer;
    Ref<GameObject> holdFlash;
    bool shootAnim = true;
    bool anmaftershoot = false;
    Ref<AudioSource> shoot_sound_source;
    AudioClipPtr ShotSound, ShotSoundSilencer;
    float vol = 1, pitch = 1, vols = 1, pitchs = 1;
    Ref<AudioSource> shootempty;
    AudioClipPtr EmptyReloadSound, melee;
    Ref<Animator> crosshairanm, handsAnimator;

    // ---- ammunition ----
    float bulletsInTheGun = 5;
    float bulletsIHave = 20;
    float amountOfBulletsPerLoad = 5;
    float bulletMax = 0;
    Ref<ui::Text> bulletgun, bulletbag;

    // ---- reload and animation states ----
    bool reloading = false;
    std::string reloadAnimationName = "Player_Reload";
    float reloadChangeBulletsTime = 1.5f;  // seconds before the bullets move
    Ref<AudioSource> reloadSound_source;
    // How far the magazine change has come, 0 to 1 over its game seconds; negative
    // while none runs (the reload button's ring reads it).
    float reloadProgress() const;
    bool meeleAttack = false;
    std::string meeleAnimationName = "Character_Malee";
    bool aiming = false;
    std::string aimingAnimationName = "Player_AImpose";
    bool meleewait = false;
    double reloadStartedAt = -1;  // game seconds; negative while no magazine change runs
    float reloadLength = 0;       // seconds, the running change's length

    // ---- links found at creation ----
    Ref<MouseLookScript> mls;
    Ref<PlayerMovementScript> pmS;
    Ref<GameObject> crosshair;
    Ref<GunInventory> gunControl;
    Transform* mainCamera = nullptr;
    Ref<Camera> secondCamera, cameraComponent;
    bool dynamic = false;
    Ref<ui::Joystick> fj, dj;

    // ---- aim and zoom ----
    bool joystick = false;  // also aim with the device button "aim"
    float gunAimTime = 0.1f;
    float cameraZoomRatio_notAiming = 60;
    float cameraZoomRatio_aiming = 40;
    float cameraZoomVelocity = 0;
    Vec3 currentGunPosition{0};  // (right, up, forward) from the camera
    Vec3 restPlacePosition{0};
    Vec3 aimPlacePositiondef{0}, aimPlacePositionholo{0}, aimPlacePositionmult{0},
        aimPlacePosition6x{0};
    Vec3 gunPosVelocity{0}, velV{0};
    bool aimsound = false;
    Ref<GameObject> def, holo, x4, x6;         // sight models
    Ref<GameObject> x4glass, x6glass;          // lens surfaces, faded through "_Metallic"
    Ref<GameObject> x4sideglass, x6sideglass;  // lens views through the scope camera
    Ref<GameObject> x6dis;                     // a 6x part shown only at the hip
    float x4zom = 1.2f, x6zom = 0.7f;          // scope camera orthographic sizes
    bool x4act = false, x6act = false;
    AudioClipPtr aimin, aimout;
    float near = 0.08f;  // the scope camera's near plane while this gun is held

    // ---- recoil ----
    float recoilAmount_z = 0.5f, recoilAmount_x = 0.5f, recoilAmount_y = 0.5f;
    float recoilAmount_z_non = 0.5f, recoilAmount_x_non = 0.5f, recoilAmount_y_non = 0.5f;
    float recoilAmount_z_ = 0.5f, recoilAmount_x_ = 0.5f, recoilAmount_y_ = 0.5f;
    float currentRecoilZPos = 0, currentRecoilXPos = 0, currentRecoilYPos = 0;
    float velocity_z_recoil = 0, velocity_x_recoil = 0, velocity_y_recoil = 0;
    float recoilOverTime_z = 0.5f, recoilOverTime_x = 0.5f, recoilOverTime_y = 0.5f;
    float gunPrecision = 0;
    float gunPrecision_notAiming = 200, gunPrecision_aiming = 100;

    // ---- sway ----
    float rotationLastY = 0, rotationLastX = 0, rotationDeltaY = 0, rotationDeltaX = 0;
    float angularVelocityY = 0, angularVelocityX = 0, gunWeightX = 0, gunWeightY = 0;
    Vec2 velocityGunRotate{0};
    float rotationLagTime = 0.05f;
    Vec2 forwardRotationAmount{1, 1};

    // ---- sprint and crosshair ----
    int walkingSpeed = 3, runningSpeed = 10;
    bool run = false;
    bool walking = false, runnning = false;

    // ---- sensitivity ----
    float mouseSensitvity_notAiming = 10, mouseSensitvity_aiming = 5;
    float startLook = 0, startAim = 0;

    // ---- operations ----
    void refillammo();
    void recheckVibration();
    void setpos();
    void checkcrossHair();
    void RecoilMath();
    void setBulletSpawnPlace(GameObject* place) override { bulletSpawnPlace = place; }

    // The fire and aim inputs of this frame.
    bool fireHeld() const;
    bool aimHeld() const;

    // ---- engine callbacks ----
    void awake() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

  private:
    // creation
    void loadRecordAndAttachments();
    void chooseSight();
    void fitForegrip();
    void findPlayer();
    Sequence copyJoysticks();
    void takeJoysticks();
    void readyAfterBeingHidden();
    void showAttachments();
    void setShotSound();
    // firing
    void animatorParameters();
    void firing();
    void automaticShot();
    bool emptyMagazine(bool vibrateOnDry);
    void fireOnce(bool delayedShell);
    void spawnShell(bool delayed);
    Sequence delayedShell();
    void spawnBullet();
    void spawnMuzzleFlash();
    void playShot();
    void afterShot();
    Sequence holdShootBool();
    Sequence burst();
    Sequence rayBeam();
    Sequence recoilRelief(float x, float y);
    void vibrate(int milliseconds);
    void showMagazine();
    // reload and melee
    Sequence Reload_Animation();
    float magazineChangeSeconds() const;
    Sequence AnimationMeeleAttack();
    void meleeInput();
    void setForegripHold(bool on);
    void animationStates();
    // aim and placement
    void handOverSensitivity();
    void meleeSensitivity();
    void placeGun(float dt);
    void sway(float dt);
    void sightModels();
    void aimLogic(float dt);
    void aimStep(float dt);
    void hipStep(float dt);
    void lensFadeOut(GameObject* glass, GameObject* view, float orthoSize);
    void sprintToggle();
    void sprintSpeed();
    void crosshairState();
    ui::Joystick* stickInUse() const;
    Vec3 offsetFromCamera(Vec3 offset) const;
};

// The names the reload and melee sequences run under.
inline constexpr const char* kReloadSequence = "Reload_Animation";
inline constexpr const char* kMeleeSequence = "AnimationMeeleAttack";

// Looks up the lens fade of a glass object ("_Metallic" of its renderer).
float lensFade(const GameObject* glass);
void setLensFade(GameObject* glass, float value);

}  // namespace ob::game
