// The bot's plans: what a player does in each situation of a mission.
#include <algorithm>
#include <cmath>

#include "game/autoplay/AutoplayBot.h"
#include "game/missions/base/Message.h"
#include "game/missions/training/tutorial.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"

namespace ob::game {

namespace {

constexpr float kEyeHeight = 1.6f;            // metres above the feet, for looking along a walk
constexpr float kCloseInMetres = 22;          // walk toward a visible zombie farther than this
constexpr float kScopeAimMetres = 8;          // scoped guns aim beyond this
constexpr float kAnyAimMetres = 20;           // every gun aims beyond this
constexpr float kShopSafeMetres = 6;          // no shopping with a zombie this close ...
constexpr float kDashShopMetres = 10;         // ... but for a refill this near
constexpr float kDashThreatMetres = 3;        // while none is this close
constexpr float kLowAmmoLoads = 3;            // buy a refill below three magazines left ...
constexpr int kLowAmmoRounds = 50;            // ... or below 50 rounds
constexpr int kHealthReserveGold = 600;       // kept for ammunition after a health drink
constexpr int kRouletteReserveGold = 1000;    // kept for refills after a spin
constexpr int kObstacleReserveGold = 3000;    // what "rich" means: the price and this much more
constexpr float kPunchKeepAwayMetres = 3.5f;  // bare hands wait for them just beyond reach
constexpr float kPunchReachMetres = 1.0f;     // well inside the bare-hands blow's 2 m
constexpr float kTargetShootMetres = 10;
constexpr double kTargetPatienceSeconds = 4;  // then try the other practice target
constexpr float kScanDegreesPerFrame = 1.5f;
constexpr double kStalledHuntSeconds = 20;  // no kill for this long: go and find them
constexpr int kRetreatDirections = 12;
constexpr float kRetreatStepMetres = 3;
constexpr float kRetreatLookMetres = 8;  // how far ahead a way out must be clear
// Walls and scenery, not zombies, the player or its shots.
constexpr LayerMask kWallMask = layers::bit(layers::Default) | layers::bit(layers::Environment) |
                                layers::bit(layers::Vehicle) | layers::bit(layers::Interactable);
constexpr float kCircleMetres = 4;    // a hidden zombie this close is walked round
constexpr double kCircleSeconds = 3;  // then round the other way
constexpr float kHomeMetres = 5;      // waiting this close to the ammunition, outside its trigger
constexpr float kNearShopMetres = 2.5f;
constexpr double kNoPromptSeconds = 1.0;
constexpr int kSilentVisitsBeforeGivingUp = 3;  // visits without a prompt
constexpr double kSkipShopSeconds = 60;
constexpr float kStepOutMetres = 4;  // far enough to leave a machine's trigger

// Guns that stop a crowd at street range: not the sniper rifle, the launcher
// (its blast reaches the player) or the beam.
constexpr std::string_view kCrowdGuns[]{"Uzi", "Shotgun", "AK47", "M4", "SCAR"};

bool worthTaking(const BotView& v, int arsenalIndex) {
    if (!v.weapons || arsenalIndex < 0 ||
        arsenalIndex >= static_cast<int>(v.weapons->gunsIHave.size()))
        return false;
    const std::string& name = v.weapons->gunsIHave[arsenalIndex];
    for (std::string_view gun : kCrowdGuns)
        if (name.ends_with(gun)) return true;
    return false;
}

bool mentions(const std::string& text, std::string_view word) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    return lower(text).find(lower(std::string(word))) != std::string::npos;
}

// The dialogue box's OK button (or its only button).
ui::Button* okButton(const Message& message) {
    ui::Button* first = nullptr;
    for (ui::Button* b : message.gameObject().getComponentsInChildren<ui::Button>()) {
        if (mentions(b->gameObject().name(), "ok")) return b;
        if (!first) first = b;
    }
    return first;
}

ui::Button* menuButton(const tutorial& stages) {
    if (stages.tutorials.empty() || !stages.tutorials.back()) return nullptr;
    ui::Button* first = nullptr;
    for (ui::Button* b : stages.tutorials.back()->getComponentsInChildren<ui::Button>()) {
        if (mentions(b->gameObject().name(), "menu")) return b;
        if (!first) first = b;
    }
    return first;
}

// Where to hit a practice target: the middle of its "Tutorial" box, else a metre up.
Vec3 targetPoint(GameObject& target) {
    for (BoxCollider* box : target.getComponentsInChildren<BoxCollider>())
        if (box->gameObject().compareTag("Tutorial"))
            return box->gameObject().transform().transformPoint(box->center());
    return target.transform().position() + Vec3{0, 1, 0};
}

}  // namespace

