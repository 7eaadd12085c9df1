/*
 * Runs an ejected case's short life: awake starts a sequence that clinks after 0.8 s and destroys
 * the object at 2.3 s.
 */
#include "game/weapons/gunShell.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ob::game {

namespace {
constexpr float kClinkVolumeMin = 0.02f;
constexpr float kClinkVolumeMax = 0.15f;
}  // namespace

void gunShell::awake() {
    thisaud = gameObject().getComponent<AudioSource>();
    startSequence("land", land());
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
