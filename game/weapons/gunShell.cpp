#include "game/weapons/gunShell.h"

#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace ob::game {

namespace {
constexpr float kClinkVolumeMin = 0.02f;
constexpr float kClinkVolumeMax = 0.15f;
constexpr float kGravity = 9.81f;      // m/s²
constexpr float kGroundSearch = 4;     // metres below the port the ground is looked for
constexpr float kRestHeight = 0.008f;  // metres: a case lies on its side
}  // namespace

void gunShell::awake() {
    thisaud = gameObject().getComponent<AudioSource>();
    startSequence("land", land());
}

void gunShell::start() {
    // It flies free of the gun that threw it: moving the gun must not drag it along.
    Transform& t = transform();
    velocity_ = t.rotation() * ejectVelocity;
    t.setParent(nullptr, true);
    // One look for the ground below: it lies where it lands.
    RaycastHit hit;
    if (Physics::raycast(t.position(), Vec3{0, -1, 0}, hit, kGroundSearch,
                         layers::kDefaultRaycast &
                             ~(layers::bit(layers::Player) | layers::bit(layers::Weapon) |
                               layers::bit(layers::Enemy) | layers::bit(layers::EnemyHead))))
        groundY_ = hit.point.y + kRestHeight;
}

void gunShell::update() {
    if (resting_) return;
    float dt = Time::deltaTime();
    Transform& t = transform();
    velocity_.y -= kGravity * dt;
    Vec3 p = t.position() + velocity_ * dt;
    if (p.y <= groundY_) {
        p.y = groundY_;
        resting_ = true;
    }
    t.setPosition(p);
    t.setRotation(t.rotation() * fromEuler(tumble * dt));
}

Sequence gunShell::land() {
    co_await wait(kShellLandDelay);
    if (thisaud) {
        // A random volume makes falling cases sound less alike.
        thisaud->setVolume(Random::range(kClinkVolumeMin, kClinkVolumeMax));
        thisaud->play();
    }
    co_await wait(kShellRemoveDelay);
    engine().destroy(gameObject());
}

}  // namespace ob::game