void AutoplayBot::answerDialogue(const BotView& v, Orders& o) {
    // Read to the end first, as a player would; then OK.
    if (v.dialogue->typing()) return;
    if (ui::Button* ok = okButton(*v.dialogue)) o.tapObject = &ok->gameObject();
}

void AutoplayBot::playTutorial(const BotView& v, Orders& o) {
    const tutorial& t = *v.stages;
    if (t.curtut != loggedStage_) {
        loggedStage_ = t.curtut;
        log::info("AutoplayBot", "training stage " + std::to_string(t.curtut));
    }
    if (t.curtut >= 7 || !v.playing()) {
        if (ui::Button* menu = menuButton(t)) o.tapObject = &menu->gameObject();
        return;
    }
    Vec3 at = v.player->transform().position();
    Vec3 forward = flat(v.player->transform().forward());
    switch (t.curtut) {
        case 0:
            // Nudge the stick and swipe the look area, as the two hints ask.
            o.walkAlong = forward;
            o.pace = 0.5f;
            o.faceAt = v.eye->position() +
                       glm::normalize(forward + Vec3{forward.z, 0, -forward.x}) * 10.0f;
            return;
        case 1:
        case 2: {
            const Ref<Collider>& checkpoint = t.curtut == 1 ? t.colid1 : t.colid2;
            if (!checkpoint) return;
            Vec3 goal = checkpoint->gameObject().transform().position();
            o.walkTo = goal;
            o.arriveWithin = 0.2f;
            o.faceAt = flat(route_.nextCorner()) + Vec3{0, at.y + kEyeHeight - 1, 0};
            return;
        }
        case 3:
            o.run = true;
            o.walkAlong = forward;
            return;
        case 4:
            shop(v, o, true);
            return;
        default:
            break;
    }
    // Stages 5 and 6: hit the practice target that stands up; when none does
    // yet, try each in turn.
    if (targetStage_ != t.curtut) {
        targetStage_ = t.curtut;
        targetSince_ = now();
        targetChoice_ = t.curtut == 5 ? 0 : 1;
    } else if (now() - targetSince_ > kTargetPatienceSeconds) {
        targetSince_ = now();
        targetChoice_ = 1 - targetChoice_;
    }
    for (int i = 0; i < 2; ++i) {
        const Ref<Animator>& candidate = i == 0 ? t.anm1 : t.anm2;
        if (candidate && candidate->getInteger("state") == tutorial::kTargetUp) targetChoice_ = i;
    }
    const Ref<Animator>& anm = targetChoice_ == 0 ? t.anm1 : t.anm2;
    if (!anm) return;
    Vec3 point = targetPoint(anm->gameObject());
    float reach = v.gun ? kTargetShootMetres : kPunchReachMetres;
    o.walkTo = point;
    o.arriveWithin = reach;
    o.faceAt = point;
    o.fire = glm::length(flat(point - at)) <= reach + 0.5f && aimedAt(v, point);
    reloadWhenEmpty(v, o);
}

