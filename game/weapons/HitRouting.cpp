/*
 * Decides what a bullet, pellet or rocket does to the thing it struck, by the tag of the struck
 * object. A table gives each known tag an impact effect and one column per projectile kind, a
 * column being an action plus a coin reward. resolveShotHit() finds the row, spawns the effect,
 * wounds bleeding bodies and runs the column; crab monsters and the physics push come after that
 * and need no row. resolveBlastOn() runs just the rocket column, with no effect or push. The
 * actions look up the target's components themselves, so an object lacking the expected one takes
 * no damage.
 */
#include "game/weapons/HitRouting.h"

#include <array>

#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/weapons/HitTargets.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

constexpr int kBodyCoins = 10;
constexpr int kHeadCoins = 20;
// A rocket bursting next to the player: fixed damage and a shake between these.
constexpr float kBlastPlayerDamage = 20;
constexpr float kBlastStressMin = 0.2f;
constexpr float kBlastStressMax = 0.4f;
// The practice target's "hit" pose.
constexpr int kTargetHitState = 2;

void bulletOnZombie(const HitTarget& t) {
    // The test looks at the hit collider's own object; the damage goes to the hit
    // object's walker (the body above it) when it has one.
    if (auto* tested = t.colliderObject.getComponent<WalkingZombieTarget>()) {
        auto* walker = t.object.getComponent<WalkingZombieTarget>();
        (walker ? walker : tested)->damage(t.damage, false);
    } else if (auto* wanderer = t.colliderObject.getComponent<WanderingZombieTarget>()) {
        wanderer->hit(t.damage);
    }
}

void pelletOnZombie(const HitTarget& t) {
    if (auto* walker = t.object.getComponent<WalkingZombieTarget>())
        walker->damage(t.damage, false);
}

void blastOnZombie(const HitTarget& t) {
    // The first kind found takes the blast and the rest are not tried. Unlike onHead(), this does
    // not search the parents.
    if (auto* walker = t.object.getComponent<WalkingZombieTarget>())
        walker->damage(t.damage, false);
    else if (auto* boss = t.object.getComponent<ZombieBossTarget>())
        boss->damage(t.damage, false);
    else if (auto* ghoul = t.object.getComponent<GhoulTarget>())
        ghoul->damage(t.damage, false);
}

// The target is looked for upward from the struck head, since its script may sit on a parent. The
// damage passes through unscaled; the true flag is what sets a head hit apart from the other
// actions, which pass false.
void onHead(const HitTarget& t) {
    if (auto* walker = t.object.getComponentInParent<WalkingZombieTarget>())
        walker->damage(t.damage, true);
    else if (auto* boss = t.object.getComponentInParent<ZombieBossTarget>())
        boss->damage(t.damage, true);
    else if (auto* ghoul = t.object.getComponentInParent<GhoulTarget>())
        ghoul->damage(t.damage, true);
}

void onDog(const HitTarget& t) {
    if (auto* dog = t.object.getComponentInParent<ZombieDogTarget>()) dog->damage(t.damage);
}

void onBoss(const HitTarget& t) {
    if (auto* boss = t.object.getComponentInParent<ZombieBossTarget>())
        boss->damage(t.damage, false);
    else if (auto* ghoul = t.object.getComponentInParent<GhoulTarget>())
        ghoul->damage(t.damage, false);
}

// Each hit steps the barrel's glow off -> risk -> danger -> off, then costs it a hit point.
void onBarrel(const HitTarget& t) {
    // The colours are compared exactly, so whatever is neither risk nor danger, such as a
    // different starting colour, goes to risk. Without settings the glow stays as it is, but the
    // hit point is still lost.
    if (auto* renderer = t.colliderObject.getComponent<MeshRenderer>(); renderer && t.settings) {
        Material& m = renderer->material();
        Vec4 now = m.getColor("_EmissionColor");
        const ImpactSettings& s = *t.settings;
        m.setColor("_EmissionColor", now == s.risk ? s.danger : now == s.danger ? s.def : s.risk);
    }
    if (auto* barrel = t.colliderObject.getComponent<ExplosiveBarrelTarget>()) barrel->healthDec();
}

