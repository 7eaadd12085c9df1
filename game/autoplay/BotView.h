#pragma once
// What the bot sees of the game in one frame: the player and its view, the
// zombies it could shoot, what burns, where gold can be spent, the dialogue
// box and the tutorial's stage. Read-only: the bot acts only through the
// on-screen controls (TouchFingers, ScreenControls).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace ob::game {

class CrabMonster;
class GunInventory;
class GunScript;
class Message;
class MouseLookScript;
class PlayerMovementScript;
class CarGun;
class bl_HudDamageManager;
class tutorial;

struct Threat {
    Ref<GameObject> body;
    Vec3 aimPoint{0};  // the head when it shows, else the chest
    Vec3 chest{0};
    float distance = 0;    // metres from the eye
    bool visible = false;  // a ray from the eye reaches it
    bool counts = true;    // a walker the mission's end waits for (all but the extraction's strays)
    // Metres the player keeps between itself and this one: a ghoul's blow
    // reaches far past a walker's and kills at once.
    float keepAway = 5;
};

struct Hazard {
    Vec3 centre{0};
    float radius = 0;  // metres, over the ground
};

enum class ShopKind { ammo, health, drink, obstacle, roulette };

struct Shop {
    Ref<GameObject> object;
    ShopKind kind = ShopKind::drink;
    int price = 0;
    Vec3 position{0};
};

struct BotView {
    GameObject* player = nullptr;
    PlayerMovementScript* mover = nullptr;
    MouseLookScript* look = nullptr;
    Transform* eye = nullptr;  // the main camera
    bl_HudDamageManager* hud = nullptr;
    GunScript* gun = nullptr;       // the gun in hand, if any
    GunScript* spareGun = nullptr;  // the gun in the other slot, if any
    const GunInventory* weapons = nullptr;
    Message* dialogue = nullptr;  // an open dialogue box
    tutorial* stages = nullptr;
    CarGun* turret = nullptr;     // the car chase's gun, on the car the player rides
    std::vector<Threat> threats;  // living zombies, nearest first
    // Where dead zombies lie: a corpse stays (and its wave with it) while the
    // player faces it.
    std::vector<Vec3> corpses;
    std::vector<Hazard> hazards;
    std::vector<Shop> shops;
    CrabMonster* crab = nullptr;  // the last mission's boss, alive or dead
    std::vector<Vec3> barrels;    // explosive barrels still standing
    // The way out of a mission that ends by walking out (the crab's arena), once open.
    std::optional<Vec3> exitAt;
    bool riding = false;       // the player rides in a helicopter's door
    bool actionShown = false;  // the action button is on screen with a prompt
    std::string actionPrompt;

    bool playing() const { return player && mover && look && eye && !dead(); }
    // Riding the car chase's gun, with the run still going.
    bool manningTurret() const;
    bool dead() const;
    // Ammunition left for the gun in hand (in it and in the bag), or -1 without a gun.
    int ammoLeft() const;
    int spareAmmoLeft() const;
};

// Builds the view each frame. Purchase points are scenery: they are looked up
// again only once a second.
class BotEyes {
  public:
    explicit BotEyes(Engine& engine) : engine_(engine) {}
    BotView look();

  private:
    void findPlayer(BotView& v) const;
    void findThreats(BotView& v) const;
    void findHazards(BotView& v) const;
    void findShops();
    void findCrab(BotView& v) const;
    Threat judge(GameObject& body, Vec3 eye) const;
    bool sees(Vec3 eye, Vec3 point, const GameObject& body) const;

    Engine& engine_;
    std::vector<Shop> shops_;
    std::uint64_t shopsFrame_ = 0;
    bool shopsFound_ = false;
};

}  // namespace ob::game