void AutoplayBot::fight(const BotView& v, Orders& o) {
    reloadWhenEmpty(v, o);
    if (v.gun && v.ammoLeft() <= 0 && v.spareAmmoLeft() > 0) {
        o.tapControl = "Change";  // the other gun still has rounds
        return;
    }
    if (v.gun && v.ammoLeft() <= 0) {
        // Nothing to shoot with: strike what is in reach on the way to a refill.
        for (const Threat& t : v.threats)
            if (t.visible && t.distance < kPunchReachMetres + 1.0f) {
                o.faceAt = t.chest;
                if (aimedAt(v, t.chest)) o.tapControl = "Melee";
                break;
            }
        if (shop(v, o, false)) return;
    }
    const Threat* target = nullptr;
    for (const Threat& t : v.threats)
        if (t.visible) {
            target = &t;
            break;
        }
    if (!target) {
        if (!shop(v, o, false)) roam(v, o);
        return;
    }
    if (!v.gun) {
        punch(v, *target, o);
        return;
    }
    o.faceAt = target->aimPoint;
    o.fire = aimedAt(v, target->aimPoint);
    bool scoped = v.gun && (v.gun->scope == scopetype::x4 || v.gun->scope == scopetype::x6 ||
                            v.gun->scope == scopetype::sniper);
    o.aim = (scoped && target->distance > kScopeAimMetres) || target->distance > kAnyAimMetres;
    Vec3 at = v.player->transform().position();
    float d = glm::length(flat(at - target->body->transform().position()));
    if (Vec3 away = awayFromCrowd(v); glm::length(away) > 1e-3f) {
        // Step back while shooting, away from all that come close; the path
        // keeps the retreat off the walls.
        o.walkTo = at + away * 4.0f;
        o.arriveWithin = 0.2f;
        route_.forget();
    } else if (d > kCloseInMetres) {
        o.walkTo = target->body->transform().position();
        o.arriveWithin = kCloseInMetres * 0.8f;
    }
}

void AutoplayBot::shootFromTheDoor(const BotView& v, Orders& o) {
    // No walking in the cabin: turn to the nearest walker the landing waits for,
    // in sight first, and fire once on it. Strays are left to wander.
    reloadWhenEmpty(v, o);
    if (v.gun && v.ammoLeft() <= 0 && v.spareAmmoLeft() > 0) {
        o.tapControl = "Change";
        return;
    }
    const Threat* target = nullptr;
    for (const Threat& t : v.threats)
        if (t.counts && (t.visible || !target)) {
            target = &t;
            if (t.visible) break;
        }
    if (!target) return;
    o.faceAt = target->aimPoint;
    o.fire = target->visible && aimedAt(v, target->aimPoint);
    o.aim = target->distance > kAnyAimMetres;
}