void onPracticeTarget(const HitTarget& t) {
    if (auto* animator = t.object.getComponentInParent<Animator>())
        animator->setInteger("state", kTargetHitState);
    // Tutorial progress is kept on the player, not on the target, and is advanced by each hit.
    GameObject* player = Engine::current().findWithTag("Player");
    if (auto* tut = player ? player->getComponent<TutorialProgress>() : nullptr)
        tut->nextlvl();
    else
        log::warning("BulletScript", "Missing tutorial.");
}

void blastOnPlayer(const HitTarget& t) {
    Engine& engine = Engine::current();
    if (GameObject* cam = engine.findWithTag("MainCamera"))
        if (auto* shake = cam->getComponent<StressReceiver>())
            shake->InduceStress(Random::range(kBlastStressMin, kBlastStressMax));
    // The player loses the fixed 20 whatever damage the rocket carried. The shake above does not
    // depend on this lookup.
    if (auto* player = t.object.getComponentInParent<PlayerMovementScript>())
        player->takeDamage(kBlastPlayerDamage);
}

void onCarZombie(const HitTarget& t) {
    if (auto* chaser = t.object.getComponent<CarChaseZombieTarget>()) chaser->decHealth(false);
}

constexpr HitColumn kNothing{};
constexpr HitColumn body(HitAction act) {
    return {act, kBodyCoins};
}

// Rows are tested in this order; a tag matches one row at most.
const std::array kRoutes{
    HitRoute{"Destructible", Impact::decal, true, kNothing, kNothing, kNothing},
    HitRoute{"Zombie", Impact::blood, false, body(bulletOnZombie), body(pelletOnZombie),
             body(blastOnZombie)},
    HitRoute{"Metal", Impact::metal, false, kNothing, kNothing, kNothing},
    // A rocket hurts a barrel only by striking it directly (LauncerBullet).
    HitRoute{"barrel", Impact::metal, false, {onBarrel}, {onBarrel}, kNothing},
    HitRoute{"Water", Impact::water, false, kNothing, kNothing, kNothing},
    HitRoute{"Glass", Impact::glass, true, kNothing, kNothing, kNothing},
    HitRoute{"Dirt", Impact::dirt, false, kNothing, kNothing, kNothing},
    HitRoute{"Tree", Impact::tree, false, kNothing, kNothing, kNothing},
    HitRoute{"Rock", Impact::rock, false, kNothing, kNothing, kNothing},
    HitRoute{"Concrete", Impact::concrete, false, kNothing, kNothing, kNothing},
    HitRoute{"Wood", Impact::wood, false, kNothing, kNothing, kNothing},
    HitRoute{"Tutorial", Impact::wood, false, {onPracticeTarget}, {onPracticeTarget}, kNothing},
    HitRoute{"ZombieHead",
             Impact::blood,
             false,
             {onHead, kHeadCoins},
             {onHead, kHeadCoins},
             {onHead, kHeadCoins}},
    HitRoute{"zombiedog", Impact::blood, false, body(onDog), body(onDog), body(onDog)},
    HitRoute{"zombieboss", Impact::blood, false, body(onBoss), body(onBoss), kNothing},
    HitRoute{"Player", Impact::none, false, kNothing, kNothing, {blastOnPlayer}},
    HitRoute{"CarZombie", Impact::none, false, {onCarZombie}, {onCarZombie}, kNothing},
};

// The action and the reward are independent, and a column may lack either. Coins are paid on every
// call, so each pellet resolved against a "ZombieHead" pays its own 20.
void runColumn(const HitColumn& column, const HitTarget& target) {
    if (column.act) column.act(target);
    if (column.coins > 0) bl_DamageDelegate::incCoins(column.coins);
}

// The crab monster bleeds from any bullet or pellet, whatever the tag, except
// from shots that the boss's or the car's rules already took.
bool crabSkips(const GameObject& object, ProjectileKind kind, int pelletRay) {
    if (kind == ProjectileKind::bullet) return object.compareTag("zombieboss");
    return object.compareTag(pelletRay == 2 ? "Destructible" : "CarZombie");
}

}  // namespace

