/*
 * Builds a fresh snapshot of the game for each look(): the player and camera come first, then
 * threats, the crab and hazards, whose passes need the eye or only matter once it exists. Walkers
 * and a living crab end up in one list sorted by distance, so a reader can take its front as the
 * nearest. The shop list is the one part kept between frames; the rest is searched for again every
 * time. Nothing here acts on the game, it only fills BotView.
 */
#include "game/autoplay/BotView.h"

#include <algorithm>

#include "game/enemies/CrabMonster.h"
#include "game/missions/base/Message.h"
#include "game/missions/carchase/CarGun.h"
#include "game/missions/carchase/zombieCarChase.h"
#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/missions/interactables/DrinkMachine.h"
#include "game/missions/training/tutorial.h"
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/HitTargets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

// Tags of everything that hunts the player.
constexpr const char* kThreatTags[]{"Zombie", "zombiedog", "zombieboss", "CarZombie"};
// What the eye's rays stop at: not the player, guns, shots, triggers or corpses.
constexpr LayerMask kSightMask = layers::kDefaultRaycast & ~layers::bit(layers::Player) &
                                 ~layers::bit(layers::Weapon) & ~layers::bit(layers::Projectile) &
                                 ~layers::bit(layers::Corpse) & ~layers::bit(layers::Trigger);
constexpr float kChestHeight = 1.1f;  // metres above a walker's feet
constexpr float kDogChestHeight = 0.4f;
constexpr float kKneeHeight = 0.5f;
// Metres kept from a ghoul: its blow reaches about 5 m from its middle, and a
// retreat through the trees needs room to turn.
constexpr float kGhoulKeepAwayMetres = 13;
// The crab's claws reach about 6 m from its middle; a few metres more leave
// room to turn and retreat.
constexpr float kCrabKeepAwayMetres = 12;
constexpr float kCrabAimHeight = 2.2f;          // metres: the middle of its shell
constexpr float kFireZoneDefaultRadius = 1.5f;  // metres, for a fire zone without a box
constexpr int kShopRefreshFrames = 60;
constexpr int kRouletteSpinPrice = 980;  // gold, the machine's fixed price

bool belongsTo(const GameObject* hit, const GameObject& body) {
    // Climbs from the object the ray struck to its ancestors, so a hit on a head or limb collider
    // counts as a hit on the whole body. A null hit skips the loop and gives false.
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == &body) return true;
    return false;
}

// A zombie is alive while one of its solid colliders is on: a death switches them
// off. The extraction's walkers keep theirs and say so themselves.
bool alive(const GameObject& body) {
    // A car chase zombie keeps its body collider as it falls.
    if (const auto* chaser = body.getComponent<zombieCarChase>(); chaser && chaser->death)
        return false;
    // For this kind of walker its own dead() decides, before the collider test below could call it
    // alive.
    if (auto* walker = body.getComponent<zombieRandomwalk>()) return !walker->dead();
    for (Collider* c : body.getComponentsInChildren<Collider>())
        if (c->enabled() && !c->isTrigger()) return true;
    return false;
}

// The first enabled collider tagged as a head wins. Null means there is no such collider, and
// judge() then goes on to the chest.
GameObject* headOf(GameObject& body) {
    for (Collider* c : body.getComponentsInChildren<Collider>())
        if (c->enabled() && c->gameObject().compareTag("ZombieHead")) return &c->gameObject();
    return nullptr;
}

}  // namespace

// Without a HUD the player counts as dead, so playing() and manningTurret() are both false on a
// screen that has none.
bool BotView::dead() const {
    return !hud || hud->Health <= 0 || (mover && mover->dead);
}

bool BotView::manningTurret() const {
    return turret && turret->isPlaying && eye && !dead();
}

namespace {
// Adds loaded and carried rounds before cutting to an int: 12 in the gun and 90 in the bag give
// 102. The -1 for no gun differs from 0 for an empty one, though a test for "more than 0" treats
// both alike.
int ammoOf(const GunScript* gun) {
    return gun ? static_cast<int>(gun->bulletsInTheGun + gun->bulletsIHave) : -1;
}
}  // namespace

int BotView::ammoLeft() const {
    return ammoOf(gun);
}

int BotView::spareAmmoLeft() const {
    return ammoOf(spareGun);
}

