#pragma once
// The car chase's mission controller, on the turret of the pickup (below the
// object tagged "Player"). The car drives itself along the course (its AI
// driver); the player turns the turret by dragging on the look field and
// switches continuous fire on and off. Its own box collider, live 0.1 s after
// start, rams zombies (above 30 km/h) and meets the finish. Survival mode: no
// finish, 200 health, a standing crowd of 22 zombies, one more after 60 s and a
// replacement for every kill.
#include <string>
#include <vector>

#include "game/player/PlayerContracts.h"
#include "game/records/bl_DamageInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class Transform;
class VehicleBody;
class VehicleDriver;
namespace ui {
class Image;
}
}  // namespace ob

namespace ob::game {

class FixedTouchField;
class bl_HudDamageManager;

class CarGun : public Component, public CarRunEnd {
  public:
    // ---- settings (the scene assigns them) ----
    Ref<FixedTouchField> ft;          // the look field
    Ref<VehicleDriver> carai;         // the car's AI driver
    Ref<GameObject> Tut;              // the hint, until the look field is first touched
    Ref<GameObject> bullet;           // the bullet template (an inactive scene object)
    Ref<GameObject> bulletTransform;  // the muzzle: where bullets start, and their parent
    Ref<ParticleSystem> bulletParticle;
    Ref<GameObject> bulletLight;  // on while firing
    Ref<AudioSource> aud;         // the gun's sound; its transform is the turret
    Ref<ui::Image> shootbtn, panel;
    Ref<GameObject> holder, finish, zomb, holdersur;
    std::vector<Ref<GameObject>> instpos;  // survival spawn points
    Ref<GameObject> gameovr, pause;
    Ref<GameObject> controlsCanvas;  // the car's on-screen controls, hidden when the run ends
    AudioClipPtr bgmusic;
    Ref<bl_HudDamageManager> hudDmg;

    // ---- state ----
    Ref<VehicleBody> vec;
    Ref<GameObject> turret;   // the object whose transform turns (aud's)
    Ref<GameObject> mainCam;  // the main camera's object
    float sens = 1;
    int init = 1;
    bl_DamageInfo damageInfo;
    bool fire = false;
    Vec4 norm{1, 1, 1, 1};
    Vec4 pressed{1, 0.8235294f, 0, 1};
    bool survival = false;
    int curzoms = 0;
    bool isPlaying = true;

    // ---- the mission's numbers ----
    static constexpr float kRamSpeedKmh = 30;
    static constexpr int kBulletDamage = 120;
    static constexpr float kFireInterval = 0.1f;  // seconds between shots
    static constexpr float kColliderDelay = 0.1f;
    static constexpr float kTouchDivisor = 3;  // degrees per pixel = sens / 3
    static constexpr float kRamStress = 2;     // a full shake
    static constexpr int kSurvivalHealth = 200;
    static constexpr int kSurvivalCrowd = 22;
    static constexpr float kReinforcementDelay = 60;
    static constexpr int kUnlockedAfterWin = 4;
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kMusicVolumeLost = 0.1f;
    // Damage of one strike on the car: easy 1, med 2, anything else (hard) 3.
    static int strikeDamage(int difficulty);

    // Buttons.
    void shouldFire();
    void paus();
    // One strike on the car (a zombie's blow, a ramming).
    void takeDamage();
    void GameOver(bool die) override;
    // Listener of bl_DamageDelegate::increaseCoin.
    void zombdie(int z);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;

  private:
    Sequence reinforcement();
    Sequence enableCollider();
    Sequence firing();
    void spawnSurvivalZombie();
    void fireOnce();
    void meet(Collider& other);
    void ram(GameObject& zombie);
    void win();
    void setFire(bool on);

    std::uint64_t coinListener_ = 0;
};

}  // namespace ob::game