const std::string& ImpactSettings::templateFor(Impact impact) const {
    // The function returns a reference, so the empty name must outlive the call. spawnImpact()
    // takes an empty name as no effect.
    static const std::string none;
    switch (impact) {
        case Impact::decal:
            return decalHitWall;
        case Impact::blood:
            return bloodEffect;
        case Impact::water:
            return WaterEffect;
        case Impact::metal:
            return MetalEffect;
        case Impact::concrete:
            return ConcreteEffect;
        case Impact::dirt:
            return DirtEffect;
        case Impact::glass:
            return GlassEffect;
        case Impact::rock:
            return RockEffect;
        case Impact::tree:
            return TreeEffect;
        case Impact::wood:
            return WoodEffect;
        case Impact::none:
            break;
    }
    return none;
}

const HitColumn& HitRoute::column(ProjectileKind kind) const {
    switch (kind) {
        case ProjectileKind::bullet:
            return bullet;
        case ProjectileKind::pellet:
            return pellet;
        case ProjectileKind::rocket:
            break;
    }
    return rocket;
}

std::span<const HitRoute> hitRoutes() {
    return kRoutes;
}

// Returns null for a tag without a row. The pointer stays good for the whole run, as the table has
// static lifetime and never changes.
const HitRoute* findHitRoute(std::string_view tag) {
    for (const HitRoute& r : kRoutes)
        if (r.tag == tag) return &r;
    return nullptr;
}

void spawnImpact(const std::string& templateName, Vec3 point, Vec3 normal, GameObject* parent) {
    if (templateName.empty()) return;
    // The effect faces along the surface normal and becomes a child of the struck object, so it
    // moves with it.
    Engine::current().instantiate(templateName, point, lookRotation(normal), parent);
}

void resolveShotHit(const RaycastHit& hit, ProjectileKind kind, int damage,
                    const ImpactSettings& settings, int pelletRay, Vec3 direction) {
    Collider* collider = hit.collider.get();
    GameObject* object = hit.gameObject.get();
    // A hit with no collider or object is dropped whole, push included.
    if (!collider || !object) return;
    if (const HitRoute* route = findHitRoute(object->tag())) {
        // Rows marked inFrontOfSurface lift the effect off the surface so that it does not sink
        // into it: with an offset of 0.1 and an upward normal, a point at height 2 gives 2.1.
        Vec3 at = hit.point +
                  (route->inFrontOfSurface ? hit.normal * settings.floatInfrontOfWall : Vec3{0});
        spawnImpact(settings.templateFor(route->effect), at, hit.normal, object);
        // A zero direction means the caller gave none; the reversed normal then stands in,
        // pointing into the body. A normal of (0, 0, -1) gives (0, 0, 1).
        if (route->effect == Impact::blood)
            if (auto* body = object->getComponentInParent<WoundTarget>())
                body->wound(hit.point, direction == Vec3{0} ? -hit.normal : direction);
        // The hit object and the collider's own object can differ, and bulletOnZombie() depends on
        // getting both.
        runColumn(route->column(kind), {*object, collider->gameObject(), damage, &settings});
    }
    // This runs with or without a row, so a crab with a known tag gets its row's treatment as
    // well.
    if (auto* crab = object->getComponentInParent<CrabMonsterTarget>();
        crab && !crabSkips(*object, kind, pelletRay))
        crab->instBlood(hit.point, hit.normal, damage);
    if (Rigidbody* body = hit.rigidbody.get())
        body->addExplosionForce(kShotPushForce, hit.point, kShotPushRadius);
}

// Settings are passed as null, so an action in a rocket column must check them before use. For a
// collider tagged "Player" the column is blastOnPlayer(), which also ignores the damage given
// here.
void resolveBlastOn(Collider& collider, int damage) {
    GameObject& object = collider.gameObject();
    if (const HitRoute* route = findHitRoute(object.tag()))
        runColumn(route->rocket, {object, object, damage, nullptr});
}

}  // namespace ob::game