// The order matters: findPlayer() sets the eye that findThreats() and findCrab() dereference.
// Without a camera the view returns early, with dialogue and stages already filled but no threats,
// hazards or shops.
BotView BotEyes::look() {
    BotView v;
    findPlayer(v);
    v.dialogue = engine_.findObjectOfType<Message>();
    v.stages = engine_.findObjectOfType<tutorial>();
    if (!v.eye) return v;
    findThreats(v);
    findCrab(v);
    findHazards(v);
    findShops();
    // The view gets its own copy, so a later refresh of the cached list doesn't change a view
    // already handed out.
    v.shops = shops_;
    return v;
}

void BotEyes::findPlayer(BotView& v) const {
    v.hud = engine_.findObjectOfType<bl_HudDamageManager>();
    v.player = engine_.findWithTag("Player");
    // Leaves the eye null as well, which makes look() stop before the passes that cast rays from
    // it.
    if (!v.player) return;
    v.mover = v.player->getComponent<PlayerMovementScript>();
    v.turret = v.player->getComponentInChildren<CarGun>();
    v.look = v.player->getComponent<MouseLookScript>();
    v.riding = v.player->getComponentInParent<Helicopter>() != nullptr;
    if (GameObject* cam = engine_.findWithTag("MainCamera")) v.eye = &cam->transform();
    if (auto* weapons = v.player->getComponent<GunInventory>()) {
        v.weapons = weapons;
        v.gun = GunInventory::gunOf(weapons->currentGun);
        // With two slots, 1 minus the current index picks the other one: 0 gives 1 and 1 gives 0.
        // This holds only while the counter is 0 or 1.
        v.spareGun = GunInventory::gunOf(weapons->guns[1 - weapons->currentGunCounter]);
    }
    if (v.mover && v.mover->ActionButton) {
        // The button flips with every enter and leave report, so it can show
        // with no prompt at all: only a prompt says there is something to buy.
        if (v.mover->ActionButton->activeInHierarchy() && v.mover->actiontxt)
            v.actionPrompt = v.mover->actiontxt->text;
        // Derived from the prompt, not from the button, so a visible button with an empty text
        // counts as not shown.
        v.actionShown = !v.actionPrompt.empty();
    }
}

// True only when the first thing the ray meets belongs to the body. Hitting nothing at all is
// false too, so a point in empty air beside the body isn't seen.
bool BotEyes::sees(Vec3 eye, Vec3 point, const GameObject& body) const {
    Vec3 to = point - eye;
    float d = glm::length(to);
    // The direction is divided by this length, so an eye practically on the point must be answered
    // before that.
    if (d < 1e-3f) return true;
    RaycastHit hit;
    // The ray runs half a metre past the point, so it can still strike a collider whose surface
    // lies slightly behind it.
    if (!Physics::raycast(eye, to / d, hit, d + 0.5f, kSightMask)) return false;
    return belongsTo(hit.gameObject.get(), body);
}

// Tries head, then chest, then knees, and aims at the first that shows. If none does, the aim
// point stays on the chest with visible false, so the caller can still face the threat but should
// not fire.
Threat BotEyes::judge(GameObject& body, Vec3 eye) const {
    Threat t;
    t.body = &body;
    Vec3 feet = body.transform().position();
    Vec3 chest = feet + Vec3{0, body.compareTag("zombiedog") ? kDogChestHeight : kChestHeight, 0};
    t.aimPoint = t.chest = chest;
    if (GameObject* head = headOf(body)) {
        Vec3 headAt = head->transform().position();
        if (sees(eye, headAt, body)) {
            t.aimPoint = headAt;
            t.visible = true;
        }
    }
    if (!t.visible) t.visible = sees(eye, chest, body);
    if (!t.visible) {
        // Over a low wall or a car bonnet only the legs may show.
        Vec3 knees = feet + Vec3{0, kKneeHeight, 0};
        if (sees(eye, knees, body)) {
            t.aimPoint = knees;
            t.visible = true;
        }
    }
    // Measured to the chosen aim point, so it must come after the choice. The same body can change
    // distance slightly when its head disappears behind cover.
    t.distance = glm::length(t.aimPoint - eye);
    if (auto* walker = body.getComponent<zombieRandomwalk>()) t.counts = walker->count;
    if (body.getComponent<GhoulTarget>()) t.keepAway = kGhoulKeepAwayMetres;
    return t;
}

