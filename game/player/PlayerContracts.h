#pragma once
// What the player and its HUD ask of components that live in higher game areas
// (weapons, enemies, missions, front end). Those areas link this library, so the
// player cannot name their classes; each of those components also derives from
// the matching interface here, and the player finds it on objects with
// getComponent<Interface>() as it would find the class itself.
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace ob::game {

// The player's two-slot weapon inventory (GunInventory).
class PlayerWeapons {
  public:
    virtual ~PlayerWeapons() = default;
    // Switches to the other slot's gun (the on-screen change button).
    virtual void Change_Weapon() = 0;
    // Refills both slots' guns and updates the ammo texts.
    virtual void refillammo() = 0;
    // Every created gun rereads the vibration setting.
    virtual void gunvibration() = 0;
    // Every created gun takes the player's joystick choice (usingdynamic).
    virtual void changedy() = 0;
    // Hides the in-mission controls, shows the game-over screen, removes the held gun.
    virtual void DeadMethod() = 0;
    // Puts gun `index` of the arsenal into a slot and switches to it.
    virtual void gunChange(int index) = 0;
    // Refills the gun the last gunChange brought in (GunScript::refillammo), even
    // while its change is still lowering the old gun.
    virtual void refillCurrentGun() = 0;
    // How far the held gun's reload has come, 0 to 1; negative while it is not reloading.
    virtual float reloadProgress() const = 0;
};

// A zombie kind a melee blow hurts: ZombieNormal and ZombieBoss take
// damage(amount, false), ZombieDog damage(amount), ghoulController damage(amount, false).
class MeleeTarget {
  public:
    virtual ~MeleeTarget() = default;
    virtual void meleeDamage(int amount) = 0;
};

// The training mission's stage keeper (tutorial) on the player object.
class TutorialProgress {
  public:
    virtual ~TutorialProgress() = default;
    virtual void nextlvl() = 0;
};

// An obstacle cleared for gold (removeobstacle).
class ObstaclePurchase {
  public:
    virtual ~ObstaclePurchase() = default;
    virtual int goldNeeded() const = 0;  // its goldneed
    virtual void startClearing() = 0;    // starts its timed sequence "dest"
};

// A drink machine (DrinkMachine).
class DrinkPurchase {
  public:
    virtual ~DrinkPurchase() = default;
    virtual int goldNeeded() const = 0;  // its goldneed
    virtual void Purchase() = 0;
};

// The weapon roulette (GunMachine).
class GunRoulettePurchase {
  public:
    virtual ~GunRoulettePurchase() = default;
    virtual bool canRetry() const = 0;   // its canretry: a spin may be bought
    virtual bool offersGun() const = 0;  // its switchgun: a drawn gun waits to be taken
    virtual int offeredGun() const = 0;  // its r: the arsenal index of that gun
    virtual void spin() = 0;             // starts its timed sequence "Go"
    virtual void ChangedGun() = 0;
};

// The music player that survives scene loads (BGMPlayer).
class MusicPlayer {
  public:
    virtual ~MusicPlayer() = default;
    // Plays the clip once over the music (jingles, the player's death), on the
    // music player's own jingle source.
    virtual void playOnce(const AudioClipPtr& clip) = 0;
};

// The turret car's gun (CarGun): the HUD ends its run when the player dies there.
class CarRunEnd {
  public:
    virtual ~CarRunEnd() = default;
    virtual void GameOver(bool die) = 0;
};

// The current gun's bullet spawn point, switched by aimposChange (GunScript).
class BulletSpawnUser {
  public:
    virtual ~BulletSpawnUser() = default;
    virtual void setBulletSpawnPlace(GameObject* place) = 0;
};

}  // namespace ob::game
