// The bot's plans: what a player does in each situation of a mission.
#include <algorithm>
#include <cmath>

#include "game/autoplay/AutoplayBot.h"
#include "game/missions/Message.h"
#include "game/missions/tutorial.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/weapons/GunScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace ob::game {

namespace {

constexpr float kEyeHeight = 1.6f;         // metres above the feet, for looking along a walk
constexpr float kKeepAwayMetres = 3.5f;    // back off from a zombie closer than this
constexpr float kCloseInMetres = 22;       // walk toward a visible zombie farther than this
constexpr float kScopeAimMetres = 8;       // scoped guns aim beyond this
constexpr float kAnyAimMetres = 20;        // every gun aims beyond this
constexpr float kShopSafeMetres = 10;      // no shopping with a zombie this close
constexpr int kObstacleReserveGold = 1500;  // what "rich" means: the price and this much more
constexpr float kPunchReachMetres = 1.0f;   // well inside the bare-hands blow's 2 m
constexpr float kTargetShootMetres = 10;
constexpr double kTargetPatienceSeconds = 4;  // then try the other practice target
constexpr double kScanDegreesPerFrame = 1.5;

bool mentions(const std::string& text, std::string_view word) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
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
            o.faceAt = v.eye->position() + glm::normalize(forward + Vec3{forward.z, 0, -forward.x}) * 10.0f;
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
    o.faceAt = target->aimPoint;
    o.fire = aimedAt(v, target->aimPoint);
    bool scoped = v.gun && (v.gun->scope == scopetype::x4 || v.gun->scope == scopetype::x6 ||
                            v.gun->scope == scopetype::sniper);
    o.aim = (scoped && target->distance > kScopeAimMetres) || target->distance > kAnyAimMetres;
    Vec3 at = v.player->transform().position();
    Vec3 fromZombie = flat(at - target->body->transform().position());
    float d = glm::length(fromZombie);
    if (d < kKeepAwayMetres && d > 1e-3f) {
        // Step back while shooting; the path keeps the retreat off the walls.
        o.walkTo = at + fromZombie / d * 4.0f;
        o.arriveWithin = 0.2f;
        route_.forget();
    } else if (d > kCloseInMetres) {
        o.walkTo = target->body->transform().position();
        o.arriveWithin = kCloseInMetres * 0.8f;
    }
}

bool AutoplayBot::shop(const BotView& v, Orders& o, bool anyGoods) {
    if (!v.hud) return false;
    Vec3 at = v.player->transform().position();
    if (!anyGoods)
        for (const Threat& t : v.threats)
            if (t.distance < kShopSafeMetres) return false;
    int gold = v.hud->gold;
    bool lowAmmo = v.gun && v.ammoLeft() < static_cast<int>(2 * v.gun->amountOfBulletsPerLoad);
    auto wanted = [&](const Shop& s) {
        if (s.price > gold) return false;
        if (anyGoods) return true;
        if (s.kind == ShopKind::drink) return lowAmmo && !notAmmo_.contains(s.object.get());
        if (s.kind == ShopKind::obstacle) return gold >= s.price + kObstacleReserveGold;
        return false;
    };
    const Shop* best = nullptr;
    for (const Shop& s : v.shops)
        if (wanted(s) && (!best || glm::length(s.position - at) < glm::length(best->position - at)))
            best = &s;
    if (!best) return false;
    if (now() < walkAwayUntil_) {
        // Out of the trigger again before the next purchase.
        o.walkAlong = flat(at - best->position);
        return true;
    }
    o.walkTo = best->position;
    o.arriveWithin = 0.4f;
    o.faceAt = best->position + Vec3{0, 1, 0};
    if (!v.actionShown || now() < nextPurchaseAt_) return true;
    bool rightGoods = anyGoods || (best->kind == ShopKind::drink && mentions(v.actionPrompt, "ammo")) ||
                      (best->kind == ShopKind::obstacle && mentions(v.actionPrompt, "obst"));
    if (!rightGoods) {
        if (best->kind == ShopKind::drink && glm::length(flat(best->position - at)) < 2.5f)
            notAmmo_.insert(best->object.get());
        return true;
    }
    o.tapControl = "Action";
    nextPurchaseAt_ = now() + 1.0;
    walkAwayUntil_ = now() + 1.5;
    return true;
}

void AutoplayBot::roam(const BotView& v, Orders& o) {
    // Reload in a quiet moment rather than in the next fight.
    if (v.gun && !v.gun->reloading && v.gun->bulletsIHave > 0 &&
        v.gun->bulletsInTheGun < v.gun->amountOfBulletsPerLoad)
        o.tapControl = "Reload";
    if (!v.threats.empty()) {
        // Go after the nearest one, looking where the path leads.
        Vec3 goal = v.threats.front().body->transform().position();
        o.walkTo = goal;
        o.arriveWithin = 2.0f;
        o.faceAt = route_.nextCorner() + Vec3{0, kEyeHeight, 0};
        return;
    }
    // Nobody about: turn slowly, watching every side.
    scanYaw_ += static_cast<float>(kScanDegreesPerFrame) * 0.0174533f;
    o.faceAt = v.eye->position() + Vec3{std::sin(scanYaw_), 0, std::cos(scanYaw_)} * 10.0f;
}

}  // namespace ob::game