// Each tagged body goes to exactly one list: judged as a threat if alive, else only its position
// is kept as a corpse.
void BotEyes::findThreats(BotView& v) const {
    Vec3 eye = v.eye->position();
    for (const char* tag : kThreatTags)
        for (GameObject* body : engine_.findAllWithTag(tag))
            if (alive(*body))
                v.threats.push_back(judge(*body, eye));
            else
                v.corpses.push_back(body->transform().position());
    std::sort(v.threats.begin(), v.threats.end(),
              [](const Threat& a, const Threat& b) { return a.distance < b.distance; });
}

// Without a crab in the scene, barrels and exitAt stay empty. With one, both are filled even after
// its death, because fightCrab() needs the exit exactly then; only a living crab is added as a
// threat.
void BotEyes::findCrab(BotView& v) const {
    v.crab = engine_.findObjectOfType<CrabMonster>();
    if (!v.crab) return;
    for (GameObject* b : engine_.findAllWithTag("barrel"))
        if (b->activeInHierarchy()) v.barrels.push_back(b->transform().position());
    // A finish without an enabled box is passed over, so exitAt stays unset until one is switched
    // on. If several qualify, the last one found is used.
    for (GameObject* finish : engine_.findAllWithTag("Finish"))
        if (auto* box = finish->getComponent<BoxCollider>(); box && box->enabled())
            v.exitAt = finish->transform().position();
    if (v.crab->deadd) return;
    GameObject& body = v.crab->gameObject();
    Threat t;
    t.body = &body;
    Vec3 eye = v.eye->position();
    t.aimPoint = t.chest = body.transform().position() + Vec3{0, kCrabAimHeight, 0};
    t.visible = sees(eye, t.aimPoint, body);
    t.distance = glm::length(t.aimPoint - eye);
    t.keepAway = kCrabKeepAwayMetres;
    v.threats.push_back(t);
    // The crab was appended behind a sorted list, so it must be sorted again or front() might not
    // be the nearest.
    std::sort(v.threats.begin(), v.threats.end(),
              [](const Threat& a, const Threat& b) { return a.distance < b.distance; });
}

void BotEyes::findHazards(BotView& v) const {
    for (GameObject* fire : engine_.findAllWithTag("Fire")) {
        Hazard h{fire->transform().position(), kFireZoneDefaultRadius};
        if (auto* box = fire->getComponent<BoxCollider>()) {
            Vec3 size = box->size() * fire->transform().lossyScale();
            // The zone becomes a circle from the longer ground side, height ignored: a 2 by 4 box
            // scaled by 1.5 is 3 by 6 metres and gets a radius of 3.
            h.radius = 0.5f * std::max(size.x, size.z);
        }
        v.hazards.push_back(h);
    }
}

// Scanning every live object is costly, so a scan serves the next frames: one made at frame 100 is
// used through 159 and repeated at 160. A shop that appears or changes price in between is noticed
// only at the next scan.
void BotEyes::findShops() {
    std::uint64_t frame = engine_.time().frameCount;
    if (shopsFound_ && frame < shopsFrame_ + kShopRefreshFrames) {
        // Between scans, entries whose object is gone or inactive are dropped, so a reader isn't
        // sent to something that can no longer be used.
        std::erase_if(shops_,
                      [](const Shop& s) { return !s.object || !s.object->activeInHierarchy(); });
        return;
    }
    shopsFound_ = true;
    shopsFrame_ = frame;
    shops_.clear();
    for (GameObject* o : engine_.liveObjects()) {
        if (!o->activeInHierarchy()) continue;
        // Starts as a plain drink at no cost; the branches below correct kind and price. The first
        // matching component decides, and an object with none is skipped.
        Shop s{o, ShopKind::drink, 0, o->transform().position()};
        if (auto* drink = o->getComponent<DrinkPurchase>()) {
            s.price = drink->goldNeeded();
            if (auto* machine = o->getComponent<DrinkMachine>()) {
                if (machine->purchased) continue;  // sold out
                if (machine->Drink == drinkType::ammorefill) s.kind = ShopKind::ammo;
                if (machine->Drink == drinkType::healthup) s.kind = ShopKind::health;
            }
        } else if (auto* obstacle = o->getComponent<ObstaclePurchase>()) {
            s.kind = ShopKind::obstacle;
            s.price = obstacle->goldNeeded();
        } else if (o->getComponent<GunRoulettePurchase>()) {
            s.kind = ShopKind::roulette;
            s.price = kRouletteSpinPrice;
        } else {
            continue;
        }
        shops_.push_back(s);
    }
}

}  // namespace ob::game