Vec3 AutoplayBot::awayFromCrowd(const BotView& v) const {
    Vec3 at = v.player->transform().position();
    bool crowded = false;
    for (const Threat& t : v.threats)
        if (glm::length(flat(at - t.body->transform().position())) < t.keepAway) crowded = true;
    if (!crowded) return Vec3{0};
    // Of a dozen ways out, the one that ends farthest from every zombie and is
    // not blocked by a wall within the step (a dead end is where a retreat dies).
    Vec3 best{0};
    float bestScore = -1e9f;
    for (int i = 0; i < kRetreatDirections; ++i) {
        Vec3 dir = compassDirection(i, kRetreatDirections);
        Vec3 end = at + dir * kRetreatStepMetres;
        float nearest = 1e9f;
        for (const Threat& t : v.threats)
            nearest = std::min(nearest, glm::length(flat(end - t.body->transform().position())));
        float score = nearest + 2.0f * clearMetres(at, dir, kRetreatLookMetres, kWallMask);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

void AutoplayBot::punch(const BotView& v, const Threat& target, Orders& o) {
    // Bare hands: strike whenever one is in reach, walking backwards as they
    // come; walk up only to the last one standing (a straggler may idle).
    Vec3 at = v.player->transform().position();
    Vec3 fromZombie = flat(at - target.body->transform().position());
    float d = glm::length(fromZombie);
    o.faceAt = target.aimPoint;
    o.fire = d <= kPunchReachMetres + 0.7f && aimedAt(v, target.aimPoint);
    if (v.threats.size() == 1) {
        o.walkTo = target.body->transform().position();
        o.arriveWithin = kPunchReachMetres;
    } else if (d < kPunchKeepAwayMetres && d > 1e-3f) {
        o.walkTo = at + fromZombie / d * 4.0f;
        o.arriveWithin = 0.2f;
        route_.forget();
    }
}

bool AutoplayBot::shop(const BotView& v, Orders& o, bool anyGoods) {
    if (!v.hud) return false;
    Vec3 at = v.player->transform().position();
    int gold = v.hud->gold;
    // Out of ammunition the machine is worth the walk through the crowd.
    bool outOfAmmo = v.gun && v.ammoLeft() <= 0;
    bool lowAmmo =
        v.gun &&
        v.ammoLeft() < std::max(kLowAmmoRounds,
                                static_cast<int>(kLowAmmoLoads * v.gun->amountOfBulletsPerLoad));
    float nearestThreat = 1e9f;
    for (const Threat& t : v.threats) nearestThreat = std::min(nearestThreat, t.distance);
    bool safe = nearestThreat >= kShopSafeMetres;
    auto wanted = [&](const Shop& s) {
        if (s.price > gold) return false;
        if (anyGoods) return true;
        // A refill close by is worth a dash unless one is at arm's length.
        if (s.kind == ShopKind::ammo)
            return lowAmmo && (safe || outOfAmmo ||
                               (nearestThreat > kDashThreatMetres &&
                                glm::length(flat(s.position - at)) < kDashShopMetres));
        // Spare gold goes to more health first, then to opening the streets.
        if (s.kind == ShopKind::health) return safe && gold >= s.price + kHealthReserveGold;
        if (s.kind == ShopKind::obstacle) return safe && gold >= s.price + kObstacleReserveGold;
        if (s.kind == ShopKind::roulette) {
            // A second gun doubles the ammunition at hand; once spun, wait for the offer.
            auto* roulette = s.object->getComponent<GunRoulettePurchase>();
            if (!roulette) return false;
            if (roulette->offersGun() || !roulette->canRetry()) return s.object.get() == spunAt_;
            return !v.spareGun && safe && gold >= s.price + kRouletteReserveGold;
        }
        return false;
    };
    const Shop* best = nullptr;
    for (const Shop& s : v.shops) {
        auto skipped = skippedShops_.find(s.object.get());
        if (skipped != skippedShops_.end() && now() < skipped->second) continue;
        if (wanted(s) && (!best || glm::length(s.position - at) < glm::length(best->position - at)))
            best = &s;
    }
    if (!best) return false;
    if (best->object.get() != shopTarget_) {
        shopTarget_ = best->object.get();
        nearShopSince_ = -1;
        silentVisits_ = 0;
    }
    float distance = glm::length(flat(best->position - at));
    if (steppingOut_) {
        // Out of the trigger again before the next purchase.
        if (distance < kStepOutMetres) {
            o.walkAlong = distance > 1e-3f ? flat(at - best->position) / distance : Vec3{1, 0, 0};
            return true;
        }
        steppingOut_ = false;
    }
    o.walkTo = best->position;
    o.arriveWithin = 0.4f;
    if (!o.faceAt) o.faceAt = best->position + Vec3{0, 1, 0};
    if (!v.actionShown) {
        if (distance > kNearShopMetres) {
            nearShopSince_ = -1;
            return true;
        }
        if (nearShopSince_ < 0) nearShopSince_ = now();
        if (now() - nearShopSince_ < kNoPromptSeconds) return true;
        nearShopSince_ = -1;
        if (++silentVisits_ > kSilentVisitsBeforeGivingUp) {
            // It never offers itself from where the player can stand: try others.
            skippedShops_[best->object.get()] = now() + kSkipShopSeconds;
            silentVisits_ = 0;
        } else {
            // At the machine without its prompt: the player never left its
            // trigger since the last purchase. Step out and come back.
            steppingOut_ = true;
        }
        return true;
    }
    nearShopSince_ = -1;
    silentVisits_ = 0;
    if (now() < nextPurchaseAt_) return true;
    bool rightPrompt = anyGoods ||
                       (best->kind == ShopKind::ammo && mentions(v.actionPrompt, "ammo")) ||
                       (best->kind == ShopKind::roulette && mentions(v.actionPrompt, "weapon")) ||
                       (best->kind == ShopKind::health && mentions(v.actionPrompt, "health")) ||
                       (best->kind == ShopKind::obstacle && mentions(v.actionPrompt, "obst"));
    if (!rightPrompt) return true;  // another machine's trigger on the way
    o.tapControl = "Action";
    nextPurchaseAt_ = now() + 1.0;
    if (best->kind == ShopKind::roulette) {
        // The same button spins and then takes the gun on offer: stay at the machine.
        auto* roulette = best->object->getComponent<GunRoulettePurchase>();
        if (roulette && roulette->canRetry())
            spunAt_ = best->object.get();  // this press spins
        else if (roulette && (!roulette->offersGun() || !worthTaking(v, roulette->offeredGun())))
            o.tapControl.clear();  // still spinning, or a gun that does not hold a crowd back
        return true;
    }
    steppingOut_ = true;
    return true;
}

void AutoplayBot::roam(const BotView& v, Orders& o) {
    // Reload in a quiet moment rather than in the next fight.
    if (v.gun && !v.gun->reloading && v.gun->bulletsIHave > 0 &&
        v.gun->bulletsInTheGun < v.gun->amountOfBulletsPerLoad)
        o.tapControl = "Reload";
    if (v.hud && v.hud->totalkill != killsSeen_) {
        killsSeen_ = v.hud->totalkill;
        lastKillAt_ = now();
    }
    if (!v.threats.empty()) {
        const Threat& nearest = v.threats.front();
        Vec3 goal = nearest.body->transform().position();
        // They come for the player: wait by the ammunition, watching the way the
        // nearest will come, and go after them only when the hunt stalls (an
        // idle straggler).
        const Shop* home = nullptr;
        for (const Shop& s : v.shops)
            if (s.kind == ShopKind::ammo) home = &s;
        bool stalled = v.threats.size() == 1 || now() - lastKillAt_ > kStalledHuntSeconds;
        if (home && !stalled) {
            o.walkTo = home->position;
            o.arriveWithin = kHomeMetres;
            o.faceAt = nearest.chest;
            return;
        }
        Vec3 to = flat(goal - v.player->transform().position());
        if (glm::length(to) < kCircleMetres) {
            // Close but hidden (behind a machine, a car): circle it for a clear shot.
            o.walkAlong = Vec3{to.z, 0, -to.x} * circleSign_;
            o.faceAt = nearest.chest;
            if (now() > circleTurnAt_) {
                circleSign_ = -circleSign_;
                circleTurnAt_ = now() + kCircleSeconds;
            }
            return;
        }
        o.walkTo = goal;
        o.arriveWithin = 2.0f;
        o.faceAt = route_.nextCorner() + Vec3{0, kEyeHeight, 0};
        return;
    }
    // Corpses are cleared (and the wave ends) only behind the player's back.
    for (Vec3 corpse : v.corpses) {
        Vec3 to = flat(corpse - v.player->transform().position());
        if (glm::dot(to, flat(v.eye->forward())) <= 0) continue;
        o.faceAt = v.eye->position() - to;
        return;
    }
    // Nobody about: turn slowly, watching every side.
    scanYaw_ += glm::radians(kScanDegreesPerFrame);
    o.faceAt = v.eye->position() + Vec3{std::sin(scanYaw_), 0, std::cos(scanYaw_)} * 10.0f;
}

}  // namespace ob::game
