#include "game/player/ReloadRing.h"

#include "game/player/PlayerContracts.h"

namespace ob::game {

void ReloadRing::start() {
    show(-1);
}

void ReloadRing::lateUpdate() {
    // Read after the guns' updates, so the ring shows this frame's progress.
    const auto* weapons = player ? player->getComponent<PlayerWeapons>() : nullptr;
    show(weapons ? weapons->reloadProgress() : -1);
}

void ReloadRing::show(float progress) {
    if (!ring) return;
    const bool reloading = progress >= 0;
    if (ring->gameObject().activeSelf() != reloading) ring->gameObject().setActive(reloading);
    ring->fillAmount = reloading ? progress : 0;
}

}  // namespace ob::game
