#include "game/missions/helicopter/zombieRandomwalk.h"

#include "game/missions/helicopter/Helicopter.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob::game {

namespace {
constexpr const char* kTag = "zombieRandomwalk";
// One growl in five tries, a try whenever the voice is idle.
constexpr int kGrowlDraws = 5;
constexpr int kGrowlDraw = 3;
}  // namespace

void zombieRandomwalk::awake() {
    nav = gameObject().getComponent<NavMeshAgent>();
    ads = gameObject().getComponent<AudioSource>();
    anm = gameObject().getComponent<Animator>();
    // A copy made from a template gets its points from the scene right after.
    if (!points.empty()) ChangeTarget();
}

void zombieRandomwalk::ChangeTarget() {
    // Drawing only among the other places picks as fairly as drawing again until
    // the place differs, and cannot loop forever on points that all coincide.
    std::vector<Vec3> others;
    for (const Ref<GameObject>& p : points)
        if (p && p->transform().position() != curtarget)
            others.push_back(p->transform().position());
    if (others.empty()) {
        log::warning(kTag, gameObject().name() + ": no other wander point; it keeps its target.");
        return;
    }
    curtarget = others[Random::range(0, static_cast<int>(others.size()))];
}

void zombieRandomwalk::hit(int dmg) {
    if (ads && hurt) ads->playOneShot(hurt);
    health -= dmg;
}

void zombieRandomwalk::update() {
    if (dead_) return;
    if (health <= 0) {
        dieOnce();
        return;
    }
    wander();
}

void zombieRandomwalk::wander() {
    if (nav) nav->setDestination(curtarget);
    if (anm) anm->setBool("walk", true);
    if (ads && !ads->isPlaying() && Random::range(0, kGrowlDraws) == kGrowlDraw && growl)
        ads->playOneShot(growl);
}

void zombieRandomwalk::dieOnce() {
    dead_ = true;
    if (count) {
        if (heli)
            --heli->count;
        else
            log::warning(kTag, gameObject().name() + ": missing helicopter.");
    }
    if (ads && die) ads->playOneShot(die);
    health = kDeadMark;
    bl_DamageDelegate::incCoins(kKillGold);
    if (anm) anm->setTrigger(Random::range(0, 2) == 1 ? "diefront" : "dieback");
    // The body falls where it stood rather than sliding on toward its target.
    if (nav) nav->stop();
    engine().destroy(gameObject(), kCorpseSeconds);
}

void zombieRandomwalk::onCollisionEnter(const Collision& c) {
    if (c.collider && c.collider->gameObject().compareTag("stairs")) ChangeTarget();
}

void zombieRandomwalk::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("stairs")) ChangeTarget();
}

}  // namespace ob::game
