#include "game/weapons/LauncerBullet.h"

#include "game/weapons/HitRouting.h"
#include "game/weapons/HitTargets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ob::game {

namespace {
constexpr float kMinSpeed = 1;
constexpr float kSpeedFallPerSecond = 1.5f;
}  // namespace

void LauncerBullet::awake() {
    startSequence("timeOut", timeOut());
}

Sequence LauncerBullet::timeOut() {
    co_await wait(kRocketLifetime);
    if (!exploded_) explode(false);
}

void LauncerBullet::update() {
    if (exploded_) return;
    if (speed > kMinSpeed) speed -= kSpeedFallPerSecond * Time::deltaTime();
    // The step is per rendered frame (1/6 m growing to 1 m), as the rocket always flew.
    transform().translate(Vec3{1 / speed, 0, 0});
    if (Physics::raycast(transform().position(), transform().right(), hit, kRocketNoseReach, mask))
        explode(true);
}

void LauncerBullet::explode(bool direct) {
    exploded_ = true;
    const Vec3 at = transform().position();
    if (!blast.empty()) engine().instantiate(blast, direct ? hit.point : at, kIdentity);
    std::vector<Collider*> inRange = Physics::overlapSphere(at, kRocketBlastRadius);
    for (Collider* c : inRange)
        resolveBlastOn(*c, Random::range(kRocketDamageMin, kRocketDamageEnd));
    if (GameObject* struck = direct ? hit.gameObject.get() : nullptr)
        strikeDirectly(*struck, inRange.size());
    engine().destroy(gameObject());
}

// Runs once per collider in range, as the rocket always did: a crab monster in
// the middle of a crowd takes the direct strike for each of them.
void LauncerBullet::strikeDirectly(GameObject& struck, std::size_t collidersInRange) {
    for (std::size_t i = 0; i < collidersInRange; ++i) {
        if (struck.compareTag("barrel"))
            if (auto* barrel = struck.getComponent<ExplosiveBarrelTarget>())
                for (int h = 0; h < kBarrelHitPoints; ++h) barrel->healthDec();
        if (auto* crab = struck.getComponentInParent<CrabMonsterTarget>())
            crab->expl(kRocketCrabDamage);
    }
}

}  // namespace ob::game
