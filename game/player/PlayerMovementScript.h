#pragma once
// The first-person player controller of every mission scene, on the player
// object (tag "Player") next to the look and the weapon inventory.
//
// It moves the player's rigid body with continuous forces from the on-screen
// joystick (and the device axes), jumps, crouches, climbs steps, reads the ground
// for footsteps by surface, bobs the camera, burns in fire zones, reports damage
// to the HUD (which owns the health), drives the low-health audio effect, lands
// melee blows, buys at purchase points and runs the death sequence.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/Ground.h"
#include "game/records/bl_DamageInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/Tags.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/services/Vibration.h"

namespace ob {
class AudioMixer;
class AudioSource;
class Rigidbody;
}  // namespace ob
namespace ob::ui {
class Joystick;
class Text;
}  // namespace ob::ui

namespace ob::game {

class bl_HudDamageManager;
class DrinkPurchase;
class GunRoulettePurchase;
class ObstaclePurchase;
class PlayerWeapons;
using ClipSet = std::vector<AudioClipPtr>;

class PlayerMovementScript : public Component {
  public:
    // ---- movement ----
    Ref<Rigidbody> rb;          // the player's body, taken at creation
    Ref<ui::Joystick> dj;       // floating joystick
    Ref<ui::Joystick> fj;       // fixed joystick
    bool usingdynamic = false;  // movement reads the floating joystick, else the fixed one
    bool joystick = false;      // also read the device axes and the device "Jump"
    int maxSpeed = 10;          // speed class the current gun writes every frame; 4 is special
    float speedmultiplier = 1;  // 1.5 after the speed drink
    float crouchingspeed = 1;   // 1 standing, 0.2 crouched
    float accelerationSpeed = 50000;  // force scale of the stick
    float deaccelerationSpeed = 15;   // seconds, smoothing time of the ground braking
    Vec3 slowdownV{0};                // velocity state of the braking smoother
    Vec2 horizontalMovement{0};       // the body's (x, z) velocity this step, m/s
    float currentSpeed = 0;           // m/s, measured every physics step
    float jumpForce = 500;
    bool grounded = false;
    Ground ground = Ground::dirt;
    bool crouch = false;           // toggle of the device button "Crouch"
    Ref<GameObject> stepRayLower;  // marker at foot height
    Ref<GameObject> stepRayUpper;  // marker at the highest climbable step
    float stepSmooth = 2;          // climbing speed, m/s

    // ---- camera ----
    Transform* cameraMain = nullptr;  // the child "Main Camera"
    bool up = true;                   // direction of the head-bob

    // ---- sound ----
    AudioMixer* mainaudiomixer = nullptr;  // the master bus, found at creation
    bool canchangepitch = true;            // the mixer's "Pitch" may recover
    bool nextstep = false;                 // a footstep sequence is running
    float WalkingSpeed = 0.5f;             // seconds between footsteps walking
    float RunningSpeed = 0.3f;             // seconds between footsteps running
    ClipSet walksoundwater, walksoundsdirt, walksoundmetal, walksoundconcrete;
    ClipSet walksounds;  // any other surface
    ClipSet hurtsounds, punchsound;
    AudioClipPtr lowlife, recovered, nocoin, die;
    Ref<AudioSource> _walkSound, _jumpSound, _hitSound, _freakingZombiesSound;

    // ---- health and damage ----
    int maxhealth = 100;
    bl_DamageInfo damageInfo{40};  // one record, rewritten before every report
    Ref<bl_HudDamageManager> hudDamageManager;
    bool dead = false;       // set by the HUD's game over
    float firedmgwait = 0;   // fire-zone cooldown, seconds
    bool vibration = false;  // copy of the saved settings' vibration flag
    // Vibrates the device for the given milliseconds: the engine's vibration
    // service unless a scene or test plugs in something else.
    std::function<void(int)> vibrateDevice = [](int milliseconds) {
        if (Engine::hasCurrent()) Vibration::of(Engine::current()).vibrate(milliseconds);
    };

    // ---- interaction ----
    Ref<GameObject> ActionButton;
    Ref<GameObject> actiontxtobj;
    Ref<ui::Text> actiontxt;
    Ref<GameObject> CurActionGameobj;  // the purchase point whose prompt was shown last

    // ---- melee ----
    Ref<GameObject> meelehit;   // origin and facing of the melee rays
    LayerMask ignoreLayer = 0;  // the gun layer; the player's rays see every other layer
    RaycastHit hit1, hit2, hit3;
    Ref<GameObject> melee;      // switched on when a blow lands
    Ref<GameObject> crosshair;  // read by the gun

    // ---- operations ----
    void takeDamage(float damage, GameObject* sender);
    void takeDamage(float damage);
    // Raises the maximum and heals to it.
    void increase_health(int inc);
    void refillammo();
    // Toggles the action button and its prompt (enter shows, exit hides).
    void EnableActionButton(GameObject* point, const std::string& text);
    // Buys at the purchase point whose prompt is shown.
    void Action();
    void lowhealth(bool islow);
    // Rereads the saved vibration setting and passes it on to the guns.
    void checkVib();
    // Up to three short rays ahead; the first that meets a zombie lands the blow.
    void RaycastForMeleeAttacks();
    void menu();
    void restart();

    // ---- engine callbacks ----
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onDisable() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void focusCrowdOnPlayer();
    // The surface a collider tag stands for.
    static Ground groundOfTag(std::string_view tag);
    Vec2 activeStick() const;
    Vec2 deviceStick() const;
    void movementStep(float dt);
    void pushOnGround(Vec2 stick, float dt);
    void pushInAir(Vec2 stick, float dt);
    void chooseBraking(Vec2 stick, Vec2 device);
    void climbSteps(float dt);
    bool castPastSelf(Vec3 origin, Vec3 dir, float length, LayerMask mask, RaycastHit& out) const;
    void jumping();
    void jump();
    void groundRay();
    bool meleeRay(Vec3 dir, RaycastHit& out);
    bool strikeAt(const RaycastHit& hit);
    void landBlow();
    void hitPracticeTarget(GameObject& target);
    void dieNow();
    void crouching();
    void headBob();
    void recoverPitch(float dt);
    void footsteps();
    Sequence footstep(bool walk);
    const ClipSet& clipsFor(Ground g) const;
    void reportDamage(float damage, bool thud);
    static void playOneOf(const Ref<AudioSource>& source, const ClipSet& clips);
    void buyObstacle(ObstaclePurchase& point);
    void buyDrink(DrinkPurchase& point);
    void useRoulette(GunRoulettePurchase& point);
    void hideActionPrompt();
    int hudGold() const;
    void takeHudGold(int amount);
    void noCoin();
    void vibrate(int milliseconds);
    PlayerWeapons* weapons() const;
};

}  // namespace ob::game
